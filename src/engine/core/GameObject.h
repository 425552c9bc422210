// A named node of a scene: active flag, layer, transform and components.
// Created and owned by a Scene; reached by others through Ref<GameObject>.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {

class Component;
class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Creates an object in the active scene (or the given one), optionally under a parent.
    static GameObject& create(std::string name, Transform* parent = nullptr);
    static GameObject& createIn(Scene& scene, std::string name, Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    std::string tag;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Takes ownership of a component built elsewhere (templates, clones).
    Component& attach(std::unique_ptr<Component> c);

    // Component lookups (defined in Component.h, which every user of them includes).
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // This object, then its subtree depth first; inactive objects only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false);
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false);
    template <class T> T* getComponentInParent();
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Sends a named operation with one argument to every component of this object that has it.
    // Returns whether any component took it.
    bool sendMessage(std::string_view operation, const struct Value& arg);
    bool sendMessage(std::string_view operation);

    // Kept across scene loads (moved to the persistent scene with its subtree).
    void dontDestroyOnLoad();

private:
    friend class Scene;
    friend class Transform;
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive);
    // Recomputes the cached activity of this subtree after its own flag or its parent changed,
    // delivering awake/onEnable or onDisable where it changed (not in a dormant scene).
    void refreshActive();
    // Delivers awake/onEnable to every active object of a subtree whose activity was settled
    // while dormant (instantiation).
    void deliverActivation();
    static void activate(Component& c);   ///< awake once, then onEnable if enabled

    Scene* scene_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;   ///< activeSelf of this object and every ancestor
    bool destroyPending_ = false;
    size_t slot_ = 0;   ///< index in the owning scene's object list
    unsigned char idleSteps_ = 0;   ///< steps none of the components has (see Component)
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
