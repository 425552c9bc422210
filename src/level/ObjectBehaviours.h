// The behaviours the object codes give placed instances (the rows of ObjectCodes). Each sets
// up its components from the record name; a missing template or hub piece leaves it out.
#pragma once
#include "level/ObjectCodes.h"

namespace objectbehaviour {

void fans(const ObjectSetup& s);            ///< blade pieces ("fs-b") blow; every piece is solid
void concretePipe(const ObjectSetup& s);
void bomb(const ObjectSetup& s);
void liftCage(const ObjectSetup& s);        ///< platform pieces ("sjt-b") lift in direction arg
void bouncePads(const ObjectSetup& s);      ///< pad pieces ("sjt-c") bounce
void lift(const ObjectSetup& s);            ///< the instance lifts in direction arg
void triggeredBlock(const ObjectSetup& s);  ///< drops when the motorcycle nears; arg 0 burns
void burningBlock(const ObjectSetup& s);    ///< a burning triggered block
void convexTriggeredBlock(const ObjectSetup& s);
void fireBucket(const ObjectSetup& s);      ///< a burning drum that never moves by itself
void looseBlock(const ObjectSetup& s);      ///< drops when touched
void convexLooseBlock(const ObjectSetup& s);
void stayingBlock(const ObjectSetup& s);    ///< drops when touched for a moment
void drum(const ObjectSetup& s);            ///< rotating drum of kind arg
void tippingPlate(const ObjectSetup& s);
void swingingPlate(const ObjectSetup& s);
void bridge(const ObjectSetup& s);
void catapult(const ObjectSetup& s);
void crashPlate(const ObjectSetup& s);
void flame(const ObjectSetup& s);           ///< flames off the object's surface, not on small screens

}  // namespace objectbehaviour
