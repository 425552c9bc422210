// Builds a level into the race scene in place of the level builder (the test tracks do). It
// must leave the race as the builder does: the start and goal handed to CT_Start and CT_End,
// the checkpoints and coins in their lists and sorted, every trigger created.
#pragma once

class Controler;

class TrackBuilder {
public:
    virtual ~TrackBuilder() = default;
    virtual void build(Controler& hub) = 0;   ///< at every race initialisation
    virtual void reset(Controler& hub) = 0;   ///< before an in-scene restart, after the start and goal are gone
};
