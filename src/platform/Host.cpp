/*
 * Holds one process-wide set of service pointers, which `install` replaces whole and the accessors
 * hand out as references. The pointers are not owned here, so the services must outlive their use.
 */
#include "platform/Host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/MemoryTableStore.h"

Host::Services& Host::services() {
    static Services s;
    return s;
}

void Host::install(const Services& s) {
    services() = s;
}
bool Host::installed() {
    // Tables are not required, because `tables()` has a fallback.
    return services().clock && services().random && services().store;
}

template <typename T>
static T& need(T* p, const char* what) {
    // Stops the process with the service's name rather than binding a reference to null.
    if (!p) {
        std::fprintf(stderr, "starboat: host service '%s' used before it was installed\n", what);
        std::abort();
    }
    return *p;
}

Clock& Host::clock() {
    return need(services().clock, "clock");
}
Random& Host::random() {
    return need(services().random, "random");
}
KeyValueStore& Host::store() {
    return need(services().store, "store");
}
TableStore& Host::tables() {
    if (services().tables) return *services().tables;
    static MemoryTableStore memory;
    return memory;
}
const DeviceInfo& Host::device() {
    return services().device;
}
DeviceInfo& Host::mutableDevice() {
    return services().device;
}
