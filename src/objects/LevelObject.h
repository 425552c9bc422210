// What the level objects share: the race hub's motorcycle and sounds, the layer tests of
// contacts, and the race-over test that stops their work.
#pragma once
#include "audio/Audio.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

class Motor;

namespace levelobject {

// Bodies moving only in the track's plane and turning only about x.
inline constexpr unsigned PLANE_LOCK = eng::RigidbodyConstraints::FreezePositionX |
                                       eng::RigidbodyConstraints::FreezeRotationY | eng::RigidbodyConstraints::FreezeRotationZ;

inline bool raceOver() { return GameData::isOver || GameData::isFail; }

inline bool onLayer(const eng::GameObject& go, const char* layerName) {
    return go.layer() == eng::Layers::nameToLayer(layerName);
}

Motor* motor(const Controler* hub);
void playSound(const Controler* hub, Audio::STATE_AUDIO_NAME sound);
void stopSound(const Controler* hub, Audio::STATE_AUDIO_NAME sound);
// A copy of an effect template at a place, under `parent`, hidden; nullptr (reported) when
// the template is missing.
eng::GameObject* effect(const char* path, eng::Transform& parent, bool active = false);
// A new mesh collider shaped as the object's drawn mesh (none drawn: no triangles).
eng::MeshCollider& meshColliderFromRenderer(eng::GameObject& go);
// The object's body (made when missing): this mass, no gravity, interpolated, kinematic.
eng::Rigidbody& kinematicBody(eng::GameObject& go, float mass, unsigned constraints);
// A kinematic pivot at the object's place (beside it, under its parent) holding a hinge about
// x to the object's body: free, or limited to ±limit degrees.
eng::Rigidbody& hinge(eng::GameObject& object, eng::Rigidbody& body, float pivotMass, float limit = -1.f);

}  // namespace levelobject
