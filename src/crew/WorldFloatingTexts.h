#pragma once
#include "crew/FloatingTextSink.h"

// Floating texts as world objects: a copy of the template under the hero's overhead bar, rising with an
// out-cubic ease or standing until its time is up.
class WorldFloatingTexts : public FloatingTextSink {
  public:
    void show(const FloatingText& text) override;
};
