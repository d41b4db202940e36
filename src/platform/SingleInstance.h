#pragma once

// Gives T a static `instance` that the newest live T sets when it is constructed (copies included, as a
// world template copied into the world becomes the one in use) and clears when that one goes away.
//   class SetttingUI : public ComponentBase<SetttingUI>, public SingleInstance<SetttingUI> { ... };
template <class T>
class SingleInstance {
  public:
    inline static T* instance = nullptr;

  protected:
    SingleInstance() { instance = static_cast<T*>(this); }
    SingleInstance(const SingleInstance&) : SingleInstance() {}
    SingleInstance& operator=(const SingleInstance&) { return *this; }
    ~SingleInstance() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
};
