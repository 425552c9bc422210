/*
 * Turns a layout's resource path into a parsed template and, through make, into objects in a
 * scene. read hands the parser the resolved file name along with the text.
 */
#include "ui/ScreenLayout.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/template/Template.h"

std::string ScreenLayout::fileOf(const char* path) {
    return eng::Resources::resolve(path, eng::ResourceKind::Layout).string();
}

std::shared_ptr<eng::Template> ScreenLayout::read(const char* path, std::string* error) {
    std::string text;
    if (!eng::Resources::readFile(path, eng::ResourceKind::Layout, text, error)) return nullptr;
    return eng::TemplateLoader::parse(text, fileOf(path), error);
}

// A failed read returns before the scene is touched, so nothing is left half made.
eng::GameObject* ScreenLayout::make(eng::Scene& scene, const char* path, std::string* error) {
    const std::shared_ptr<eng::Template> layout = read(path, error);
    return layout ? &scene.instantiate(layout->root()) : nullptr;
}
