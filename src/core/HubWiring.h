// The race scene's wiring check, run once it is put together: every hub link whose
// collaborator the scene carries must be set. An empty one is reported once as a wiring
// mistake (see Controler::need).
#pragma once

class Controler;

void checkHubWiring(const Controler& hub);
