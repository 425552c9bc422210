// The elements of a screen that are switched on as the screen is authored: remembered once
// when the screen starts (every descendant active at that moment, depth first), so that a
// screen's reset can switch exactly these back on after a race has shown and hidden its parts.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ActiveSet {
public:
    void remember(eng::GameObject& root);
    void restore() const;

private:
    std::vector<eng::Ref<eng::GameObject>> objects_;
};
