/*
 * Advances the enabled clip states, blends their curves into one value per property, writes the
 * result to the objects and sends the events passed. The frame or physics step calls step() or
 * sample(), which both run evaluate(); that moves the times, lets apply() write the pose, collects
 * events, stops finished clips and only then calls receivers. Playing is no more than a state's
 * enabled flag, so the pose follows play() at the next evaluation. Each state is owned through its
 * own unique_ptr, so references to it survive growth of the list, but not its replacement or
 * removal by name.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {
// The kinematic body an object carries itself, when the physics is to move it.
Rigidbody* kinematicBody(GameObject& go) {
    Rigidbody* rb = go.getComponent<Rigidbody>();
    return rb && rb->isKinematic() && rb->isActiveAndEnabled() ? rb : nullptr;
}

// A body's pose from its curves, in its parent's frame, handed over once every blend is done.
struct BodyMove {
    GameObject* object;
    Rigidbody* body;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
};
}  // namespace

Animation::Animation(const Animation& o)
    : Component(o), clip(o.clip), playAutomatically(o.playAutomatically), updateMode_(o.updateMode_) {
    states_.reserve(o.states_.size());
    for (const auto& s : o.states_) states_.push_back(std::make_unique<AnimationState>(*s));
}

AnimationState& Animation::addClip(std::shared_ptr<AnimationClip> c, std::string name) {
    if (name.empty()) name = c->name();
    auto s = std::make_unique<AnimationState>(name, std::move(c));
    AnimationState& ref = *s;
    auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& x) { return x->name() == name; });
    if (it != states_.end())
        *it = std::move(s);
    else
        states_.push_back(std::move(s));
    return ref;
}

void Animation::removeClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
}

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

bool Animation::play(std::string_view name) {
    AnimationState* target = state(name);
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target && s->enabled) {
            s->enabled = false;
            s->setTime(0.f);
            s->resetEventCursor();
        }
    if (!target->enabled) {
        target->enabled = true;
        target->resetEventCursor();
    }
    target->weight = 1.f;
    return true;
}

bool Animation::play() {
    if (!clip) return false;
    // Compared by pointer, since the default clip may be installed under another name. If no state
    // has it, addClip installs it under its own name, replacing a state already called that.
    for (auto& s : states_)
        if (s->clip() == clip) return play(s->name());
    return play(addClip(clip).name());
}

void Animation::stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->setTime(0.f);
        s->resetEventCursor();
    }
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->enabled = false;
        s->setTime(0.f);
        s->resetEventCursor();
    }
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->setTime(0.f);
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::isPlaying(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->name() == name && s->enabled; });
}

void Animation::step(float dt) { evaluate(dt, true); }
void Animation::sample() { evaluate(0.f, false); }

void Animation::onEnable() {
    if (playAutomatically && clip) play();
}

void Animation::setUpdateMode(AnimationUpdateMode m) {
    if (m == updateMode_) return;
    updateMode_ = m;
    // The new mode may need the step that the old one had left asleep; without this the player
    // could stand still after the change.
    resumeSteps();
}

// Each mode advances in one of the two steps only; the other is left to sleep.
void Animation::fixedUpdate() {
    if (updateMode_ == AnimationUpdateMode::AnimatePhysics) step(Time::fixedDeltaTime);
    else Component::fixedUpdate();
}

void Animation::lateUpdate() {
    switch (updateMode_) {
        case AnimationUpdateMode::GameTime: step(Time::deltaTime); break;
        case AnimationUpdateMode::UnscaledTime: step(Time::unscaledDeltaTime); break;
        // Sampling does not advance, so a "once" clip never finishes by itself here: its driver
        // has to stop it.
        case AnimationUpdateMode::Manual: sample(); break;
        case AnimationUpdateMode::AnimatePhysics: Component::lateUpdate(); break;
    }
}

void Animation::evaluate(float dt, bool advance) {
    if (!isPlaying()) return;
    std::vector<AnimationState*> finished;
    if (advance) {
        for (auto& s : states_) {
            if (!s->enabled) continue;
            float t = s->time() + dt * s->speed;
            float len = s->length();
            // A "once" clip of length 1 at time 0.95, stepped by 0.1, comes to 1.05, is held at 1
            // and listed as finished. Backwards it ends at 0, so a state with negative speed must
            // start above 0 or its first step ends it.
            if (s->effectiveWrapMode() == AnimationWrapMode::Once && (t >= len || (s->speed < 0.f && t <= 0.f))) {
                t = std::clamp(t, 0.f, len);
                finished.push_back(s.get());
            }
            s->setTime(t);
        }
    }
    apply();
    // Collected while finished states are still enabled, so that an event on a clip's last frame
    // is not lost, and into a separate list, because receivers may change the states.
    std::vector<AnimationEvent> events;
    for (auto& s : states_)
        if (s->enabled) s->collectEvents(events);
    // Stopped before the events go out: a receiver that plays the same clip again restarts it from
    // 0, where a later stop would undo that call. These pointers are also done with before a
    // receiver can remove a state.
    for (AnimationState* s : finished) {
        s->enabled = false;
        s->setTime(0.f);
        s->resetEventCursor();
    }
    // Receivers may stop or replay clips, deactivate the object, or destroy this player.
    Ref<Component> self(this);
    GameObject& go = gameObject();
    for (const AnimationEvent& e : events) {
        // An event nothing on the object takes is a clip wired to the wrong receiver.
        if (!go.sendMessage(e.functionName, e.parameter) && self)
            logWiring("animation event \"" + e.functionName + "\" reaches no component of \"" + go.name() + "\"");
        if (!self) return;
    }
}

void Animation::apply() {
    struct Blend {
        GameObject* object;
        const AnimPropertyRegistry::Property* property;
        AnimValues sum{};
        AnimValues weight{};
    };
    std::vector<Blend> blends;
    for (auto& s : states_) {
        if (!s->enabled || s->weight <= 0.f) continue;
        const auto& targets = s->targets(gameObject());
        const auto& curves = s->clip()->curves();
        float t = s->localTime();
        // targets[i] belongs to curves[i]. One without an object or property is skipped, and the
        // rest of the clip still plays.
        for (size_t i = 0; i < targets.size(); ++i) {
            const AnimationState::Target& tg = targets[i];
            GameObject* obj = tg.object.get();
            if (!obj || !tg.property) continue;
            auto it = std::find_if(blends.begin(), blends.end(),
                                   [&](const Blend& b) { return b.object == obj && b.property == tg.property; });
            if (it == blends.end()) it = blends.insert(blends.end(), Blend{obj, tg.property});
            size_t f = static_cast<size_t>(tg.field);
            it->sum[f] += curves[i].curve.evaluate(t) * s->weight;
            it->weight[f] += s->weight;
        }
    }
    const bool physics = updateMode_ == AnimationUpdateMode::AnimatePhysics;
    std::vector<BodyMove> moves;
    for (Blend& b : blends) {
        AnimValues v{};
        // Starts from the object's present values, so fields that no curve drives are written back
        // as read: a clip keying only localPosition.x keeps y and z.
        if (!b.property->get(*b.object, v)) continue;
        for (size_t f = 0; f < v.size(); ++f) {
            // Weights 1 and 1 with values 2 and 4 give 6 / 2 = 3. A lone weight of 0.25 with value
            // 8 on an object at 4 gives 4 * 0.75 + 2 = 5, and the next sample blends on from 5.
            float w = b.weight[f];
            if (w <= 0.f) continue;
            // Full weight replaces the value; less blends from what the object has now.
            v[f] = w >= 1.f || b.property->discrete ? b.sum[f] / w : v[f] * (1.f - w) + b.sum[f];
        }
        // Only these two groups can go to a body; localEulerAngles and localScale are set on the
        // Transform even in this mode.
        const bool pose = physics && b.property->type == "Transform" &&
                          (b.property->group == "localPosition" || b.property->group == "localRotation");
        Rigidbody* body = pose ? kinematicBody(*b.object) : nullptr;
        if (!body) {
            b.property->set(*b.object, v);
            continue;
        }
        auto it = std::find_if(moves.begin(), moves.end(), [&](const BodyMove& m) { return m.object == b.object; });
        if (it == moves.end()) it = moves.insert(moves.end(), BodyMove{b.object, body, {}, {}});
        if (b.property->group == "localPosition") {
            it->position = glm::vec3(v[0], v[1], v[2]);
        } else {
            glm::quat q(v[3], v[0], v[1], v[2]);
            if (glm::dot(q, q) > 1e-12f) it->rotation = glm::normalize(q);
        }
    }
    for (const BodyMove& m : moves) {
        // The curves hold local poses but the body takes world ones, so a parent whose Transform
        // this same sample sets must be in place first. With an unrotated, unscaled parent at (10,
        // 0, 0), local (1, 2, 0) becomes (11, 2, 0).
        const Transform* parent = m.object->transform().parent();
        if (m.position) m.body->movePosition(parent ? parent->transformPoint(*m.position) : *m.position);
        if (m.rotation) m.body->moveRotation(parent ? parent->rotation() * *m.rotation : *m.rotation);
    }
}

}  // namespace eng
