#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"

class World;

// A world object: a name, an active flag, a place in the tree (parent and ordered children), a position
// and its components. Parents own their children; the World owns the roots.
//
// Positions are translation only: the world position is the parent's world position plus the local one.
//
// An object made outside a world (World::makeDetached, or constructed directly) is detached: it and its
// children get no hooks. Detached objects serve as templates for World::instantiate.
class GameObject {
  public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // The world this object lives in, or null when it is detached.
    World* world() const { return world_; }
    // True once World::destroy has been asked for (the object stays until the end of its frame).
    bool destroyRequested() const { return destroyPending_ || destroying_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // --- tree ---
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // The child at `index` in child order, or null when out of range.
    GameObject* child(int index) const;
    // The first direct child named `name`, or null.
    GameObject* find(std::string_view name) const;
    // Walks direct children by name along "a/b/c"; empty segments are skipped; null when a step is missing.
    GameObject* findPath(std::string_view path) const;
    // Position among the parent's children (or the world's roots); -1 for a detached root.
    int siblingIndex() const;
    // Moves this object to `index` among its siblings (clamped to the list), keeping its parent, so a later
    // sibling is drawn over an earlier one. Nothing for a detached root.
    void setSiblingIndex(int index);
    // Whether `other` is this object or lies under it (false for null).
    bool isSelfOrAncestorOf(const GameObject* other) const;
    // Makes a new last child; it joins this object's world (awoken when the world runs).
    GameObject& createChild(std::string name);
    // Moves this object under `newParent` (null: a root of its world). Keeps the world position when
    // asked, otherwise the local one. Refuses (false, logged) a move under itself or its own
    // descendant, into another world, or of a detached root.
    bool setParent(GameObject* newParent, bool keepWorldPosition = true);

    // --- position ---
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    glm::vec3 position() const;
    void setPosition(const glm::vec3& worldPosition);

    // --- components ---
    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        attachComponent(std::move(owned));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }

    // This object first, then its descendants depth first in child order. Inactive objects are skipped
    // unless `includeInactive`.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* p = getComponent<T>()) return p;
        for (const auto& ch : children_)
            if (auto* p = ch->template getComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectComponents(out, includeInactive);
        return out;
    }

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* componentAt(int index) const;

  private:
    friend class World;

    template <class T>
    void collectComponents(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (const auto& ch : children_) ch->collectComponents(out, includeInactive);
    }

    void attachComponent(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    void setWorld(World* world);
    // Takes this object out of its parent's children (or its world's roots) and hands over ownership.
    std::unique_ptr<GameObject> release();
    // Deep copy of this object, its components (cloned) and children; the copy is detached.
    std::unique_ptr<GameObject> cloneTree() const;

    std::string name_;
    World* world_ = nullptr;
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;
    // Whether the object was active in the hierarchy when the world's current step phase began, valid
    // when activitySerial_ is that phase's number (else it is activeInHierarchy_: no change since).
    bool activeAtPhaseStart_ = false;
    unsigned long long activitySerial_ = 0;
    glm::vec3 localPosition_{0.0f};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};
