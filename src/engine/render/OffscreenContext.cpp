/*
 * Opens an EGL display on the surfaceless platform, makes a desktop GL 3.3 core or GLES 3.0
 * context current on it, and builds a framebuffer of renderbuffers to draw into. create() goes
 * from display to configuration to context; a failing step reports through `error`, releases what
 * was opened so far and returns nullptr, so the object exists only once its context is current.
 * The destructor issues GL calls before it releases the context, so this context must be current
 * on the calling thread at that point.
 */
#include "engine/render/OffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "engine/render/GLContext.h"

namespace eng {

namespace {
// eglGetError() reports on the latest EGL call and resets the code, so this has to run before
// clean-up calls such as eglTerminate(). A search that merely finds no configuration is not an EGL
// error and prints 0x3000 (success).
void fail(std::string* error, const char* what) {
    char code[16];
    snprintf(code, sizeof code, "0x%x", static_cast<unsigned>(eglGetError()));
    if (error) *error = std::string("offscreen GL context: ") + what + " (EGL error " + code + ")";
}
}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(Api api, int width, int height, std::string* error) {
    if (!epoxy_has_egl()) {
        if (error) *error = "offscreen GL context: no EGL library";
        return nullptr;
    }
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        if (error) *error = "offscreen GL context: EGL has no surfaceless platform";
        return nullptr;
    }
    // The EXT entry point: epoxy refuses EGL 1.5's eglGetPlatformDisplay before a display exists.
    EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        fail(error, "cannot open the surfaceless display");
        return nullptr;
    }
    bool gles = api == Api::GLES30;
    // EGL_SURFACE_TYPE defaults to window support; a mask of 0 drops that demand, since no surface
    // is ever made.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                    EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    // eglChooseConfig() succeeds even with no match, hence the test of count. eglBindAPI() must
    // precede eglCreateContext(), which creates a context for the bound API.
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1 ||
        !eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        fail(error, gles ? "no GLES 3 configuration" : "no desktop GL configuration");
        eglTerminate(dpy);
        return nullptr;
    }
    const EGLint glAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, gles ? esAttribs : glAttribs);
    if (ctx == EGL_NO_CONTEXT || !eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        fail(error, gles ? "cannot create a GLES 3.0 context" : "cannot create a GL 3.3 core context");
        if (ctx != EGL_NO_CONTEXT) eglDestroyContext(dpy, ctx);
        eglTerminate(dpy);
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->api_ = api;
    c->display_ = dpy;
    c->context_ = ctx;
    c->size_ = {width, height};
    GLContext::begin();
    c->makeFramebuffer();
    return c;
}

OffscreenContext::~OffscreenContext() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    GLContext::end();
    // A context that is still current is not destroyed until it is released, so it is unbound
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

void OffscreenContext::makeFramebuffer() {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The framebuffer stays bound for later drawing. A context first made current without a
    // surface starts with an empty viewport, so it is set here.
    glViewport(0, 0, size_.x, size_.y);
}

}  // namespace eng
