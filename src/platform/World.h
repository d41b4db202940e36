#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

class Component;

// The scene: owns the root objects and runs the component hooks for the GameLoop.
//
// Lifecycle: objects built before start() are awoken by start(), in tree order (roots in order, each
// object before its children, components in the order added). Once running, an object is awoken as soon as
// it exists and is active: create + addComponent, instantiate, activation, moving under an active parent.
// Hooks may create, instantiate, reparent and destroy freely; the per-frame walks use flat lists of
// components in tree order, brought up to date between phases, so nothing is walked while it grows and
// steady-state frames allocate nothing. They hold the components of active objects and of objects
// switched off since they were listed: switching an object off leaves the lists as they are, switching
// one on (or an instantiated copy) puts what of it is not listed yet in its place, and a destroyed object
// is taken out, all without a walk of the whole tree; other changes (new objects by name, new components
// on objects already there, reparenting, reordering) rebuild the lists from the tree. A phase runs the
// components whose objects were active when it began and still are at their turn.
//
// Destruction is deferred: destroy() marks the object and it is removed at the end of the frame in which
// its delay (in game seconds) runs out, its components' onDestroy called first (children too, tree order).
// Until then the object stays in place and keeps its hooks.
class World {
  public:
    World();
    ~World();  // Deletes everything without hooks.
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new object, last among the roots or the children of `parent`.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // An object outside every world, for templates: never updated, copied with instantiate().
    static std::unique_ptr<GameObject> makeDetached(std::string name);
    // Deep copy of `templ` (its components cloned, its children, its active flags) as the last child of
    // `parent` (null: a root), placed at `worldPosition`. Awoken at once if the world is running.
    GameObject& instantiate(const GameObject& templ, GameObject* parent, const glm::vec3& worldPosition);
    // As above, keeping the template's local position.
    GameObject& instantiate(const GameObject& templ, GameObject* parent = nullptr);
    // Removes `obj` and its children at the end of the frame in which `delaySeconds` of game time have
    // passed. Asking again keeps the earlier time; asking for an object of another world is logged.
    void destroy(GameObject& obj, float delaySeconds = 0);

    // The first root named `name`, or null.
    GameObject* find(std::string_view name) const;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* root(int index) const;

    // Runs every creation step of the objects built so far; the GameLoop calls it on its first frame.
    void start();
    bool running() const { return running_; }

  private:
    friend class GameObject;
    friend class GameLoop;

    struct PendingDestroy {
        GameObject* obj;
        double due;
    };

    void treeChanged() {
        dirty_ = true;
        startsStale_ = true;
        added_.clear();
    }
    void activityChanged() { startsStale_ = true; }
    // An object came to life: what of it is not listed yet goes in at the next phase.
    void activated(GameObject& obj) {
        if (!dirty_) added_.push_back(&obj);
    }
    void awakeComponent(Component& c);
    void awakeTree(GameObject& obj);
    void rebuildIfDirty();
    void collect(GameObject& obj);
    // Incremental upkeep of the lists: the components of a subtree's active objects not yet listed go in
    // before the listed ones that follow them in tree order; false when the order keys leave no room.
    bool insertSubtree(GameObject& root);
    const Component* firstListedAfter(const GameObject& obj) const;
    static const Component* firstListedIn(const GameObject& obj);
    static bool keyBefore(const Component* a, unsigned long long key);
    static void gatherLive(GameObject& obj, std::vector<Component*>& out);
    bool insertRun(Component* const* run, std::size_t count, const Component* next);
    void unlistSubtree(GameObject& obj);
    void insertOrdered(std::vector<Component*>& list, Component* c);
    static void eraseOrdered(std::vector<Component*>& list, Component* c);

    // Called by the GameLoop, in this order within a frame. `now` is the game time of the frame.
    void setNow(double now) { now_ = now; }
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void runDestructions();

    template <void (Component::*Hook)()>
    void runPhase(std::vector<Component*> World::*list);

    void destroyNow(GameObject& obj);
    void markDestroying(GameObject& obj);
    void callOnDestroy(GameObject& obj);
    void forgetPending(GameObject& obj);
    void dropUnstarted(Component& c);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> flat_;
    // The components of flat_ that have each per-step hook, in the same order.
    std::vector<Component*> fixed_, updates_, lates_;
    // Roots of subtrees instantiated since the lists were last brought up to date, oldest first.
    std::vector<GameObject*> added_;
    std::vector<Component*> fresh_;  // scratch of insertSubtree
    // Counts the step phases; an object's activity change is stamped with the phase it happened in.
    unsigned long long phaseSerial_ = 0;
    std::vector<PendingDestroy> pending_;
    double now_ = 0;
    // Awoken components not yet started (in no particular order), and the ones of them a start pass
    // takes, in flat_'s order.
    std::vector<Component*> unstarted_, startBatch_;
    // Of unstarted_ at its last full look: the disabled components on active objects. startsStale_: the
    // tree or unstarted_ changed since, so the next pass looks at all of unstarted_.
    std::vector<Component*> disabledWaiting_;
    bool startsStale_ = true;
    bool dirty_ = true;
    bool running_ = false;
};
