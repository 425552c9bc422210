# The sound synthesiser (a tool, built with the sound tests that check its output).
set(RF_SYNTH_DIR ${CMAKE_SOURCE_DIR}/tools/audio)
add_executable(rf_sound_synth
  ${RF_SYNTH_DIR}/SoundSynth.cpp ${RF_SYNTH_DIR}/Recipe.cpp ${RF_SYNTH_DIR}/Spec.cpp ${RF_SYNTH_DIR}/Curve.cpp
  ${RF_SYNTH_DIR}/Biquad.cpp ${RF_SYNTH_DIR}/Filter.cpp ${RF_SYNTH_DIR}/Oscillator.cpp ${RF_SYNTH_DIR}/Layer.cpp
  ${RF_SYNTH_DIR}/ToneLayer.cpp ${RF_SYNTH_DIR}/NoiseLayer.cpp ${RF_SYNTH_DIR}/EngineLayer.cpp
  ${RF_SYNTH_DIR}/ModalLayer.cpp ${RF_SYNTH_DIR}/CrackleLayer.cpp ${RF_SYNTH_DIR}/CrowdLayer.cpp
  ${RF_SYNTH_DIR}/TrackLayer.cpp ${RF_SYNTH_DIR}/Instrument.cpp ${RF_SYNTH_DIR}/EffectChain.cpp
  ${RF_SYNTH_DIR}/Loudness.cpp ${RF_SYNTH_DIR}/WavWriter.cpp)
target_link_libraries(rf_sound_synth PRIVATE nlohmann_json::nlohmann_json)
set_target_properties(rf_sound_synth PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
