// A scene owns its game objects and drives their components' lifecycle.
// SceneManager holds the registered scenes (by number), the active one and the persistent
// scene of objects kept across loads, and runs the delayed calls.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name, int index = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int index() const { return index_; }

    // A dormant scene holds objects without running any lifecycle (loaded templates).
    bool dormant() const { return dormant_; }
    void setDormant(bool d) {
        dormant_ = d;
        startable_ = true;
    }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Deep copy of `source` (and its subtree) into this scene. References between objects and
    // components inside the copied subtree are pointed at their copies.
    GameObject& instantiate(const GameObject& source, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

    // Destroyed (with its subtree) at the end of the frame; Refs stay valid until then and
    // read empty afterwards.
    void destroy(GameObject& go);
    void destroy(Component& c);
    // Destroyed now.
    void destroyImmediate(GameObject& go);
    void destroyImmediate(Component& c);

    // Objects in creation order (roots and children alike); nullptrs are slots freed this frame.
    std::vector<GameObject*> objects() const;
    std::vector<GameObject*> rootObjects() const;
    GameObject* find(std::string_view name) const;      ///< first active object with that name
    // "root/child/grandchild" from a root object.
    GameObject* findPath(std::string_view path) const;
    size_t objectCount() const;

    // Lifecycle passes, called by the application loop.
    void runFixedUpdate();
    void runLateFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void endOfFrame();          ///< deferred destruction

    // Moves an object (root of its subtree) from this scene to another.
    void moveTo(GameObject& root, Scene& target);

private:
    friend class GameObject;
    friend class Component;
    void adopt(std::unique_ptr<GameObject> go);
    void startPending();
    void destroyTree(GameObject& go);
    // One per-frame or per-step hook of every running component, in object order.
    void runStep(unsigned char step, void (Component::*hook)());
    // An object became active: the step lists take it again, and a pass under way that has
    // not reached it yet visits it, as it would have had it never been left out.
    void woke(const GameObject& go);
    // A component of `go` has work in steps it had none in: the object runs them again.
    void resumeSteps(GameObject& go) {
        go.idleSteps_ = 0;
        woke(go);
    }
    void compact();

    std::string name_;
    int index_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<Ref<Component>> pendingStart_;   ///< attached, not yet started, in attach order
    // Something happened that may let a waiting component start (an attach, an enable, an
    // activation, the scene waking): until then the waiting ones are not looked at again.
    bool startable_ = true;
    // Per step (update, fixed update, late update): slots of the active objects not idle in
    // it, in object order, so that a step skips the many objects with nothing to do (idle,
    // with only idle or disabled components, or inactive, like hidden interface panels)
    // without visiting them. A bit of `awakeStale_`
    // set: that list is rebuilt before the step runs.
    std::vector<size_t> awake_[4];
    unsigned char awakeStale_ = 0xff;
    // The pass under way: its step (0: none), its list, the position in it and how many
    // objects there were when it began (objects created during it wait for the next one).
    unsigned char passStep_ = 0;
    std::vector<size_t>* passList_ = nullptr;
    size_t passPos_ = 0;
    size_t passEnd_ = 0;
    bool dirty_ = false;
    bool dormant_ = false;
};

// Delayed calls of named operations, on scaled game time, checked once per physics step (so a
// delay counts whole steps whatever the frame rate).
class Invoker {
public:
    void add(Component& c, std::string op, float delay, float repeat);
    void cancel(const Component& c);
    void cancel(const Component& c, std::string_view op);
    bool pending(const Component& c) const;
    bool pending(const Component& c, std::string_view op) const;
    void run(double now);   ///< calls everything due at `now`, earliest first
    void shift(double by);  ///< moves every pending call by `by` seconds (the clock restarted)
    void clear() { calls_.clear(); }

private:
    struct Call {
        Ref<Component> target;
        std::string op;
        double due;
        float repeat;   ///< <= 0: once
        long seq;
    };
    // Latest first, so that the next one due is at the back: a step with nothing due looks
    // at one call, however many wait (a flight queues a message hide per step of air).
    std::vector<Call> calls_;
    long seq_ = 0;
    void insert(Call c);
    static bool later(const Call& a, const Call& b);
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager& instance();

    void registerScene(int index, std::string name, Builder build);
    bool hasScene(int index) const { return builders_.count(index) != 0; }
    // Loads at the end of the current frame (or now, when called outside a frame).
    void loadScene(int index);
    void loadSceneNow(int index);
    int pendingLoad() const { return pendingLoad_; }

    Scene& active();
    Scene& persistent() { return *persistent_; }
    int activeIndex() const { return active_ ? active_->index() : -1; }
    Invoker& invoker() { return invoker_; }

    // Every live scene that takes part in the frame: the active one, then the persistent one.
    std::vector<Scene*> liveScenes();

    void fixedUpdate();
    // After a step's physics: the per-step late hooks, then the delayed calls due by then.
    void lateFixedUpdate();
    void update();
    void lateUpdate();
    void endOfFrame();   ///< destruction, then a requested scene load

    // Destroys every scene's objects (at exit, before the services they use close).
    void unloadAll();
    // unloadAll, and drops every registration (tests).
    void resetForTests();

    // Called after a scene is loaded, with the new scene (engine services reset per scene).
    std::vector<std::function<void(Scene&)>> onSceneLoaded;

private:
    SceneManager();
    std::map<int, std::pair<std::string, Builder>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Invoker invoker_;
    int pendingLoad_ = -1;
    bool inFrame_ = false;
};

// Shorthands for game code.
inline Scene& activeScene() { return SceneManager::instance().active(); }
void destroy(GameObject& go);
void destroy(Component& c);
void destroyImmediate(GameObject& go);
GameObject& instantiate(const GameObject& source, Transform* parent = nullptr);
GameObject& instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation);
// Sends to a named object of the live scenes (the host callbacks' delivery).
bool sendMessage(std::string_view objectName, std::string_view operation, const Value& arg = {});

}  // namespace eng
