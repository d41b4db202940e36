#pragma once
#include <algorithm>
#include <vector>

// Keeps a list of every live instance of T, in creation order, so a few rare components (grids, scroll
// views) can be found without walking the whole tree every frame. T derives from Registered<T>.
template <class T>
class Registered {
public:
    static std::vector<T*> all() {
        std::vector<T*> out;
        out.reserve(list().size());
        // The list holds the base: an entry is only treated as a T once it is whole.
        for (Registered* r : list()) out.push_back(static_cast<T*>(r));
        return out;
    }
    static std::size_t count() { return list().size(); }

protected:
    Registered() { list().push_back(this); }
    Registered(const Registered&) : Registered() {}
    Registered& operator=(const Registered&) { return *this; }
    ~Registered() { std::erase(list(), this); }

private:
    static std::vector<Registered*>& list() {
        static std::vector<Registered*> l;
        return l;
    }
};
