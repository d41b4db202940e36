/*
 * Keeps a tree of objects whose ownership, parent links and active flags have to change together.
 * Each node caches whether it and its ancestors are active, and `refreshActive` pushes that down
 * after a flag or parent changes; world positions are summed up the parent chain instead. Inside a
 * world, structural changes are reported once the links are consistent again, and awakening
 * follows the report. Detached trees skip both.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/World.h"

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// `children_` is declared after `components_`, so the subtree is destroyed before this object's
// own components.
GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (world_) {
        world_->activityChanged();
        // Under an inactive parent only the object's own flag changes; it stays inactive in the
        // hierarchy, so nothing is awoken.
        if (activeInHierarchy_) {
            world_->activated(*this);
            world_->awakeTree(*this);
        }
    }
}

void GameObject::refreshActive(bool parentActive) {
    const bool active = parentActive && activeSelf_;
    // Only the first change in a phase saves the old state. Going active, inactive, active within
    // one phase stores true once, and the second change finds the serial already matching. This
    // has to come before the flag is overwritten below.
    if (active != activeInHierarchy_ && world_ && activitySerial_ != world_->phaseSerial_) {
        activitySerial_ = world_->phaseSerial_;
        activeAtPhaseStart_ = activeInHierarchy_;
    }
    activeInHierarchy_ = active;
    for (auto& ch : children_) ch->refreshActive(activeInHierarchy_);
}

void GameObject::setWorld(World* world) {
    world_ = world;
    for (auto& ch : children_) ch->setWorld(world);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::find(std::string_view name) const {
    for (const auto& ch : children_)
        if (ch->name_ == name) return ch.get();
    return nullptr;
}

// "a/b" takes "a" and leaves "b", then takes "b" and leaves nothing. An empty path gives this
// object. With duplicate names the first match is followed without backtracking, so "a/b" fails if
// only a second "a" holds "b".
GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        at = at->find(part);
        if (!at) return nullptr;
    }
    return const_cast<GameObject*>(at);
}

int GameObject::siblingIndex() const {
    if (!parent_ && !world_) return -1;
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    const int from = siblingIndex();
    if (from < 0) return;
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (to == from) return;
    const auto at = list.begin();
    // Rotation shifts the siblings in between by one and keeps their order. In [A,B,C,D], moving 0
    // to 2 gives [B,C,A,D], and moving 3 to 1 gives [A,D,B,C].
    if (to > from)
        std::rotate(at + from, at + from + 1, at + to + 1);
    else
        std::rotate(at + to, at + from, at + from + 1);
    if (world_) world_->treeChanged();
}

GameObject& GameObject::createChild(std::string name) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *owned;
    ref.parent_ = this;
    ref.world_ = world_;
    ref.activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(owned));
    if (world_) world_->treeChanged();
    return ref;
}

bool GameObject::isSelfOrAncestorOf(const GameObject* other) const {
    for (; other; other = other->parent_)
        if (other == this) return true;
    return false;
}

// Needs a parent or a world, and the object must be in that list, since the search result is used
// unchecked. `world_` is left as it was.
std::unique_ptr<GameObject> GameObject::release() {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

bool GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return true;
    if (!parent_ && !world_) {
        Log::error("GameObject::setParent: " + name_ + " is a detached root and has no owner to move from");
        return false;
    }
    if (newParent && isSelfOrAncestorOf(newParent)) {
        Log::error("GameObject::setParent: " + name_ + " cannot go under itself or its own child");
        return false;
    }
    // A detached child may move under another detached object, as both worlds are null, but it
    // cannot become a root because no world would own it.
    if (newParent ? newParent->world_ != world_ : world_ == nullptr) {
        Log::error("GameObject::setParent: " + name_ + " cannot move to another world");
        return false;
    }
    // Read before the parent link changes. An object at local 2 under a parent at 10 stands at 12;
    // moved under a parent at 5, it gets local 7.
    const glm::vec3 worldPos = position();
    auto self = release();
    parent_ = newParent;
    (newParent ? newParent->children_ : world_->roots_).push_back(std::move(self));
    if (keepWorldPosition) setPosition(worldPos);
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
    if (world_) {
        world_->treeChanged();
        world_->awakeTree(*this);
    }
    return true;
}

glm::vec3 GameObject::position() const {
    glm::vec3 p = localPosition_;
    for (const GameObject* at = parent_; at; at = at->parent_) p += at->localPosition_;
    return p;
}

void GameObject::setPosition(const glm::vec3& worldPosition) {
    localPosition_ = parent_ ? worldPosition - parent_->position() : worldPosition;
}

Component* GameObject::componentAt(int index) const {
    if (index < 0 || index >= componentCount()) return nullptr;
    return components_[static_cast<std::size_t>(index)].get();
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
    // The owner is set and the component stored before the world awakens it, so it can already
    // reach its object then.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (world_) {
        world_->treeChanged();
        world_->awakeComponent(ref);
    }
}

std::unique_ptr<GameObject> GameObject::cloneTree() const {
    auto copy = std::make_unique<GameObject>(name_);
    copy->activeSelf_ = activeSelf_;
    copy->activeInHierarchy_ = activeSelf_;
    copy->localPosition_ = localPosition_;
    copy->components_.reserve(components_.size());
    for (const auto& c : components_) {
        auto cc = c->clone();
        cc->owner_ = copy.get();
        copy->components_.push_back(std::move(cc));
    }
    copy->children_.reserve(children_.size());
    for (const auto& ch : children_) {
        auto cc = ch->cloneTree();
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    // Each cloned child was refreshed as if it were a root. This pass corrects that from the top:
    // an active child of an inactive object ends up inactive in the hierarchy.
    copy->refreshActive(true);
    return copy;
}
