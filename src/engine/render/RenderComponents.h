// Template factories of the render components ("MeshRenderer", "Camera", "Light",
// "LensFlare", "ParticleSystem"). Called once at start, before templates are loaded.
//
//  MeshRenderer: mesh {procedural shape, see MeshBuilder}, material "path" or {inline},
//                materials [...], lightmapIndex, lightmapScaleOffset [sx, sy, ox, oy],
//                castShadows, receiveShadows, enabled
//  Camera:       fov, near, far, depth, rect [x, y, w, h], clear "sky|color|depth|nothing",
//                background [r, g, b, a], aspect, cullingMask [layer names], enabled
//  Light:        kind "directional|point", color, intensity, range, enabled
//  LensFlare:    brightness, color, size, texture, enabled
//  ParticleSystem: looping, duration, playOnAwake, rate, lifetime, size, speed (number or
//                [min, max]), startColor, localVelocity, worldVelocity, randomVelocity, force,
//                randomForce, colorOverLifetime [[t, r, g, b, a], ...], maxParticles,
//                space "local|world", shape "point|sphere|box|cone|mesh", radius, boxSize,
//                coneAngle, emitterMesh {shape}, material, enabled
#pragma once

namespace eng {

void registerRenderComponents();

}  // namespace eng
