/*
 * Resolves fixed paths under the garage's screen and under its 3D scene, and writes what it finds
 * into GarageDisplayUI's fields. One Binder per root does the lookups, and both append their
 * failures to a single string. Binding therefore runs to the end and reports all the gaps
 * together, with a null left in the field of a failed element.
 */
#include "screens/menu/GarageLayout.h"

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "screens/menu/GarageDisplayUI.h"

namespace {

// Keeps references to the root and the list, so both must outlive it.
class Binder {
public:
    Binder(eng::Transform& root, std::string& missing) : root_(root), missing_(missing) {}

    eng::GameObject* object(const std::string& path) {
        eng::Transform* t = root_.find(path);
        if (!t) note(path);
        return t ? &t->gameObject() : nullptr;
    }
    // A missing object is noted once, by object(); the "(no element)" note is for an object that
    // exists but lacks a C.
    template <class C> C* component(const std::string& path) {
        eng::GameObject* go = object(path);
        C* c = go ? go->getComponent<C>() : nullptr;
        if (go && !c) note(path + " (no element)");
        return c;
    }
    // Notes the loader's error text rather than the path.
    std::shared_ptr<eng::Texture> texture(const std::string& path) {
        std::string error;
        std::shared_ptr<eng::Texture> t = eng::Resources::load<eng::Texture>(path, &error);
        if (!t) note(error);
        return t;
    }

private:
    void note(const std::string& what) { missing_ += (missing_.empty() ? "" : ", ") + what; }
    eng::Transform& root_;
    std::string& missing_;
};

const char* const kGaragePictures = "GUI/Garage/";

}  // namespace

// bind looks up the same name, so after a successful bind the goal is there to be found.
eng::GameObject* GarageLayout::goalOf(eng::GameObject& garage) {
    eng::Transform* t = garage.transform().find("CameraGoal");
    return t ? &t->gameObject() : nullptr;
}

// A false return leaves the display partly filled, so it should not be used then.
bool GarageLayout::bind(GarageDisplayUI& d, eng::GameObject& garage, std::string* error) {
    std::string missing;
    Binder ui(d.transform(), missing);
    d.up = ui.object("Up");
    d.down = ui.object("Down");
    d.left = ui.object("Left");
    d.middle = ui.object("Right");
    d.background = ui.object("Background");
    d.sign = ui.component<eng::GUIText>("Up/Title");
    d.upgradePic = ui.component<eng::GUITexture>("Down/Upgrade");
    d.upgradeText = ui.component<eng::GUIText>("Down/Upgrade/Text");
    d.ok_nextPic = ui.component<eng::GUITexture>("Down/OkNext");
    d.ok_nextText = ui.component<eng::GUIText>("Down/OkNext/Text");
    d.exitPic = ui.component<eng::GUITexture>("Down/Exit");
    d.leftMotorPic = ui.component<eng::GUITexture>("Left/Before");
    d.rightMotorPic = ui.component<eng::GUITexture>("Left/Next");
    d.motorDestribeText = ui.component<eng::GUIText>("Left/Description");
    d.motorCostBackground = ui.component<eng::GUITexture>("Left/Price");
    d.motorCostSign = ui.component<eng::GUITexture>("Left/PriceCoin");
    d.motorCostText = ui.component<eng::GUIText>("Left/PriceText");
    d.buyMotorPic = ui.component<eng::GUITexture>("Left/Buy");
    d.motorBackgroundPic = ui.component<eng::GUITexture>("MotorBack");
    d.levelUpCostSign = ui.component<eng::GUIText>("Right/Cost/Sign");
    d.levelUpCostPic = ui.component<eng::GUITexture>("Right/Cost/Coin");
    d.levelUpCostText = ui.component<eng::GUIText>("Right/Cost/Text");
    d.levelRetryCountText = ui.component<eng::GUIText>("Right/Retry/Count");
    // Row 2, for example, reads "Right/Row2/" and puts its plus in levelUp[4] and its minus in
    // levelUp[5].
    for (int l = 0; l < GarageDisplayUI::PROPERTIES; ++l) {
        const std::string row = "Right/Row" + std::to_string(l) + "/";
        const size_t i = static_cast<size_t>(l);
        d.levelProgressBackground[i] = ui.component<eng::GUITexture>(row + "BarBack");
        d.levelProgress[i] = ui.component<eng::GUITexture>(row + "Bar");
        d.levelUp[2 * i] = ui.component<eng::GUITexture>(row + "Plus");
        d.levelUp[2 * i + 1] = ui.component<eng::GUITexture>(row + "Minus");
    }
    const std::string p = kGaragePictures;
    d.buttonTexture = {ui.texture(p + "pillOwned"), ui.texture(p + "pillLocked")};
    d.levelUpPic = {ui.texture(p + "plus"), ui.texture(p + "plusOff"), ui.texture(p + "minus"), ui.texture(p + "minusOff")};

    Binder room(garage.transform(), missing);
    // The field wants the transform, not the object, so it is set only when the stand exists.
    if (eng::GameObject* stand = room.object("MotorStand")) d.motorInitTran = &stand->transform();
    d.motorDownObj = room.object("Turntable");
    d.garageCamera = room.component<eng::Camera>("Camera");
    // The result is dropped on purpose: the call only puts an absent goal on the missing list, and
    // goalOf fetches it later.
    room.object("CameraGoal");
    if (!missing.empty() && error) *error = "missing " + missing;
    return missing.empty();
}
