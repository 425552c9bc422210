/*
 * Runs the life of scenes: owning objects, copying and destroying trees, calling component steps,
 * timed calls and loading. An object lives in a slot of objects_; destroying or moving it leaves
 * the slot empty, so indices hold until compact closes the gaps in endOfFrame. The steps walk
 * cached lists of slots, marked stale in awakeStale_ when activity, components or slots change.
 * SceneManager takes the active scene and then the persistent one through each step, and the frame
 * must finish with endOfFrame, where queued destruction and a deferred load happen.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Time.h"

namespace eng {

Scene::Scene(std::string name, int index) : name_(std::move(name)), index_(index) {}

Scene::~Scene() {
    for (GameObject* root : rootObjects()) destroyTree(*root);
    objects_.clear();
}

void Scene::adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    // Must match the position in objects_, since destroyTree, moveTo and woke find the object's
    // place by it.
    go->slot_ = objects_.size();
    objects_.push_back(std::move(go));
    awakeStale_ = 0xff;
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    adopt(std::move(owned));
    if (parent) go.transform().setParent(parent, false);
    return go;
}

GameObject& Scene::instantiate(const GameObject& source, Transform* parent) {
    std::unordered_map<const Object*, Object*> copies;
    RefFixup fixup;
    RefFixup* outer = RefFixup::active;
    RefFixup::active = &fixup;

    // Copy the tree without lifecycle, so every reference is pointed into the copy before any
    // component's awake sees it.
    bool wasDormant = dormant_;
    dormant_ = true;
    struct Copier {
        Scene& scene;
        std::unordered_map<const Object*, Object*>& copies;
        GameObject& copy(const GameObject& src, Transform* parent) {
            GameObject& go = scene.createObject(src.name(), nullptr);
            go.layer_ = src.layer_;
            go.tag = src.tag;
            go.activeSelf_ = src.activeSelf_;
            const Transform& st = src.transform();
            Transform& t = go.transform();
            if (parent) t.setParent(parent, false);
            go.refreshActive();  // dormant: settles the cached activity, no callbacks
            t.setLocalPosition(st.localPosition());
            t.setLocalRotation(st.localRotation());
            t.setLocalScale(st.localScale());
            copies[&src] = &go;
            copies[&st] = &t;
            for (auto& c : src.components()) {
                if (!c || c->isDestroyed()) continue;
                std::unique_ptr<Component> cc = c->clone();
                copies[c.get()] = cc.get();
                go.attach(std::move(cc));
            }
            for (Transform* ch : st.children()) copy(ch->gameObject(), &t);
            return go;
        }
    };
    GameObject& root = Copier{*this, copies}.copy(source, nullptr);
    RefFixup::active = outer;
    // A noted Ref still shares the control block of the source's target. If a component refers to
    // child B and both were copied, the map leads from B to its copy and the Ref takes that copy's
    // block. A target outside the tree is not in the map, so that Ref stays as it is.
    for (std::shared_ptr<RefControl>* ref : fixup.refs) {
        if (!*ref || !(*ref)->target) continue;
        auto it = copies.find((*ref)->target);
        if (it != copies.end()) *ref = it->second->refControl();
    }
    // Put back to the earlier value and not to false, so that inside a dormant scene the callbacks
    // are left to whoever made it dormant.
    dormant_ = wasDormant;
    if (parent) root.transform().setParent(parent, false);
    // Deliver awake/onEnable to the copied tree as if it had just been activated.
    if (!dormant_) root.deliverActivation();
    return root;
}

GameObject& Scene::instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    // Pose first so that awake (physics registration) sees it.
    bool wasDormant = dormant_;
    dormant_ = true;
    GameObject& go = instantiate(source, parent);
    dormant_ = wasDormant;
    go.transform().setPosition(position);
    go.transform().setRotation(rotation);
    if (!dormant_) go.deliverActivation();
    return go;
}

// Only queues the object, which keeps running until endOfFrame; a repeated request is dropped.
void Scene::destroy(GameObject& go) {
    if (go.destroyPending_ || go.isDestroyed()) return;
    go.destroyPending_ = true;
    pendingDestroy_.emplace_back(&go);
}

void Scene::destroy(Component& c) { pendingComponentDestroy_.emplace_back(&c); }

void Scene::destroyImmediate(GameObject& go) {
    if (go.isDestroyed()) return;
    destroyTree(go);
}

void Scene::destroyImmediate(Component& c) {
    if (c.isDestroyed()) return;
    GameObject& go = c.gameObject();
    // onDisable answers only an onEnable that was delivered, and onDestroy only an awake, so a
    // component that was never active gets neither.
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    if (c.awoken_) c.onDestroy();
    // Erasing the entry here would shift later components under loops that walk components_ by
    // index.
    for (auto& slot : go.components_)
        if (slot.get() == &c) slot.reset();  // the list is compacted at the end of the frame
    dirty_ = true;
}

void Scene::destroyTree(GameObject& go) {
    if (go.isDestroyed()) return;
    // Children first, so that a parent's onDestroy still finds nothing half-gone above it.
    auto children = go.transform().children();
    for (Transform* ch : children) destroyTree(ch->gameObject());
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (!c || c->isDestroyed()) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
    }
    go.transform().detachFromParent();
    // Children still here, such as ones attached by a callback above, would otherwise point to a
    // parent about to be freed.
    for (Transform* ch : go.transform().children()) ch->parent_ = nullptr;
    // The object may have moved since it was queued here, so its slot is looked up in the scene
    // that owns it now.
    Scene& owner = *go.scene_;
    size_t slot = go.slot_;
    if (slot < owner.objects_.size() && owner.objects_[slot].get() == &go) {
        owner.objects_[slot].reset();
        owner.dirty_ = true;
    }
}

void Scene::compact() {
    if (!dirty_) return;
    dirty_ = false;
    // The cached lists hold slot numbers, which the erase below shifts: with slot 1 empty, the
    // object in slot 2 moves to 1.
    awakeStale_ = 0xff;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return !g; });
    for (size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->slot_ = i;
        std::erase_if(objects_[i]->components_, [](const std::unique_ptr<Component>& c) { return !c; });
    }
}

void Scene::endOfFrame() {
    // Destruction requested while destroying (onDestroy) is handled in the same pass.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Taken out first, so that requests made by callbacks land in the emptied queue and the
        // loop comes round for them.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& c : comps)
            if (c) destroyImmediate(*c);
        auto gos = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& g : gos)
            if (g) destroyTree(*g);
    }
    compact();
}

// Only ownership passes to the target; the objects keep their addresses, so Refs to them stay
// valid.
void Scene::moveTo(GameObject& root, Scene& target) {
    if (&target == this) return;
    root.transform().setParent(nullptr, true);
    std::vector<GameObject*> subtree;
    struct Collect {
        static void run(GameObject& g, std::vector<GameObject*>& out) {
            out.push_back(&g);
            for (Transform* c : g.transform().children()) run(c->gameObject(), out);
        }
    };
    Collect::run(root, subtree);
    for (GameObject* g : subtree) {
        // Components not yet started are queued again in the target, because startPending of the
        // scene they leave will drop them.
        for (auto& c : g->components_)
            if (c && !c->started_) target.pendingStart_.emplace_back(c.get());
        // Has to come before adopt, which overwrites slot_.
        std::unique_ptr<GameObject> owned = std::move(objects_[g->slot_]);
        dirty_ = true;
        target.adopt(std::move(owned));
    }
    target.startable_ = true;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& g : objects_)
        if (g) out.push_back(g.get());
    return out;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (g && !g->transform().parent()) out.push_back(g.get());
    return out;
}

size_t Scene::objectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](auto& g) { return g != nullptr; }));
}

GameObject* Scene::find(std::string_view name) const {
    for (auto& g : objects_)
        if (g && g->name() == name && g->activeInHierarchy()) return g.get();
    return nullptr;
}

GameObject* Scene::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // A/B/C looks for a root named A and asks its transform for B/C; if that finds nothing, the
    // next root named A is tried. A root's activity is not checked here, unlike in find.
    for (auto& g : objects_) {
        if (!g || g->transform().parent() || g->name() != first) continue;
        if (slash == std::string_view::npos) return g.get();
        if (Transform* t = g->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::startPending() {
    if (dormant_ || pendingStart_.empty() || !startable_) return;
    // Cleared before the loop, so that a start which attaches or activates something sets it
    // again. While nothing sets it, components waiting on inactive objects are not looked through
    // at each step.
    startable_ = false;
    // Components wait here from attach until they first run enabled on an active object.
    // Starting one may attach more; those are appended and handled in the same pass.
    std::vector<Ref<Component>> waiting;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_) continue;
        if (&c->gameObject().scene() != this) continue;  // moved: moveTo handed it over
        if (!c->enabled_ || !c->gameObject().activeInHierarchy()) {
            waiting.push_back(pendingStart_[i]);
            continue;
        }
        // Set before start runs, so that if start moves its object to another scene, moveTo does
        // not queue the component there again.
        c->started_ = true;
        c->start();
    }
    pendingStart_ = std::move(waiting);
}

// Runs one hook on the started, enabled components of active objects. An object leaves the step's
// list when it is inactive or none of its components needs the step, and the list is rebuilt only
// when its bit in awakeStale_ is set.
void Scene::runStep(unsigned char step, void (Component::*hook)()) {
    std::vector<size_t>& awake = awake_[step == Component::kIdleUpdate        ? 0
                                        : step == Component::kIdleFixedUpdate ? 1
                                        : step == Component::kIdleLateUpdate  ? 2
                                                                              : 3];
    if (awakeStale_ & step) {
        awake.clear();
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i] && objects_[i]->activeInHierarchy_ && !(objects_[i]->idleSteps_ & step)) awake.push_back(i);
        // Cleared before the hooks run, so that changes they make can mark the list stale again.
        awakeStale_ &= static_cast<unsigned char>(~step);
    }
    // Objects created during the pass wait for the next frame (after their start): the list
    // was made before it.
    struct Pass {
        // Keeps the state of a pass already under way in this scene and puts it back at the end,
        // so woke works on the inner pass only while that lasts.
        Scene& s;
        unsigned char step;
        std::vector<size_t>* list;
        size_t pos, end;
        Pass(Scene& scene, unsigned char st, std::vector<size_t>& l)
            : s(scene), step(s.passStep_), list(s.passList_), pos(s.passPos_), end(s.passEnd_) {
            s.passStep_ = st;
            s.passList_ = &l;
            s.passPos_ = 0;
            s.passEnd_ = s.objects_.size();
        }
        ~Pass() {
            s.passStep_ = step;
            s.passList_ = list;
            s.passPos_ = pos;
            s.passEnd_ = end;
        }
    } pass(*this, step, awake);
    bool leave = false;   // someone idle or inactive: the list is rebuilt before the next pass
    // The size is read anew each round because woke may insert entries ahead of k.
    for (size_t k = 0; k < awake.size(); ++k) {
        passPos_ = k;
        size_t i = awake[k];
        GameObject* go = objects_[i].get();
        if (!go || (go->idleSteps_ & step) || !go->activeInHierarchy()) {
            leave = true;
            continue;
        }
        auto& comps = go->components();
        size_t m = comps.size();
        bool allIdle = true;
        for (size_t j = 0; j < m && objects_[i]; ++j) {
            Component* c = comps[j].get();
            // Asleep in this step or switched off: nothing to run, and no say in the object's sleep.
            if (!c || (c->idleSteps_ & step) || !c->enabled_) continue;
            if (c->isDestroyed()) continue;
            // An enabled component that has not started skips the hook but still keeps the object
            // awake.
            if (c->started_) {
                (c->*hook)();
                if (!objects_[i]) break;   // destroyed at once by its own step
                // The hook destroyed its own component, so c may no longer be read.
                if (comps[j].get() != c) continue;
            }
            allIdle = allIdle && ((c->idleSteps_ & step) || !c->enabled_);
        }
        // Skipped from now on, until a component is added.
        if (allIdle && objects_[i] && comps.size() == m) {
            // Not reached when a hook attached a component: the new one has not been asked yet,
            // and attach has just cleared these bits.
            go->idleSteps_ |= step;
            leave = true;
        }
    }
    if (leave) awakeStale_ |= step;
}

// Lets an object activated in the middle of a pass still run in it when its slot lies ahead. With
// the list 1, 4, 9 and the pass at 4, slot 6 goes in before 9, while slot 2 waits for the next
// pass. Slots from passEnd_ up belong to objects added during the pass and wait as well.
void Scene::woke(const GameObject& go) {
    awakeStale_ = 0xff;
    if (!passStep_ || (go.idleSteps_ & passStep_) || go.slot_ >= passEnd_) return;
    std::vector<size_t>& list = *passList_;
    if (passPos_ >= list.size() || go.slot_ <= list[passPos_]) return;   // the pass is past it
    auto at = std::lower_bound(list.begin() + static_cast<std::ptrdiff_t>(passPos_) + 1, list.end(), go.slot_);
    if (at == list.end() || *at != go.slot_) list.insert(at, go.slot_);
}

void Scene::runFixedUpdate() {
    if (dormant_) return;
    startPending();
    runStep(Component::kIdleFixedUpdate, &Component::fixedUpdate);
}

void Scene::runLateFixedUpdate() {
    if (dormant_) return;
    runStep(Component::kIdleLateFixedUpdate, &Component::lateFixedUpdate);
}

void Scene::runUpdate() {
    if (dormant_) return;
    startPending();
    runStep(Component::kIdleUpdate, &Component::update);
}

void Scene::runLateUpdate() {
    if (dormant_) return;
    runStep(Component::kIdleLateUpdate, &Component::lateUpdate);
}

// ---- Invoker ----

bool Invoker::later(const Call& a, const Call& b) { return a.due > b.due || (a.due == b.due && a.seq > b.seq); }

// Keeps calls_ sorted with the next call at the back, where run takes it off. Of two calls due at
// 2.0, the one with the lower seq lies nearer the back and runs first.
void Invoker::insert(Call c) { calls_.insert(std::upper_bound(calls_.begin(), calls_.end(), c, later), std::move(c)); }

void Invoker::add(Component& c, std::string op, float delay, float repeat) {
    insert(Call{Ref<Component>(&c), std::move(op), Time::time + std::max(0.f, delay), repeat, seq_++});
}

void Invoker::cancel(const Component& c) {
    // Also clears out calls whose target is gone, whichever component is being cancelled.
    std::erase_if(calls_, [&](const Call& k) { return k.target.get() == &c || !k.target; });
}

void Invoker::cancel(const Component& c, std::string_view op) {
    std::erase_if(calls_, [&](const Call& k) { return (k.target.get() == &c && k.op == op) || !k.target; });
}

bool Invoker::pending(const Component& c) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& k) { return k.target.get() == &c; });
}

bool Invoker::pending(const Component& c, std::string_view op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& k) { return k.target.get() == &c && k.op == op; });
}

void Invoker::shift(double by) {
    // With by at -10, a call due at 12.5 becomes due at 2.5, so at a clock set back from 10 to 0
    // it has the same delay left.
    for (Call& c : calls_) c.due += by;
    std::stable_sort(calls_.begin(), calls_.end(), later);   // sums may tie where the dues did not
}

void Invoker::run(double now) {
    for (;;) {
        while (!calls_.empty() && !calls_.back().target) calls_.pop_back();
        if (calls_.empty() || calls_.back().due > now) return;
        Call call = std::move(calls_.back());
        calls_.pop_back();
        if (call.repeat > 0.f) {
            // Queued again before it runs, so that the operation can cancel its own repetition.
            // The next time counts from the old due time and not from now: due at 1.0 with repeat
            // 0.5, a run at 2.1 makes the calls for 1.0, 1.5 and 2.0.
            Call again = call;
            again.due += call.repeat;
            again.seq = seq_++;
            insert(std::move(again));
        }
        if (Component* c = call.target.get()) c->call(call.op);
    }
}

// ---- SceneManager ----

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager& SceneManager::instance() {
    static SceneManager m;
    return m;
}

void SceneManager::registerScene(int index, std::string name, Builder build) {
    builders_[index] = {std::move(name), std::move(build)};
}

Scene& SceneManager::active() {
    // Makes an empty scene when none is loaded, so the caller always gets one.
    if (!active_) active_ = std::make_unique<Scene>("Untitled", -1);
    return *active_;
}

void SceneManager::loadScene(int index) {
    // Inside a frame the load waits for endOfFrame, since loading at once would free the scene
    // whose hooks are running. A later request replaces an earlier one.
    if (inFrame_)
        pendingLoad_ = index;
    else
        loadSceneNow(index);
}

void SceneManager::loadSceneNow(int index) {
    auto it = builders_.find(index);
    if (it == builders_.end()) return;
    pendingLoad_ = -1;
    active_.reset();  // runs onDisable/onDestroy of everything not kept
    // The new scene's game time starts at zero on a step boundary.
    invoker_.shift(-Time::time);
    // Has to follow the shift, which needs the old time to keep the remaining delays of calls on
    // surviving components.
    Time::time = 0.0;
    Time::fixedTime = 0.0;
    ++Time::clockEpoch;
    active_ = std::make_unique<Scene>(it->second.first, index);
    // These hooks see the scene while it is still empty; the builder fills it after them.
    for (auto& hook : onSceneLoaded) hook(*active_);
    it->second.second(*active_);
}

std::vector<Scene*> SceneManager::liveScenes() { return {&active(), persistent_.get()}; }

void SceneManager::fixedUpdate() {
    inFrame_ = true;
    for (Scene* s : liveScenes()) s->runFixedUpdate();
}

void SceneManager::lateFixedUpdate() {
    inFrame_ = true;
    for (Scene* s : liveScenes()) s->runLateFixedUpdate();
    invoker_.run(Time::time);
}

void SceneManager::update() {
    inFrame_ = true;
    for (Scene* s : liveScenes()) s->runUpdate();
}

void SceneManager::lateUpdate() {
    for (Scene* s : liveScenes()) s->runLateUpdate();
}

void SceneManager::endOfFrame() {
    // inFrame_ is still set here, so a load asked for by an onDestroy is deferred too and picked
    // up below.
    for (Scene* s : liveScenes()) s->endOfFrame();
    inFrame_ = false;
    if (pendingLoad_ >= 0) loadSceneNow(pendingLoad_);
}

void SceneManager::unloadAll() {
    active_.reset();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    // Cleared last, which also drops calls added by callbacks during the teardown.
    invoker_.clear();
}

void SceneManager::resetForTests() {
    unloadAll();
    builders_.clear();
    invoker_.clear();
    onSceneLoaded.clear();
    pendingLoad_ = -1;
    inFrame_ = false;
}

// ---- shorthands ----

namespace {
Scene& sceneOf(GameObject& go) { return go.scene(); }
}  // namespace

void destroy(GameObject& go) { sceneOf(go).destroy(go); }
void destroy(Component& c) { sceneOf(c.gameObject()).destroy(c); }
void destroyImmediate(GameObject& go) { sceneOf(go).destroyImmediate(go); }
// The copy goes into the active scene, whichever scene holds the source.
GameObject& instantiate(const GameObject& source, Transform* parent) { return activeScene().instantiate(source, parent); }
GameObject& instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation) {
    return activeScene().instantiate(source, position, rotation);
}

bool sendMessage(std::string_view objectName, std::string_view operation, const Value& arg) {
    // The active scene is searched first. The first object found settles the result, even if none
    // of its components takes the operation.
    for (Scene* s : SceneManager::instance().liveScenes())
        if (GameObject* go = s->find(objectName)) return go->sendMessage(operation, arg);
    return false;
}

}  // namespace eng
