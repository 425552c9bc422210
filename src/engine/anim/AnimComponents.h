// Template factory for the animation player:
//   {"type": "Animation", "clips": ["GUI/Anim/RightAppear", "GUI/Anim/RightDisappear"],
//    "clip": "GUI/Anim/RightAppear", "playAutomatically": true,
//    "updateMode": "game" | "unscaled" | "manual"}
// Clips are installed under their own names; "clip" (the default) is installed too.
#pragma once

namespace eng {

void registerAnimComponents();

}  // namespace eng
