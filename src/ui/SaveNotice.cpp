/*
 * Checks the preference store's problem text on each update and mirrors it into two text elements,
 * a coloured line and a dark copy behind it. awake builds both hidden; update rewrites them and
 * shows or hides them only when the problem differs from the last one seen.
 */
#include "ui/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/gui/GUIText.h"
#include "engine/prefs/PlayerPrefs.h"

std::string SaveNotice::text(const std::string& problem) {
    // Problems read "<path>: <fault>; <what follows>".
    std::string fault = problem;
    // Only a leading '/' marks a path to cut: "/a/prefs: read-only; retry later" becomes
    // "read-only", while a problem without a path keeps its own colons.
    if (!fault.empty() && fault.front() == '/')
        if (size_t colon = fault.find(": "); colon != std::string::npos) fault.erase(0, colon + 2);
    if (size_t semicolon = fault.find("; "); semicolon != std::string::npos) fault.erase(semicolon);
    return HEADLINE + fault;
}

void SaveNotice::awake() {
    auto make = [&](const char* name, glm::vec3 position, glm::vec4 colour) {
        eng::GameObject& go = eng::GameObject::create(name, &transform());
        go.transform().setPosition(position);   // below the race's top row, above every element
        auto& t = go.addComponent<eng::GUIText>();
        t.setAnchor(eng::TextAnchor::UpperCenter);
        t.setFontSize(15);
        t.setColor(colour);
        go.setActive(false);
        return &t;
    };
    // One design pixel (800 × 480) right of and below the line, with a lower z to stay behind it.
    shadow = make("saveNoticeShadow", {0.5f + 1.f / 800.f, 0.87f - 1.f / 480.f, 999.f}, {0.f, 0.f, 0.f, 0.85f});
    line = make("saveNoticeText", {0.5f, 0.87f, 1000.f}, {1.f, 0.86f, 0.35f, 1.f});
}

void SaveNotice::update() {
    const std::string& problem = eng::PlayerPrefs::current().problem();
    // shown_ starts empty, matching the hidden state awake leaves, so nothing is touched until a
    // problem appears.
    if (problem == shown_) return;
    shown_ = problem;
    for (eng::GUIText* t : {line.get(), shadow.get()}) {
        if (!t) continue;
        t->setText(text(problem));
        t->gameObject().setActive(!problem.empty());
    }
}
