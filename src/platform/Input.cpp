/*
 * Holds one shared input state that the press, release, scroll and touch setters fill and the
 * getters read. Held buttons, the mouse position and the touch list persist, while endFrame clears
 * button edges, scroll, key presses and the touches' change flags. It must therefore run after the
 * frame's last reader and before the next frame's events arrive.
 */
#include "platform/Input.h"

#include <algorithm>

namespace {
struct State {
    glm::vec2 mouse{0};
    // A press and release within one frame leave down and up both true and held false, so a quick
    // click is still seen.
    bool held[3] = {false, false, false};
    bool down[3] = {false, false, false};
    bool up[3] = {false, false, false};
    float scroll = 0;
    std::vector<Touch> touches;
    std::vector<std::string> keys;
};
State& st() {
    static State s;
    return s;
}
bool valid(int b) {
    return b >= 0 && b < 3;
}
}  // namespace

glm::vec2 Input::mousePosition() {
    return st().mouse;
}
bool Input::getMouseButtonDown(int b) {
    return valid(b) && st().down[b];
}
bool Input::getMouseButton(int b) {
    return valid(b) && st().held[b];
}
bool Input::getMouseButtonUp(int b) {
    return valid(b) && st().up[b];
}
float Input::mouseScrollDelta() {
    return st().scroll;
}
int Input::touchCount() {
    return static_cast<int>(st().touches.size());
}
const Touch& Input::getTouch(int i) {
    // Out-of-range indexes share this default touch, which keeps the returned reference valid.
    static const Touch none;
    return i >= 0 && i < touchCount() ? st().touches[static_cast<std::size_t>(i)] : none;
}
bool Input::getKeyDown(std::string_view name) {
    return std::find(st().keys.begin(), st().keys.end(), name) != st().keys.end();
}

void Input::setMousePosition(glm::vec2 p) {
    st().mouse = p;
}
void Input::pressMouse(int b) {
    if (!valid(b)) return;
    st().down[b] = true;
    st().held[b] = true;
}
void Input::releaseMouse(int b) {
    if (!valid(b)) return;
    st().up[b] = true;
    st().held[b] = false;
}
void Input::addScroll(float n) {
    st().scroll += n;
}
void Input::setTouches(std::vector<Touch> t) {
    st().touches = std::move(t);
}
void Input::pressKey(std::string name) {
    st().keys.push_back(std::move(name));
}

void Input::endFrame() {
    State& s = st();
    for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
    s.scroll = 0;
    s.keys.clear();
    for (Touch& t : s.touches) t.began = t.moved = false;
}

void Input::reset() {
    st() = State{};
}
