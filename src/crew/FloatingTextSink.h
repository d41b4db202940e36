#pragma once
#include <string>

class GameObject;
class Hero;

// A text that floats above a hero: a pay-out, experience, a level-up, a chatter line.
struct FloatingText {
    Hero* hero = nullptr;
    const GameObject* templ = nullptr;  // the text template (the controller's textPrefab_...)
    std::string text;
    bool rising = false;  // rises over 2 seconds and goes, after `delay`; otherwise stands for `seconds`
    float delay = 0;
    float seconds = 0;
};

// Where the simulation's floating texts go. The rules only ever hand their texts to the current sink:
// the world's (WorldFloatingTexts) unless another is installed, such as NullFloatingTextSink for a
// headless run or a FloatingTextLog in a test.
class FloatingTextSink {
  public:
    virtual ~FloatingTextSink() = default;
    virtual void show(const FloatingText& text) = 0;

    static FloatingTextSink& current();
    // Makes `sink` current (null: the world's again) and returns the one it replaces, or null.
    static FloatingTextSink* install(FloatingTextSink* sink);
};
