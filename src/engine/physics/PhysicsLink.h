// A component's tie to its record in the physics world. Copies start untied: a cloned
// component registers on its own when it is enabled.
#pragma once

namespace eng {

template <class State>
struct PhysicsLink {
    State* state = nullptr;

    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }
};

}  // namespace eng
