#include "platform/World.h"

#include <algorithm>
#include <limits>

#include "platform/Component.h"
#include "platform/Log.h"

namespace {
// Delays arrive as floats (0.1f is a hair above 0.1); a microsecond of slack keeps them on their frame.
constexpr double kDueSlack = 1e-6;
// Creation in a start step can chain; the passes stop here rather than loop on a runaway chain.
constexpr int kMaxStartPasses = 16;
// Order keys: a rebuild spaces them this far apart; an insertion takes keys this far apart right after
// the component before it, so many insertions at one place fit before a rebuild is needed.
constexpr unsigned long long kKeyGap = 1ull << 32;
constexpr unsigned long long kInsertStep = 1ull << 20;


bool live(const Component* c) {
    return c->enabled && c->gameObject().activeInHierarchy();
}
}  // namespace

World::World() = default;

World::~World() = default;

GameObject& World::create(std::string name, GameObject* parent) {
    if (parent) return parent->createChild(std::move(name));
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *owned;
    ref.world_ = this;
    roots_.push_back(std::move(owned));
    treeChanged();
    return ref;
}

std::unique_ptr<GameObject> World::makeDetached(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

GameObject& World::instantiate(const GameObject& templ, GameObject* parent) {
    return instantiate(templ, parent,
                       (parent ? parent->position() : glm::vec3(0.0f)) + templ.localPosition());
}

GameObject& World::instantiate(const GameObject& templ, GameObject* parent, const glm::vec3& worldPosition) {
    auto copy = templ.cloneTree();
    GameObject& ref = *copy;
    if (parent && parent->world_ != this) {
        Log::error("World::instantiate: parent " + parent->name() + " is not in this world; made a root");
        parent = nullptr;
    }
    copy->parent_ = parent;
    copy->setWorld(this);
    (parent ? parent->children_ : roots_).push_back(std::move(copy));
    ref.setPosition(worldPosition);
    ref.refreshActive(parent ? parent->activeInHierarchy() : true);
    // The copy goes into the lists at the next phase, without a walk of the tree.
    startsStale_ = true;
    if (!dirty_) added_.push_back(&ref);
    awakeTree(ref);
    return ref;
}

void World::destroy(GameObject& obj, float delaySeconds) {
    if (obj.world_ != this) {
        Log::error("World::destroy: " + obj.name() + " is not in this world");
        return;
    }
    if (obj.destroying_) return;
    const double due = now_ + std::max(0.0f, delaySeconds);
    if (obj.destroyPending_) {
        for (auto& p : pending_)
            if (p.obj == &obj) p.due = std::min(p.due, due);
        return;
    }
    obj.destroyPending_ = true;
    pending_.push_back({&obj, due});
}

GameObject* World::find(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

GameObject* World::root(int index) const {
    if (index < 0 || index >= rootCount()) return nullptr;
    return roots_[static_cast<std::size_t>(index)].get();
}

void World::start() {
    if (running_) return;
    running_ = true;
    // Index loop: an awake may add roots, which are awoken by their own creation (or here, if later).
    for (std::size_t i = 0; i < roots_.size(); ++i) awakeTree(*roots_[i]);
}

void World::awakeComponent(Component& c) {
    if (!running_ || c.awoken_ || !c.owner_->activeInHierarchy_) return;
    c.awoken_ = true;
    c.startSlot_ = static_cast<int>(unstarted_.size());
    unstarted_.push_back(&c);
    startsStale_ = true;
    c.awake();
}

void World::awakeTree(GameObject& obj) {
    if (!running_ || !obj.activeInHierarchy_) return;
    // Index loops throughout: awake may add components and children to the very object being walked.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) awakeComponent(*obj.components_[i]);
    for (std::size_t i = 0; i < obj.children_.size(); ++i) awakeTree(*obj.children_[i]);
}

void World::collect(GameObject& obj) {
    if (!obj.activeInHierarchy_) return;
    for (const auto& c : obj.components_) {
        Component* p = c.get();
        p->inLists_ = true;
        p->orderKey_ = kKeyGap * (flat_.size() + 1);
        flat_.push_back(p);
        if (p->hooks_ & Component::kFixedHook) fixed_.push_back(p);
        if (p->hooks_ & Component::kUpdateHook) updates_.push_back(p);
        if (p->hooks_ & Component::kLateHook) lates_.push_back(p);
    }
    for (const auto& ch : obj.children_) collect(*ch);
}

void World::rebuildIfDirty() {
    if (!dirty_) {
        // Copies instantiated since the last phase, in the order they were made: each goes in before the
        // first listed component after it, which is where a walk of the tree would put it.
        for (std::size_t i = 0; i < added_.size() && !dirty_; ++i)
            if (!insertSubtree(*added_[i])) dirty_ = true;
        added_.clear();
        if (!dirty_) return;
    }
    dirty_ = false;
    added_.clear();
    for (Component* c : flat_) c->inLists_ = false;
    flat_.clear();  // keeps its capacity
    fixed_.clear();
    updates_.clear();
    lates_.clear();
    for (const auto& r : roots_) collect(*r);
}

bool World::keyBefore(const Component* a, unsigned long long key) {
    return a->orderKey_ < key;
}

void World::gatherLive(GameObject& obj, std::vector<Component*>& out) {
    if (!obj.activeInHierarchy_) return;
    for (const auto& c : obj.components_) out.push_back(c.get());
    for (const auto& ch : obj.children_) gatherLive(*ch, out);
}

const Component* World::firstListedIn(const GameObject& obj) {
    for (const auto& c : obj.components_)
        if (c->inLists_) return c.get();
    for (const auto& ch : obj.children_)
        if (const Component* c = firstListedIn(*ch)) return c;
    return nullptr;
}

const Component* World::firstListedAfter(const GameObject& obj) const {
    for (const GameObject* at = &obj; at; at = at->parent_) {
        const auto& siblings = at->parent_ ? at->parent_->children_ : roots_;
        // A copy is usually the last child: look for it from the back.
        std::size_t i = siblings.size();
        while (i > 0 && siblings[i - 1].get() != at) --i;
        for (; i < siblings.size(); ++i)
            if (const Component* c = firstListedIn(*siblings[i])) return c;
    }
    return nullptr;
}

void World::insertOrdered(std::vector<Component*>& list, Component* c) {
    list.insert(std::lower_bound(list.begin(), list.end(), c->orderKey_, keyBefore), c);
}

void World::eraseOrdered(std::vector<Component*>& list, Component* c) {
    auto it = std::lower_bound(list.begin(), list.end(), c->orderKey_, keyBefore);
    if (it != list.end() && *it == c) list.erase(it);
}

bool World::insertSubtree(GameObject& root) {
    // The components of the subtree's active objects in tree order; each run of them not listed yet goes
    // in before the listed one that follows it (in the subtree, else after it).
    std::vector<Component*>& seq = fresh_;
    seq.clear();
    gatherLive(root, seq);
    const Component* after = nullptr;
    bool afterFound = false;
    for (std::size_t i = 0; i < seq.size();) {
        if (seq[i]->inLists_) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < seq.size() && !seq[j]->inLists_) ++j;
        const Component* next = nullptr;
        if (j < seq.size()) {
            next = seq[j];
        } else {
            if (!afterFound) after = firstListedAfter(root);
            afterFound = true;
            next = after;
        }
        if (!insertRun(seq.data() + i, j - i, next)) return false;
        i = j;
    }
    return true;
}

bool World::insertRun(Component* const* run, std::size_t count, const Component* next) {
    const unsigned long long hi = next ? next->orderKey_ : std::numeric_limits<unsigned long long>::max();
    const auto at = next ? std::lower_bound(flat_.begin(), flat_.end(), hi, keyBefore) : flat_.end();
    const unsigned long long lo = at == flat_.begin() ? 0 : (*(at - 1))->orderKey_;
    const unsigned long long step = std::min((hi - lo) / (count + 1), kInsertStep);
    if (step == 0) return false;
    unsigned long long key = lo;
    for (std::size_t k = 0; k < count; ++k) {
        Component* c = run[k];
        key += step;
        c->orderKey_ = key;
        c->inLists_ = true;
    }
    flat_.insert(at, run, run + count);
    for (std::size_t k = 0; k < count; ++k) {
        Component* c = run[k];
        if (c->hooks_ & Component::kFixedHook) insertOrdered(fixed_, c);
        if (c->hooks_ & Component::kUpdateHook) insertOrdered(updates_, c);
        if (c->hooks_ & Component::kLateHook) insertOrdered(lates_, c);
    }
    return true;
}

void World::unlistSubtree(GameObject& obj) {
    for (const auto& owned : obj.components_) {
        Component* c = owned.get();
        if (!c->inLists_) continue;
        c->inLists_ = false;
        eraseOrdered(flat_, c);
        if (c->hooks_ & Component::kFixedHook) eraseOrdered(fixed_, c);
        if (c->hooks_ & Component::kUpdateHook) eraseOrdered(updates_, c);
        if (c->hooks_ & Component::kLateHook) eraseOrdered(lates_, c);
    }
    for (const auto& ch : obj.children_) unlistSubtree(*ch);
}

void World::dropUnstarted(Component& c) {
    if (c.startSlot_ < 0) return;
    Component* last = unstarted_.back();
    unstarted_[static_cast<std::size_t>(c.startSlot_)] = last;
    last->startSlot_ = c.startSlot_;
    unstarted_.pop_back();
    c.startSlot_ = -1;
}

void World::runStarts() {
    for (int pass = 0; pass < kMaxStartPasses && !unstarted_.empty(); ++pass) {
        if (dirty_ || !added_.empty()) rebuildIfDirty();
        // The waiting components that can start now, in flat_'s order; one disabled or under an inactive
        // object waits. Only a change of the tree (or a new waiting component) can bring one under an
        // inactive object to life: without one, only the disabled ones on active objects, which may have
        // been enabled since, need a look.
        startBatch_.clear();
        if (startsStale_) {
            startsStale_ = false;
            disabledWaiting_.clear();
            for (Component* c : unstarted_) {
                if (!c->inLists_) continue;
                if (live(c))
                    startBatch_.push_back(c);
                else if (c->owner_->activeInHierarchy())
                    disabledWaiting_.push_back(c);
            }
        } else {
            for (Component* c : disabledWaiting_)
                if (c->enabled) startBatch_.push_back(c);
        }
        if (startBatch_.empty()) break;
        // What these starts enable is found in the next pass.
        startsStale_ = true;
        std::sort(startBatch_.begin(), startBatch_.end(),
                  [](const Component* a, const Component* b) { return a->orderKey_ < b->orderKey_; });
        for (Component* c : startBatch_) {
            if (c->started_ || !c->awoken_ || !live(c)) continue;
            c->started_ = true;
            dropUnstarted(*c);
            c->start();
        }
        // Objects made, and components enabled, by these start steps get theirs in another pass, before
        // any update.
    }
}

template <void (Component::*Hook)()>
void World::runPhase(std::vector<Component*> World::*list) {
    if (dirty_ || !added_.empty()) rebuildIfDirty();
    const unsigned long long serial = ++phaseSerial_;
    // The list is not touched until the phase ends, even when hooks change the tree. An object switched
    // on during the phase waits for the next one; one switched off and on again before its turn runs.
    const std::vector<Component*>& l = this->*list;
    for (std::size_t i = 0, n = l.size(); i < n; ++i) {
        Component* c = l[i];
        if (!c->started_ || !live(c)) continue;
        const GameObject& o = *c->owner_;
        if (o.activitySerial_ != serial || o.activeAtPhaseStart_) (c->*Hook)();
    }
}

void World::runFixedUpdate() {
    runPhase<&Component::fixedUpdate>(&World::fixed_);
}
void World::runUpdate() {
    runPhase<&Component::update>(&World::updates_);
}
void World::runLateUpdate() {
    runPhase<&Component::lateUpdate>(&World::lates_);
}

void World::runDestructions() {
    // Restart the scan after each removal: onDestroy hooks may add or (through subtrees) drop entries.
    for (;;) {
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [this](const PendingDestroy& p) { return p.due <= now_ + kDueSlack; });
        if (it == pending_.end()) break;
        GameObject* obj = it->obj;
        pending_.erase(it);
        obj->destroyPending_ = false;
        destroyNow(*obj);
    }
}

void World::markDestroying(GameObject& obj) {
    obj.destroying_ = true;
    for (auto& ch : obj.children_) markDestroying(*ch);
}

void World::callOnDestroy(GameObject& obj) {
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        if (!c->awoken_) continue;
        if (!c->started_) dropUnstarted(*c);
        c->awoken_ = false;
        c->started_ = true;  // never started again
        c->onDestroy();
    }
    for (std::size_t i = 0; i < obj.children_.size(); ++i) callOnDestroy(*obj.children_[i]);
}

void World::forgetPending(GameObject& obj) {
    if (obj.destroyPending_) {
        std::erase_if(pending_, [&obj](const PendingDestroy& p) { return p.obj == &obj; });
        obj.destroyPending_ = false;
    }
    for (auto& ch : obj.children_) forgetPending(*ch);
}

void World::destroyNow(GameObject& obj) {
    markDestroying(obj);
    callOnDestroy(obj);
    forgetPending(obj);
    unlistSubtree(obj);
    std::erase_if(added_, [&obj](const GameObject* a) { return obj.isSelfOrAncestorOf(a); });
    auto owned = obj.release();
    startsStale_ = true;
    owned.reset();
}
