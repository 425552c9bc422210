// A linked GL program built from sources written once for both GLSL 3.30 core (desktop) and
// GLSL ES 3.00 (phones): the version and precision prelude and the variant's defines are
// put in front of each stage.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class ShaderProgram {
public:
    // nullptr with `error` naming the program and stage and holding the driver's log.
    static std::unique_ptr<ShaderProgram> build(const std::string& name, std::string_view vertex, std::string_view fragment,
                                                const std::vector<std::string>& defines, bool gles, std::string* error);
    static std::string prelude(bool gles);
    // Told by the renderer after each frame. Once a whole frame went by without a program being
    // built, the GLSL compiler's built-in function library goes back to the driver (about 6 MB
    // on Mesa); a later build loads it again.
    static void frameDrawn();
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;
    const std::string& name() const { return name_; }
    int location(const char* uniform) const;   ///< −1 when the program has no such uniform

    void set(const char* u, int v) const;
    void set(const char* u, float v) const;
    void set(const char* u, const glm::vec3& v) const;
    void set(const char* u, const glm::vec4& v) const;
    void set(const char* u, const glm::mat3& v) const;
    void set(const char* u, const glm::mat4& v) const;
    void set(const char* u, const glm::vec3* v, int count) const;
    void set(const char* u, const float* v, int count) const;

    // The camera frame whose shared uniforms were last given to this program.
    mutable long frameStamp = -1;

private:
    ShaderProgram() = default;
    std::string name_;
    unsigned id_ = 0;
    int context_ = 0;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace eng
