// A screen's layout file (".layout.json", the template format): read, checked to hold the
// screen's component, and made in a scene.
#pragma once
#include <memory>
#include <string>

namespace eng {
class GameObject;
class Scene;
class Template;
}

class ScreenLayout {
public:
    // The layout at resource path `path`, read; nullptr with `error` naming the file and the fault.
    static std::shared_ptr<eng::Template> read(const char* path, std::string* error = nullptr);
    // The layout at resource path `path` made in `scene`; nullptr with `error` naming the file
    // and the fault.
    static eng::GameObject* make(eng::Scene& scene, const char* path, std::string* error = nullptr);

    // The file a layout path names, for messages.
    static std::string fileOf(const char* path);
};
