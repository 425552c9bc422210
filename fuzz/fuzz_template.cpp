// A template (model, prefab): the JSON object tree with its components, built and copied
// into a scene as the game instantiates one.
#include "FuzzInput.h"
#include "engine/core/Scene.h"
#include "engine/template/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGame();
    std::string error;
    if (auto t = eng::TemplateLoader::parse(fuzz::text(data, size), "fuzz.prefab.json", &error)) {
        eng::Scene& scene = eng::activeScene();
        scene.destroyImmediate(scene.instantiate(t->root()));
    }
    return 0;
}
