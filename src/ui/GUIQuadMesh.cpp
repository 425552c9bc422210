#include "ui/GUIQuadMesh.h"

void GUIQuadMesh::draw(eng::GUIDrawList& out, glm::vec2 screenSize) {
    if (!texture()) return;
    const eng::Rect r = screenRect(screenSize);
    if (r.width <= 0.f || r.height <= 0.f) return;
    eng::GUIBatch batch;
    batch.texture = texture().get();
    batch.color = color();
    // The interface draws axis-aligned quads: the bottom-left and top-right corners span it.
    batch.quads.push_back({r, uv_[0], uv_[3]});
    out.batches.push_back(std::move(batch));
}
