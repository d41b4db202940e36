#pragma once

// Gives T a static `instance` that the newest live T sets when it is constructed (copies included, as a
// world template copied into the world becomes the one in use) and clears when that one goes away.
//   class SetttingUI : public ComponentBase<SetttingUI>, public SingleInstance<SetttingUI> { ... };
template <class T>
class SingleInstance {
  public:
    inline static T* instance = nullptr;

  protected:
    // The address of the T being built: only the pointer is taken here, the object is used once whole.
    // The sanitizer's dynamic-type check cannot know that and would flag the cast while T's own part is
    // not yet constructed (or already gone), so it is told to leave these two alone.
    __attribute__((no_sanitize("vptr"))) SingleInstance() { instance = static_cast<T*>(this); }
    SingleInstance(const SingleInstance&) : SingleInstance() {}
    SingleInstance& operator=(const SingleInstance&) { return *this; }
    __attribute__((no_sanitize("vptr"))) ~SingleInstance() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
};
