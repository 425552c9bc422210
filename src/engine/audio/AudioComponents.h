// Template factories for the audio components:
//   {"type": "AudioSource", "clip": "Audio/lift", "volume": 1, "pitch": 1, "loop": false,
//    "playOnAwake": true, "spatial": false, "minDistance": 1, "maxDistance": 500}
//   {"type": "AudioListener"}
#pragma once

namespace eng {

void registerAudioComponents();

}  // namespace eng
