// Which GL context is live. Windows and offscreen contexts announce theirs; GPU objects
// (textures, mesh buffers) remember the context they were made in, so they never call GL
// after that context is gone and are made again in a new one (Android loses contexts too).
#pragma once

namespace eng {

class GLContext {
public:
    // Generation of the live context, 0 when there is none.
    static int current() { return current_; }
    // Called by whoever makes a context current for the renderer; returns its generation.
    static int begin();
    // Called just before that context is destroyed.
    static void end();

private:
    static int current_;
    static int next_;
};

}  // namespace eng
