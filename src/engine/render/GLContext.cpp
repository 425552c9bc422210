/*
 * Generations only count up, so a later context never matches an earlier one.
 */
#include "engine/render/GLContext.h"

namespace eng {

int GLContext::current_ = 0;
int GLContext::next_ = 0;

int GLContext::begin() {
    current_ = ++next_;
    return current_;
}

void GLContext::end() { current_ = 0; }

}  // namespace eng
