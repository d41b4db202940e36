#pragma once
#include <memory>
#include <type_traits>

class GameObject;

// A behaviour attached to a world object. The world calls its hooks:
//   awake()        creation step: once, when the object is first active in a running world (objects built
//                  before the world starts are awoken by World::start, in tree order). Runs even while the
//                  component is disabled, so a component can bind its references early.
//   start()        first-frame step: once, after every awake of that frame and before the component's first
//                  fixedUpdate / update / lateUpdate.
//   fixedUpdate()  every fixed step of Time::fixedDeltaTime() seconds.
//   update()       every frame.
//   lateUpdate()   every frame, after all updates.
//   onDestroy()    when the object is removed from the world (only if awake ran).
// Apart from awake and onDestroy, hooks run only while `enabled` is true and the object is active in
// the hierarchy.
//
// Templates are copied with clone(); derive from ComponentBase<YourType> to get it from the copy
// constructor. YourType must be the concrete class: the world calls only the per-step hooks that class
// (or a class between it and Component) overrides, so a class derived from it again would not be seen. A copy
// keeps plain fields; references to other objects should be found again at awake.
class Component {
  public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    virtual std::unique_ptr<Component> clone() const = 0;

    virtual void awake() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    bool enabled = true;

  protected:
    Component() = default;
    // Copies only what a template carries: the enabled flag. Owner and lifecycle state start fresh.
    Component(const Component& other) : enabled(other.enabled) {}

    // Which per-step hooks the concrete class has: the world calls only those, so the many components
    // that only hold data (labels, images, colliders) cost nothing per frame.
    enum : unsigned { kFixedHook = 1u, kUpdateHook = 2u, kLateHook = 4u, kAllHooks = 7u };
    unsigned hooks_ = kAllHooks;

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    // Kept by the world: the place in its list of components still to start (-1 when not there), whether
    // its per-step lists hold this component, and its order key there (rising in tree order).
    int startSlot_ = -1;
    bool inLists_ = false;
    unsigned long long orderKey_ = 0;
};

// Gives a component its clone() from its own copy constructor.
template <class D>
class ComponentBase : public Component {
  public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<D>(static_cast<const D&>(*this));
    }

  protected:
    ComponentBase() { hooks_ = ownHooks(); }
    ComponentBase(const ComponentBase& other) : Component(other) { hooks_ = ownHooks(); }

  private:
    // A hook that D (or a class between) does not override still has the type of Component's own.
    static unsigned ownHooks() {
        using Base = void (Component::*)();
        return (std::is_same_v<decltype(&D::fixedUpdate), Base> ? 0u : kFixedHook) |
               (std::is_same_v<decltype(&D::update), Base> ? 0u : kUpdateHook) |
               (std::is_same_v<decltype(&D::lateUpdate), Base> ? 0u : kLateHook);
    }
};
