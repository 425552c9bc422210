/*
 * Builds GL programs from source text and sets their uniforms. A build compiles both stages behind
 * a common head, links them and remembers the GL context the program belongs to. Uniform setters
 * find their location through a per-program cache and write to whichever program is in use, so
 * use() has to come first. Two flags shared by all programs let frameDrawn() release the driver's
 * compiler once building has stopped.
 */
#include "engine/render/ShaderProgram.h"

#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GLContext.h"

namespace eng {

std::string ShaderProgram::prelude(bool gles) {
    if (gles)
        return "#version 300 es\n"
               "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

namespace {
bool builtSinceFrame = false;   // a program was built since the last frame was drawn
bool compilerLoaded = false;    // the compiler was used since it was last let go

// Returns 0 on failure, after deleting the shader and putting the driver's log in `error` if the
// caller gave one.
GLuint compile(GLenum stage, const std::string& source, const std::string& name, std::string* error) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one byte, so the buffer holds a terminated string even when the driver reports
        // a log length of 0.
        std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        if (error)
            *error = "shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     ") does not compile: " + log.c_str();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(const std::string& name, std::string_view vertex,
                                                    std::string_view fragment, const std::vector<std::string>& defines,
                                                    bool gles, std::string* error) {
    // Set before compiling, since a build that fails has used the compiler too.
    builtSinceFrame = compilerLoaded = true;
    std::string head = prelude(gles);
    // Defines follow the prelude because #version must come before everything else in GLSL.
    for (const std::string& d : defines) head += "#define " + d + "\n";
    GLuint vs = compile(GL_VERTEX_SHADER, head + std::string(vertex), name, error);
    if (!vs) return nullptr;
    GLuint fs = compile(GL_FRAGMENT_SHADER, head + std::string(fragment), name, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(prog, sizeof log - 1, nullptr, log);
        if (error) *error = "shader \"" + name + "\" does not link: " + log;
        glDeleteProgram(prog);
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> p(new ShaderProgram());
    p->name_ = name;
    p->id_ = prog;
    p->context_ = GLContext::current();
    return p;
}

void ShaderProgram::frameDrawn() {
    // A build in frame 1 makes that frame's call clear the first flag and return; frame 2 releases
    // the compiler, and later frames stop at the second flag.
    if (std::exchange(builtSinceFrame, false) || !compilerLoaded) return;
    glReleaseShaderCompiler();
#ifdef __GLIBC__
    // The compiler's library of built-in functions (Mesa's: several megabytes of small blocks)
    // has just been freed between live ones: hand its whole pages back to the system.
    malloc_trim(0);
#endif
    compilerLoaded = false;
}

ShaderProgram::~ShaderProgram() {
    // Ids mean something only in their own context: in another one this number could be a
    // different program.
    if (context_ == GLContext::current()) glDeleteProgram(id_);
}

void ShaderProgram::use() const { glUseProgram(id_); }

int ShaderProgram::location(const char* uniform) const {
    // A result of −1 is cached as well, so an absent uniform costs one driver query; GL ignores
    // writes to location −1.
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::set(const char* u, int v) const { glUniform1i(location(u), v); }
void ShaderProgram::set(const char* u, float v) const { glUniform1f(location(u), v); }
void ShaderProgram::set(const char* u, const glm::vec3& v) const { glUniform3fv(location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const char* u, const glm::vec4& v) const { glUniform4fv(location(u), 1, glm::value_ptr(v)); }
// GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
void ShaderProgram::set(const char* u, const glm::mat3& v) const {
    glUniformMatrix3fv(location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::set(const char* u, const glm::mat4& v) const {
    glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(v));
}
// Reads v[0] to get the pointer, so the array needs at least one element.
void ShaderProgram::set(const char* u, const glm::vec3* v, int count) const {
    glUniform3fv(location(u), count, glm::value_ptr(v[0]));
}
void ShaderProgram::set(const char* u, const float* v, int count) const { glUniform1fv(location(u), count, v); }

}  // namespace eng
