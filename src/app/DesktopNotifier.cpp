/*
 * Shows desktop notices through functions looked up in libraries opened at run time. show() asks
 * available(), which runs load() the first time and afterwards repeats its answer, so a failed
 * load is not tried again.
 */
#include "app/DesktopNotifier.h"

#include <dlfcn.h>

#include "platform/Log.h"

DesktopNotifier::~DesktopNotifier() {
    // The order matters: uninit_ points into libnotify and must be called before dlclose can unmap
    // it.
    if (ready_ && uninit_) uninit_();
    if (notify_) dlclose(notify_);
    if (gobject_) dlclose(gobject_);
}

bool DesktopNotifier::load() {
    tried_ = true;
    notify_ = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!notify_) {
        Log::notice("notifications: libnotify is not installed, no desktop notifications");
        return false;
    }
    gobject_ = dlopen("libgobject-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    init_ = reinterpret_cast<InitFn>(dlsym(notify_, "notify_init"));
    new_ = reinterpret_cast<NewFn>(dlsym(notify_, "notify_notification_new"));
    show_ = reinterpret_cast<ShowFn>(dlsym(notify_, "notify_notification_show"));
    uninit_ = reinterpret_cast<UninitFn>(dlsym(notify_, "notify_uninit"));
    unref_ = gobject_ ? reinterpret_cast<UnrefFn>(dlsym(gobject_, "g_object_unref")) : nullptr;
    // uninit_ is not required, since the destructor tests it. Handles already opened stay open
    // until then.
    if (!init_ || !new_ || !show_ || !unref_) {
        Log::error("notifications: libnotify lacks the calls the game uses, no desktop notifications");
        return false;
    }
    if (!init_("Starboat")) {
        Log::error("notifications: the notification service cannot be reached, no desktop notifications");
        return false;
    }
    ready_ = true;
    return true;
}

bool DesktopNotifier::available() {
    return tried_ ? ready_ : load();
}

bool DesktopNotifier::show(const std::string& title, const std::string& body) {
    if (!available()) return false;
    void* n = new_(title.c_str(), body.c_str(), "starboat");
    if (!n) return false;
    const bool ok = show_(n, nullptr) != 0;
    // The notification object belongs to the caller, so it is released whether or not it was
    // shown.
    unref_(n);
    if (!ok) Log::error("notifications: the notice \"" + title + "\" could not be shown");
    return ok;
}
