#pragma once
#include <vector>

#include "crew/FloatingTextSink.h"

// Keeps every floating text in order of arrival, for tests to read; shows nothing. Installs itself for
// its lifetime.
class FloatingTextLog : public FloatingTextSink {
  public:
    FloatingTextLog() : previous_(install(this)) {}
    ~FloatingTextLog() override { install(previous_); }
    FloatingTextLog(const FloatingTextLog&) = delete;
    FloatingTextLog& operator=(const FloatingTextLog&) = delete;

    void show(const FloatingText& text) override { shown.push_back(text); }
    std::vector<FloatingText> shown;

  private:
    FloatingTextSink* previous_;
};
