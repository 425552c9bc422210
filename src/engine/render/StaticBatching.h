// Merges the meshes under a static root so that a level's scenery is a handful of draw
// calls: every active mesh renderer below `root` that is not batched yet joins the root's
// StaticBatch, grouped by material, light map and layer. The picture stays the same; the
// merged objects must not move relative to the root afterwards.
#pragma once

namespace eng {

class GameObject;

class StaticBatching {
public:
    // Returns how many renderers were merged.
    static int combine(GameObject& root);
};

}  // namespace eng
