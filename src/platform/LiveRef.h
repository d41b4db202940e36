#pragma once
#include <cstdint>
#include <unordered_map>

// Objects that others point at without owning (a fight's target, a work action's machine) derive from
// Tracked<T>; a LiveRef<T> to them turns into null once the object is gone instead of dangling.
template <class T>
class Tracked {
  public:
    uint64_t liveId() const { return id_; }
    static T* lookup(uint64_t id) {
        auto& t = table();
        auto it = t.find(id);
        // The table keeps the base: the object is only treated as a T once it is whole.
        return it == t.end() ? nullptr : static_cast<T*>(it->second);
    }

  protected:
    Tracked() : id_(nextId()) { table()[id_] = this; }
    // A copy is a new object with an identity of its own.
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() { table().erase(id_); }

  private:
    static uint64_t nextId() {
        static uint64_t next = 0;
        return ++next;
    }
    static std::unordered_map<uint64_t, Tracked*>& table() {
        static std::unordered_map<uint64_t, Tracked*> t;
        return t;
    }
    uint64_t id_;
};

template <class T>
class LiveRef {
  public:
    LiveRef() = default;
    LiveRef(T* p) : id_(p ? p->liveId() : 0) {}  // NOLINT: implicit on purpose
    T* get() const { return id_ ? Tracked<T>::lookup(id_) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return id_ == 0; }
    bool operator==(const LiveRef& o) const { return id_ == o.id_; }

  private:
    uint64_t id_ = 0;
};
