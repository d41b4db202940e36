#include "app/ScriptDriver.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/GameSession.h"
#include "app/KeyCommands.h"
#include "app/Snapshot.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"

ScriptDriver::ScriptDriver(GameSession& session, std::function<void(double)> advance, std::ostream& out)
    : session_(session), advance_(std::move(advance)), out_(out) {}

int ScriptDriver::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        error_ = "cannot read the script " + path;
        return 3;
    }
    return run(in, path);
}

int ScriptDriver::run(std::istream& in, const std::string& name) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string why;
        if (!command(line.substr(first), why)) {
            error_ = name + ":" + std::to_string(number) + ": " + why;
            return 3;
        }
    }
    return 0;
}

void ScriptDriver::wait(double seconds) {
    const long long frames = static_cast<long long>(std::llround(seconds / kFrame));
    for (long long i = 0; i < frames; ++i) advance_(kFrame);
}

namespace {
Label* labelAt(GameObject& o) {
    if (auto* l = o.getComponent<Label>()) return l;
    return o.getComponentInChildren<Label>(true);
}

bool shown(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (const auto* b = o.getComponent<UIButton>()) return b->button.visible;
    return true;
}
}  // namespace

bool ScriptDriver::command(const std::string& line, std::string& error) {
    std::istringstream words(line);
    std::string verb, rest;
    words >> verb;
    std::getline(words >> std::ws, rest);
    std::istringstream in(rest);
    auto needNumbers = [&](std::vector<double>& v, std::size_t n, std::size_t optional = 0) {
        double x;
        while (in >> x) v.push_back(x);
        if (v.size() < n || v.size() > n + optional) {
            error = verb + " expects " + std::to_string(n) +
                    (optional ? " to " + std::to_string(n + optional) : "") + " numbers";
            return false;
        }
        return true;
    };

    UiCanvas* canvas = UiCanvas::instance;
    if (verb == "wait") {
        std::vector<double> v;
        if (!needNumbers(v, 1)) return false;
        if (v[0] < 0) {
            error = "wait needs a time of 0 or more";
            return false;
        }
        wait(v[0]);
        return true;
    }
    if (verb == "tap" || verb == "text") {
        if (rest.empty()) {
            error = verb + " needs a widget path";
            return false;
        }
        GameObject* w = canvas ? canvas->findPath(rest) : nullptr;
        if (!w) {
            error = "no widget " + rest + " (starboat --list-widgets lists them)";
            return false;
        }
        if (verb == "text") {
            Label* l = labelAt(*w);
            if (!l) {
                error = rest + " has no label";
                return false;
            }
            out_ << l->text << "\n";
            return true;
        }
        if (!shown(*w)) {
            error = "widget " + rest + " is hidden";
            return false;
        }
        auto* rt = w->getComponent<RectTransform>();
        if (!rt) {
            error = "widget " + rest + " has no rectangle";
            return false;
        }
        const UiRect r = rt->rect();
        const glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        GameObject* top = canvas->hit(centre);
        auto* button = w->getComponent<UIButton>();
        bool ours = top == w;
        for (GameObject* o = top; o && !ours; o = o->parent()) ours = o == w;
        if (!ours) {
            error = "widget " + rest + " is covered" + (top ? " by " + top->name() : std::string());
            return false;
        }
        if (!button || !button->button.interactable || button->button.listenerCount() == 0) {
            error = "widget " + rest + " does not react to a tap";
            return false;
        }
        session_.tapReference(centre);
        advance_(kFrame);
        return true;
    }
    if (verb == "tapxy") {
        std::vector<double> v;
        if (!needNumbers(v, 2)) return false;
        session_.tapReference({static_cast<float>(v[0]), static_cast<float>(v[1])});
        advance_(kFrame);
        return true;
    }
    if (verb == "drag") {
        std::vector<double> v;
        if (!needNumbers(v, 4, 1)) return false;
        const double seconds = v.size() > 4 ? v[4] : 0.3;
        const glm::vec2 a{static_cast<float>(v[0]), static_cast<float>(v[1])};
        const glm::vec2 b{static_cast<float>(v[2]), static_cast<float>(v[3])};
        const bool ui = canvas && canvas->hit(a);
        const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
        Input::setMousePosition(session_.referenceToScreen(a));
        Input::pressMouse(0);
        advance_(kFrame);
        glm::vec2 last = a;
        for (int i = 1; i <= steps; ++i) {
            const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
            if (ui) canvas->drag(last, p);
            last = p;
            Input::setMousePosition(session_.referenceToScreen(p));
            advance_(kFrame);
        }
        Input::releaseMouse(0);
        advance_(kFrame);
        return true;
    }
    if (verb == "pinch") {
        std::vector<double> v;
        if (!needNumbers(v, 4, 1)) return false;
        const double seconds = v.size() > 4 ? v[4] : 0.3;
        const glm::vec2 c = session_.referenceToScreen({static_cast<float>(v[0]), static_cast<float>(v[1])});
        const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
        for (int i = 0; i <= steps; ++i) {
            const float d = static_cast<float>(v[2] + (v[3] - v[2]) * i / steps) / 2;
            Touch t0{0, c - glm::vec2(d, 0), i == 0, i > 0};
            Touch t1{1, c + glm::vec2(d, 0), i == 0, i > 0};
            Input::setTouches({t0, t1});
            advance_(kFrame);
        }
        Input::setTouches({});
        advance_(kFrame);
        return true;
    }
    if (verb == "wheel") {
        std::vector<double> v;
        if (!needNumbers(v, 1)) return false;
        const glm::vec2 centre{640, 360};
        if (!(canvas && canvas->wheel(centre, static_cast<float>(v[0]))))
            Input::addScroll(static_cast<float>(v[0]));
        advance_(kFrame);
        return true;
    }
    if (verb == "key") {
        if (rest.empty()) {
            error = "key needs a key name";
            return false;
        }
        if (!KeyCommands::known(rest)) {
            error = "unknown key \"" + rest + "\" (keys: Escape, Return, F3, F11, F12)";
            return false;
        }
        Input::pressKey(rest);
        advance_(kFrame);
        return true;
    }
    if (verb == "screenshot") {
        if (rest.empty()) {
            error = "screenshot needs a file";
            return false;
        }
        return session_.screenshot(rest, error);
    }
    if (verb == "state") {
        if (rest.empty()) {
            error = "state needs a file (- for standard output)";
            return false;
        }
        return Snapshot::write(session_.assembly(), rest, error);
    }
    error = "unknown command \"" + verb + "\"";
    return false;
}
