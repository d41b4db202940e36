#pragma once
#include <string>

// Desktop notifications through the desktop's notification service, by libnotify, loaded when the first
// notice goes out (dlopen), so the game runs without it: a machine without the library, or without a
// notification service, gets one log line and no notices. Nothing of libnotify's headers is needed: the
// four calls used are looked up by name.
class DesktopNotifier {
  public:
    DesktopNotifier() = default;
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // False (logged once) when notices cannot be shown.
    bool show(const std::string& title, const std::string& body);
    bool available();

  private:
    bool load();

    bool tried_ = false;
    bool ready_ = false;
    void* notify_ = nullptr;
    void* gobject_ = nullptr;
    using InitFn = int (*)(const char*);
    using NewFn = void* (*)(const char*, const char*, const char*);
    using ShowFn = int (*)(void*, void**);
    using UnrefFn = void (*)(void*);
    using UninitFn = void (*)();
    InitFn init_ = nullptr;
    NewFn new_ = nullptr;
    ShowFn show_ = nullptr;
    UnrefFn unref_ = nullptr;
    UninitFn uninit_ = nullptr;
};
