#include "ui/ScreenLayout.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"

std::string ScreenLayout::fileOf(const char* path) {
    return eng::Resources::resolve(path, eng::ResourceKind::Layout).string();
}

eng::GameObject* ScreenLayout::make(eng::Scene& scene, const char* path, std::string* error) {
    std::string text;
    if (!eng::Resources::readFile(path, eng::ResourceKind::Layout, text, error)) return nullptr;
    const std::shared_ptr<eng::Template> layout = eng::TemplateLoader::parse(text, fileOf(path), error);
    if (!layout) return nullptr;
    return &scene.instantiate(layout->root());
}
