// Checked handles to destroyable engine objects (game objects and components).
// A scene owns its objects; everyone else holds a Ref, which reads as empty once the
// target is destroyed. This is how the game tells "when missing".
#pragma once
#include <memory>
#include <type_traits>
#include <vector>

namespace eng {

class Object;

// Shared between an object and every Ref to it; the object clears `target` when it dies.
struct RefControl {
    Object* target = nullptr;
};

// Base of everything a Ref can point to.
class Object {
public:
    Object() : control_(std::make_shared<RefControl>()) { control_->target = this; }
    Object(const Object&) : Object() {}             // a copy is a new object with its own handle
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { control_->target = nullptr; }

    const std::shared_ptr<RefControl>& refControl() const { return control_; }
    // True from destruction request until the object is gone; Refs already read empty.
    bool isDestroyed() const { return control_->target == nullptr; }

protected:
    void markDestroyed() { control_->target = nullptr; }

private:
    std::shared_ptr<RefControl> control_;
};

// While an instantiation copies a template, every Ref copied into the new objects is
// noted here, so that references inside the template can be pointed into the copy.
struct RefFixup {
    std::vector<std::shared_ptr<RefControl>*> refs;
    static RefFixup* active;

    void moved(std::shared_ptr<RefControl>* from, std::shared_ptr<RefControl>* to) noexcept {
        for (auto it = refs.rbegin(); it != refs.rend(); ++it)
            if (*it == from) {
                *it = to;
                return;
            }
    }
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* t) : control_(t ? t->refControl() : nullptr) {}
    Ref(T& t) : control_(t.refControl()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : control_(o.control()) {}
    Ref(const Ref& o) : control_(o.control_) {
        if (RefFixup::active) RefFixup::active->refs.push_back(&control_);
    }
    // A move is no copy out of a template: only a Ref already noted keeps its note, at its new
    // place. Without it a growing vector of Refs (the scene's start list during a level build)
    // would note every element again at each growth.
    Ref(Ref&& o) noexcept : control_(std::move(o.control_)) {
        if (RefFixup::active) RefFixup::active->moved(&o.control_, &control_);
    }
    Ref& operator=(const Ref& o) {
        control_ = o.control_;
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        control_ = std::move(o.control_);
        return *this;
    }
    ~Ref() {
        if (RefFixup::active) std::erase(RefFixup::active->refs, &control_);
    }

    T* get() const {
        // Only built from a T (or a Ref to a derived type), so the downcast is exact.
        return control_ && control_->target ? static_cast<T*>(control_->target) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { control_.reset(); }

    const std::shared_ptr<RefControl>& control() const { return control_; }

private:
    std::shared_ptr<RefControl> control_;
};

}  // namespace eng
