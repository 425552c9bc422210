// The motorcycle and rider of a pose track, drawn only: copies of the two models' meshes (no
// colliders, bodies or behaviour, so the ride being simulated never meets them), whose moving
// parts are put where the track had them at a given race time. The ghost draws one
// translucent beside the live ride; the replay viewer draws one as the ride itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PoseTrack;
namespace eng {
class Scene;
}

class PoseFigure {
public:
    PoseFigure() = default;
    PoseFigure(const PoseFigure&) = delete;
    PoseFigure& operator=(const PoseFigure&) = delete;
    ~PoseFigure();

    // Builds the figure for `track` in `scene`; `opacity` below 1 draws it see-through. False
    // with `error` naming the model that could not be loaded.
    bool build(eng::Scene& scene, std::shared_ptr<const PoseTrack> track, float opacity, std::string& error);
    void destroy();
    bool built() const { return static_cast<bool>(root_); }
    // Puts every part at its pose of race time `t` (held at the track's ends).
    void show(float t);
    void setVisible(bool visible);
    eng::GameObject* root() const { return root_.get(); }
    // The figure's transform for track part `i` (nullptr when the model has no such part).
    eng::Transform* part(size_t i) const;

private:
    std::shared_ptr<const PoseTrack> track_;
    eng::Ref<eng::GameObject> root_;
    std::vector<eng::Ref<eng::Transform>> parts_;
    bool visible_ = true;
};
