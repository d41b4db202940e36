/*
 * Keeps one replaceable sink for floating texts; with none installed, current falls back to a
 * world sink made on its first call.
 */
#include "crew/FloatingTextSink.h"

#include "crew/WorldFloatingTexts.h"

namespace {
FloatingTextSink* installed = nullptr;
}  // namespace

FloatingTextSink& FloatingTextSink::current() {
    static WorldFloatingTexts world;
    return installed ? *installed : world;
}

FloatingTextSink* FloatingTextSink::install(FloatingTextSink* sink) {
    FloatingTextSink* previous = installed;
    installed = sink;
    return previous;
}
