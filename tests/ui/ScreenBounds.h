// Where a drawn screen's elements lie: every shown text inside the screen and inside what holds
// it (the picture it rides on, or the named panel of its screen), and rectangles that must not
// meet. Shared by the menu and race screen tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "screens/menu/SmallLevelUnit.h"

namespace screenbounds {

inline bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

inline bool onScreen(const eng::Rect& r, glm::ivec2 size) {
    return r.x >= 0.f && r.y >= 0.f && r.xMax() <= static_cast<float>(size.x) && r.yMax() <= static_cast<float>(size.y);
}

inline std::string describe(const eng::Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

// A panel still sliding in or out (its clips are short; the next shot sees it at rest).
inline bool sliding(const eng::GameObject& go) {
    for (const eng::Transform* p = &go.transform(); p; p = p->parent())
        if (const auto* player = p->gameObject().getComponent<eng::Animation>(); player && player->isPlaying()) {
            const std::string name = p->gameObject().name();
            if (name == "Right" || name == "Up" || name == "Down") return true;
        }
    return false;
}

// What holds a text: the picture it is a label of (a shadow goes with its label), or a text
// beside its panel: the group's "Panel" (start page, dialogs), its pill, or the picture of its
// level tile.
inline const eng::GUITexture* container(const eng::GameObject& text) {
    const eng::Transform* parent = text.transform().parent();
    if (!parent) return nullptr;
    if (const auto* pic = parent->gameObject().getComponent<eng::GUITexture>()) return pic;
    if (parent->gameObject().getComponent<eng::GUIText>()) return container(parent->gameObject());   // a label's shadow
    if (parent->gameObject().getComponentInParent<SmallLevelUnit>())
        if (const eng::Transform* tile = parent->find("Background")) return tile->gameObject().getComponent<eng::GUITexture>();
    const std::string name = text.name();
    const char* holder = name.rfind("Coin", 0) == 0 ? "CoinPill" : name.rfind("Star", 0) == 0 ? "StarPill" : "Panel";
    for (const eng::Transform* p = parent; p; p = p->parent())
        if (const eng::Transform* h = p->find(holder))
            if (const auto* pic = h->gameObject().getComponent<eng::GUITexture>(); pic && h->gameObject().activeInHierarchy())
                return pic;
    return nullptr;
}

// Every shown text of the active scene inside the screen and inside what holds it.
inline void expectTextsFit(glm::ivec2 size, const std::string& screen) {
    for (eng::GameObject* go : eng::SceneManager::instance().active().objects()) {
        eng::GUIText* t = go ? go->getComponent<eng::GUIText>() : nullptr;
        if (!t || !go->activeInHierarchy() || t->text().empty() || t->color().a == 0.f || sliding(*go)) continue;
        const eng::Rect r = t->getScreenRect();
        const std::string where = screen + ": \"" + t->text() + "\"";
        EXPECT_TRUE(onScreen(r, size)) << where << " leaves the screen at " << describe(r);
        if (const eng::GUITexture* holder = container(*go)) {
            const eng::Rect h = holder->getScreenRect();
            EXPECT_TRUE(r.x >= h.x && r.y >= h.y && r.xMax() <= h.xMax() && r.yMax() <= h.yMax())
                << where << " leaves " << holder->gameObject().name() << " (" << describe(r) << " in " << describe(h) << ")";
        }
    }
}

}  // namespace screenbounds
