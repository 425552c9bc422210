/*
 * Chooses a fog preset by terrain base and writes it, with the ambient light, into the current
 * render settings. The map indices and the small-screen flag in GameData must be set before init
 * runs.
 */
#include "level/Fog.h"

#include "core/Func.h"
#include "core/GameData.h"
#include "engine/render/RenderSettings.h"

Fog::Setting Fog::settingFor(int terrainBase) {
    static const Setting kTable[12] = {
        {true, {251, 249, 146}, 89.99f, 197.8f}, {true, {206, 240, 255}, 102.f, 260.f},
        {true, {8, 18, 32}, 48.f, 146.95f},      {true, {215, 154, 107}, 1.1f, 261.95f},
        {false, {0, 0, 0}, 0.f, 0.f},            {false, {0, 0, 0}, 0.f, 0.f},
        {true, {211, 152, 85}, 88.99f, 115.95f}, {true, {202, 107, 50}, 41.17f, 142.2f},
        {true, {211, 152, 85}, 88.99f, 115.95f}, {true, {193, 211, 226}, 45.15f, 179.4f},
        {true, {29, 37, 44}, 32.2f, 211.1f},     {true, {228, 242, 255}, 59.42f, 266.95f},
    };
    // A base outside 0..11 takes row 0, so 12 gives fog from 89.99 to 197.8.
    return terrainBase >= 0 && terrainBase < 12 ? kTable[terrainBase] : kTable[0];
}

void Fog::init() {
    if (GameData::isSmallScreen) return;
    auto& rs = eng::RenderSettings::current();
    Setting s = settingFor(Func::getMapIndex(GameData::bigMapIndex, GameData::smallMapIndex));
    rs.fog.enabled = s.enabled;
    if (s.enabled) {
        // The table's 0..255 channels become 0..1 here: 251 gives about 0.984. With fog off, the
        // former colour and distances stay.
        rs.fog.color = glm::vec4(s.color / 255.f, 1.f);
        rs.fog.start = s.start;
        rs.fog.end = s.end;
    }
    rs.ambientLight = glm::vec4(AMBIENT / 255.f, 1.f);
}
