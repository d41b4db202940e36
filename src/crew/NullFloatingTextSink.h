#pragma once
#include "crew/FloatingTextSink.h"

// Drops every floating text: for runs that draw nothing.
class NullFloatingTextSink : public FloatingTextSink {
  public:
    void show(const FloatingText&) override {}
};
