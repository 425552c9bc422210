// Puts the race scene together: the hub and every race controller, wired to each other the
// way the race expects, with the level builder (or a test track) behind CT_Game, and its
// loading screen. Also registers the transition scene that every scene change passes through,
// and names the game's layers.
//
// The game calls RaceScene::registerScenes() once at start; ApplicationLevel::LoadLevel
// (ApplicationLevel::PLAY_GAME) then starts a race of the selected level.
#pragma once
#include <memory>

namespace eng {
class Scene;
}
class TrackBuilder;

class RaceScene {
public:
    // Registers PLAY_GAME and MIDDLE with the scene manager, names the layers and registers
    // the race's template components. With a track builder the races run on its track
    // instead of the selected level.
    static void registerScenes(std::shared_ptr<TrackBuilder> track = nullptr);

    // The collision layers of the game, at fixed numbers; names already in place stay.
    static void installLayers();

    static void build(eng::Scene& scene, const std::shared_ptr<TrackBuilder>& track);
};
