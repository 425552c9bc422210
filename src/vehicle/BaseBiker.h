// The rider body the race uses, with the bone names of the rider models.
#pragma once
#include "vehicle/Biker.h"

// Adds only constants to Biker: the bone names that Biker::findTransform searches the model for. A
// name must match the model's exactly, or that reference stays null and a problem is logged.
class BaseBiker : public Biker {
    RF_COMPONENT(BaseBiker)
public:
    static constexpr const char* ROOT = "Bip02";
    static constexpr const char* LEFT_HIPS = "Bip02 L Thigh";
    static constexpr const char* RIGHT_HIPS = "Bip02 R Thigh";
    static constexpr const char* LEFT_KNEE = "Bip02 L Calf";
    static constexpr const char* RIGHT_KNEE = "Bip02 R Calf";
    static constexpr const char* LEFT_FOOT = "Bip02 L Foot";
    static constexpr const char* RIGHT_FOOT = "Bip02 R Foot";
    static constexpr const char* LEFT_ARM = "Bip02 L UpperArm";
    static constexpr const char* RIGHT_ARM = "Bip02 R UpperArm";
    static constexpr const char* LEFT_ELBOW = "Bip02 L Forearm";
    static constexpr const char* RIGHT_ELBOW = "Bip02 R Forearm";
    // The hand references resolve to finger bones.
    static constexpr const char* LEFT_HAND = "Bip02 L Finger1";
    static constexpr const char* RIGHT_HAND = "Bip02 R Finger1";
    static constexpr const char* MIDDLE_SPINE = "Bip02 Spine";
    static constexpr const char* HEAD = "Bip02 Head";
    // Separate from the suffixed copy "Bip02 Head_Copy": this is the transform Biker::keepTogether
    // pins the head to.
    static constexpr const char* HEAD_COPY = "headCopy";
    // Appended to a bone's name to find its copy, as in "Bip02 L Calf_Copy".
    static constexpr const char* COPY_SUFFIX = "_Copy";
};
