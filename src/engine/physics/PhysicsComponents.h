// Registers the physics components for templates. Every field is optional (defaults as in the
// classes); an unknown field is an error.
//   { "type": "Rigidbody", "mass": 1, "drag": 0, "angularDrag": 0.05, "maxAngularVelocity": 7,
//     "useGravity": true, "isKinematic": false, "interpolation": "None|Interpolate",
//     "collisionDetection": "Discrete|Continuous",
//     "constraints": ["FreezePositionX", ..., "FreezeRotationZ", "FreezePosition", "FreezeRotation", "FreezeAll"],
//     "centerOfMass": [x,y,z], "inertiaTensor": [x,y,z] }
//   colliders, each with "center": [x,y,z], "isTrigger": false, "material": "Scene/Physics/sceneNormal":
//   { "type": "BoxCollider", "size": [x,y,z] }
//   { "type": "SphereCollider", "radius": 0.5 }
//   { "type": "CapsuleCollider", "radius": 0.5, "height": 2, "direction": "X|Y|Z" }
//   { "type": "MeshCollider", "convex": false, "vertices": [x,y,z, x,y,z, ...], "indices": [i,j,k, ...] }
//   joints, each with "connectedBody": "path/from/root" (an object with a Rigidbody; none: the
//   world), "anchor", "axis", "connectedAnchor": [x,y,z], "autoConfigureConnectedAnchor",
//   "enableCollision", "enablePreprocessing":
//   { "type": "ConfigurableJoint", "secondaryAxis": [x,y,z],
//     "xMotion" .. "zMotion", "angularXMotion" .. "angularZMotion": "Locked|Limited|Free",
//     "linearLimit", "lowAngularXLimit", "highAngularXLimit", "angularYLimit", "angularZLimit":
//       { "limit": 0, "bounciness": 0, "contactDistance": 0 },
//     "linearLimitSpring", "angularXLimitSpring", "angularYZLimitSpring": { "spring": 0, "damper": 0 },
//     "projectionMode": "None|PositionAndRotation", "projectionDistance": 0.1, "projectionAngle": 180 }
//   { "type": "HingeJoint", "useSpring": false, "spring": { "spring": 0, "damper": 0, "targetPosition": 0 },
//     "useLimits": false, "limits": { "min": 0, "max": 0, "bounciness": 0 } }
// Called once by the application before templates load.
#pragma once

namespace eng {

void registerPhysicsComponents();

}  // namespace eng
