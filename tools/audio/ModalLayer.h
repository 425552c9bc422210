// Struck bodies (metal, wood, springs): ringing modes excited by short noise strikes.
//   {"type": "modal", "modes": [[Hz, decay s, gain], ...], "at": [strike times] or
//    "rate": strikes per second with "scatter": share of the spacing (0.1),
//    "strike": s (burst length, 0.003), "strength": [low, high] (1)}
// Strikes of a loop repeat each period.
#pragma once
#include <array>
#include <vector>

#include "Layer.h"

namespace synth {

class ModalLayer : public Layer {
public:
    ModalLayer(const Spec& spec, uint64_t seed);

protected:
    void generate(std::vector<double>& out, const Timeline& tl) const override;

private:
    std::vector<std::array<double, 3>> modes_;
    std::vector<double> at_;
    double rate_, scatter_, strike_;
    std::pair<double, double> strength_;
};

}  // namespace synth
