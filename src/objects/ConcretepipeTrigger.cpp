/*
 * Passes the spine's contacts on to the pipe until the run has failed.
 */
#include "objects/ConcretepipeTrigger.h"

#include "core/Layer.h"
#include "objects/Concretepipe.h"
#include "objects/LevelObject.h"

bool ConcretepipeTrigger::isSpine(const eng::Component& other) {
    return levelobject::onLayer(other.gameObject(), Layer::BIKER) && other.gameObject().name().find("Spine") != std::string::npos;
}

// Repeats while contact lasts, so if one spine part leaves while another is still inside, the next
// call brings the cut-away back.
void ConcretepipeTrigger::onTriggerStay(eng::Component& other) {
    if (!GameData::isFail && isSpine(other))
        if (Concretepipe* p = pipe.get()) p->motorIsIn();
}

void ConcretepipeTrigger::onTriggerExit(eng::Component& other) {
    if (!GameData::isFail && isSpine(other))
        if (Concretepipe* p = pipe.get()) p->motorIsOut();
}
