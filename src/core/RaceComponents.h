// Template factories of the race's own components:
//   {"type": "Coin", "gold": "goldModel", "particle": "pickUp"}
//   {"type": "OverParticle", "myParticleSystem": "rocket", "spark": "spark"}
// Fields name objects by their path from the template root; the OverParticle fields name
// objects that carry a ParticleSystem.
#pragma once

void registerRaceComponents();
