#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <glm/geometric.hpp>
#include <iostream>
#include <sstream>
#include <string>

#include "app/DesktopNotifier.h"
#include "app/DisplayCheck.h"
#include "app/EventKeys.h"
#include "app/FramePacer.h"
#include "app/RaidNotices.h"
#include "app/ReplayRecorder.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/OutputGuard.h"
#include "app/Runtime.h"
#include "app/ScriptDriver.h"
#include "app/Snapshot.h"
#include "app/WindowIcon.h"
#include "app/WindowPlacement.h"
#include "core/DataManager.h"
#include "core/MyAudioController.h"
#include "core/PlayerSettings.h"
#include "core/panels/MoreSettingsPanel.h"
#include "platform/Clock.h"
#include "platform/Font.h"
#include "platform/NavMesh.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/Renderer.h"
#include "platform/ui/UiCanvas.h"

namespace {

// A press that moves less than this before its release is a tap, not a drag.
constexpr float kTapSlop = 8.0f;

struct Pointer {
    bool down = false;
    bool overUi = false;
    bool dragged = false;
    glm::vec2 start{0}, last{0};
};

glm::vec2 bottomLeft(const GameSession& s, float x, float y) {
    return {x, static_cast<float>(s.height()) - y};
}

// Whether an event is the player doing something (the frame pacer's idle time starts again).
bool playerEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYAXISMOTION:
            return true;
        case SDL_WINDOWEVENT:
            return e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                   e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_ENTER;
        default:
            return false;
    }
}

bool pump(GameSession& s, Renderer& r, Pointer& p, EventKeys& keys, bool& active) {
    // SIGTERM, SIGINT and SIGHUP close the window as its close button does.
    if (QuitSignals::requested()) return false;
    SDL_Event e;
    // The pointer arrives in window points; the game measures in output pixels.
    const float k = r.pixelsPerPoint();
    while (SDL_PollEvent(&e)) {
        if (playerEvent(e)) active = true;
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && UiCanvas::instance)
                    UiCanvas::instance->setWindowSize(r.width(), r.height());
                break;
            case SDL_MOUSEMOTION: {
                const glm::vec2 at = glm::vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)} * k;
                if (UiCanvas::instance) {
                    const glm::vec2 ref = UiCanvas::instance->windowToReference(at);
                    UiCanvas::instance->hover(ref);
                    if (p.down && p.overUi)
                        UiCanvas::instance->drag(UiCanvas::instance->windowToReference(p.last), ref);
                }
                if (p.down && glm::length(at - p.start) > kTapSlop) p.dragged = true;
                p.last = at;
                Input::setMousePosition(bottomLeft(s, at.x, at.y));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    const glm::vec2 at = glm::vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} * k;
                    p = Pointer{true, false, false, at, at};
                    p.overUi = UiCanvas::instance &&
                               UiCanvas::instance->hit(UiCanvas::instance->windowToReference(at));
                    Input::setMousePosition(bottomLeft(s, at.x, at.y));
                    // A press on the interface belongs to the interface: the camera does not pan under a
                    // panel.
                    if (!p.overUi) Input::pressMouse(0);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && p.down) {
                    const glm::vec2 at = glm::vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} * k;
                    if (!p.dragged) s.tapWindow(at);
                    if (!p.overUi) Input::releaseMouse(0);
                    p.down = false;
                }
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                const glm::vec2 at = glm::vec2{static_cast<float>(mx), static_cast<float>(my)} * k;
                const float n = e.wheel.preciseY;
                if (!(UiCanvas::instance &&
                      UiCanvas::instance->wheel(UiCanvas::instance->windowToReference(at), n)))
                    Input::addScroll(n);
                break;
            }
            default:
                if (const char* k = keys.translate(e)) Input::pressKey(k);
                break;
        }
    }
    return true;
}
}  // namespace

namespace {
// While minimised or hidden nothing is drawn and the loop sleeps this long between its steps (an event, such
// as the window coming back, wakes it at once).
constexpr Uint32 kHiddenSleepMs = 250;
// The most game time one step of the loop takes while hidden (its catch-up limit is 8 fixed steps).
constexpr double kHiddenChunk = 0.1;

bool hiddenWindow(SDL_Window* w) {
    return (SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// The usable area of the display that holds the point, else of the first display.
WindowPlacement::Rect usableArea(const WindowPlacement& p) {
    int index = 0;
    if (p.x && p.y) {
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect b;
            if (SDL_GetDisplayBounds(i, &b) == 0 && *p.x >= b.x && *p.x < b.x + b.w && *p.y >= b.y &&
                *p.y < b.y + b.h)
                index = i;
        }
    }
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(index, &r) != 0) SDL_GetDisplayBounds(index, &r);
    return {r.x, r.y, r.w, r.h};
}

// The window's size and place when it is neither fullscreen, maximised nor minimised.
void remember(SDL_Window* w, WindowPlacement& p) {
    const Uint32 f = SDL_GetWindowFlags(w);
    p.fullscreen = (f & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (f & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return;
    int x = 0, y = 0;
    SDL_GetWindowSize(w, &p.w, &p.h);
    SDL_GetWindowPosition(w, &x, &y);
    p.x = x;
    p.y = y;
}
}  // namespace

int WindowRunner::run(const Options& o, Runtime& runtime, const std::string& script) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "starboat: cannot open a window: %s (try --headless)\n", SDL_GetError());
        return 1;
    }
    if (const std::string why = DisplayCheck::after(DisplayCheck::processEnv(), SDL_GetCurrentVideoDriver());
        !why.empty()) {
        std::fprintf(stderr, "starboat: %s\n", why.c_str());
        SDL_Quit();
        return 1;
    }
    SDL_DisableScreenSaver();
    int status = 0;
    std::string unsavedMessage;
    {
        WindowPlacement place = WindowPlacement::load(runtime.store());
        place = place.fitted(usableArea(place));
        Renderer renderer;
        std::string error;
        if (!renderer.openWindow(place.w, place.h, "Starboat", error)) {
            std::fprintf(stderr, "starboat: %s\n", error.c_str());
            SDL_Quit();
            return 1;
        }
        SDL_Window* window = renderer.window();
        // On a screen smaller than the usual minimum, the minimum is what fits (the interface scales down).
        const WindowPlacement::Rect least = WindowPlacement::minimumFor(usableArea(place));
        SDL_SetWindowMinimumSize(window, least.w, least.h);
        if (place.x && place.y) SDL_SetWindowPosition(window, *place.x, *place.y);
        if (place.fullscreen) renderer.toggleFullscreen();
        WindowIcon::apply(window);
        Log::notice(std::string("window: ") +
                    (renderer.vsync() ? "frames wait for the display's refresh, at most 60 a second"
                                      : "frames limited to 60 a second"));

        GameSession session;
        session.headless = false;
        session.debugTools = o.debug;
        session.crowdThreads = o.crowdThreads;
        if (!session.build(runtime.clock(), error)) {
            std::fprintf(stderr, "starboat: %s\n", error.c_str());
            SDL_Quit();
            return 1;
        }
        session.attachRenderer(&renderer);
        // --record: the replay follows every frame from the first.
        ReplayRecorder recorder;
        if (!o.recordFile.empty() && !recorder.begin(o, runtime, session, error)) {
            std::fprintf(stderr, "starboat: %s\n", error.c_str());
            SDL_Quit();
            return 1;
        }
        // The frame rate of the settings page, followed at once, and fewer frames once the player has been
        // away a while (FramePacer).
        FramePacer pacer(PlayerSettings::frameRate(runtime.store()), runtime.clock().realtimeSinceStartup());
        if (MoreSettingsPanel* page = MoreSettingsPanel::instance)
            page->actions.frameRateChanged = [&pacer, &runtime] {
                pacer.setRate(PlayerSettings::frameRate(runtime.store()));
            };
        Pointer pointer;
        // Controllers need their own part of SDL; without it the keyboard still works.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::error(std::string("controller: not available: ") + SDL_GetError());
        EventKeys keys;
        bool open = true;
        bool wasHidden = false;
        long long drawn = 0, hiddenSteps = 0;
        int shownCrowdThreads = 0;
        double last = runtime.clock().realtimeSinceStartup();
        const double start = last;
        // Raids told to a player away from the window, when the setting is on.
        DesktopNotifier notifier;
        RaidNotices raidNotices([&notifier](const RaidNotices::Notice& n) { notifier.show(n.title, n.body); });
        const auto notificationsOn = [&runtime] { return PlayerSettings::notifications(runtime.store()); };
        // One frame of the window: `paced`, the frame's time goes to the world in steps of the world's own
        // pace whatever the drawing rate (a script's frames are its own).
        auto frame = [&](double dt, bool paced) {
            bool active = false;
            open = open && pump(session, renderer, pointer, keys, active) && !session.quitAsked();
            if (active) pacer.input(runtime.clock().realtimeSinceStartup());
            const bool hidden = hiddenWindow(window);
            if (hidden != wasHidden) {
                // Music and sounds hold while nobody can see the ship; the ship itself goes on.
                if (MyAudioController* audio = MyAudioController::Instance())
                    hidden ? audio->PauseAll() : audio->ResumeAll();
                // Nobody waits for a hidden ship's steps, which come in bursts a few times a second: the
                // crowds step on this thread alone, since workers would only spin between the steps of a
                // burst. Any number of threads plays the same game.
                NavMesh& mesh = session.assembly().navMesh();
                if (hidden) {
                    shownCrowdThreads = mesh.crowdThreads();
                    mesh.setCrowdThreads(1);
                } else if (shownCrowdThreads > 0) {
                    mesh.setCrowdThreads(shownCrowdThreads);
                }
                Log::notice(hidden ? "window: hidden, drawing stops" : "window: shown again");
                wasHidden = hidden;
            }
            if (!hidden) remember(window, place);
            if (hidden) {
                // A nap that ran long still owes the ship its time: in pieces the loop takes whole (up to
                // two seconds, beyond which the machine itself was asleep).
                double owed = std::min(dt, 2.0);
                while (owed > kHiddenChunk) {
                    recorder.frameLength(kHiddenChunk);
                    session.step(kHiddenChunk);
                    owed -= kHiddenChunk;
                }
                recorder.frameLength(owed);
                session.step(owed);
                raidNotices.observe(RaidNotices::current(), true, notificationsOn);
                ++hiddenSteps;
                return;
            }
            // The replay keeps the length of every step the game takes, so it steps exactly the same way.
            auto step = [&session, &recorder](double d) {
                recorder.frameLength(d);
                session.step(d);
            };
            if (paced)
                FramePacer::stepFrame(dt, step);
            else
                step(dt);
            raidNotices.observe(RaidNotices::current(), (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) == 0,
                                notificationsOn);
            // A damaged record (found as the first frame loads it) ends the run at once.
            if (DataManager::instance && !DataManager::instance->damagedRecord().empty()) open = false;
            std::string why;
            if (!session.render(why)) Log::error(why);
            ++drawn;
        };
        if (!o.scriptFile.empty()) {
            // Scripts advance game time by their own frames; the window shows each one. The first runs
            // before the script's first line, as in a headless run, so the script meets a started world.
            auto scriptFrame = [&frame](double dt) { frame(dt, false); };
            scriptFrame(HeadlessRunner::kFrame);
            ScriptDriver driver(session, scriptFrame, std::cout);
            // Closing the window (or a quit signal) ends the script there.
            driver.setStop([&] { return !open; });
            std::istringstream in(script);
            status = driver.run(in, o.scriptFile);
            if (status != 0) std::fprintf(stderr, "starboat: %s\n", driver.lastError().c_str());
        } else {
            bool hideDone = false;
            // The first frame always runs, so even `--seconds 0` starts the game and has a state to write.
            for (bool first = true; open && !session.quitAsked(); first = false) {
                const double now = runtime.clock().realtimeSinceStartup();
                if (!first && o.seconds >= 0 && now - start >= o.seconds) break;
                if (o.hideAfter >= 0 && !hideDone && now - start >= o.hideAfter) {
                    hideDone = true;
                    SDL_MinimizeWindow(window);
                    SDL_PumpEvents();
                    // Without a window manager nothing minimises a window: it is hidden instead.
                    if (!hiddenWindow(window)) SDL_HideWindow(window);
                }
                frame(now - last, true);
                last = now;
                if (wasHidden) {
                    // Asleep until the next step is due, or an event (the window coming back) wakes us.
                    SDL_WaitEventTimeout(nullptr, kHiddenSleepMs);
                    continue;
                }
                // At most the pacer's frames a second: the rest of the frame's time is given back to the
                // machine.
                const double interval = pacer.drawInterval(now);
                const double spent = runtime.clock().realtimeSinceStartup() - now;
                if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
            }
        }
        if (DataManager::instance && !DataManager::instance->damagedRecord().empty()) {
            const std::string message = runtime.damagedMessage(DataManager::instance->damagedRecord());
            std::fprintf(stderr, "starboat: %s\n", message.c_str());
            SDL_Quit();
            showMessage(message);
            return 1;
        }
        if (QuitSignals::requested())
            Log::notice(std::string(QuitSignals::name(QuitSignals::received())) +
                        ": the window closes, through the normal quit");
        remember(window, place);
        place.save(runtime.store());
        Log::notice("window: " + std::to_string(drawn) + " frames drawn, " + std::to_string(hiddenSteps) +
                    " steps while hidden");
        // A state file never lands on the store or the files beside it; the refusal is checked first.
        if (status == 0 && !o.stateFile.empty() &&
            ((o.stateFile != "-" && !OutputGuard::allows(o.stateFile, runtime.dataDir(), error)) ||
             !Snapshot::write(session.assembly(), o.stateFile, error))) {
            std::fprintf(stderr, "starboat: %s\n", error.c_str());
            status = 1;
        }
        if (!recorder.finish(error)) {
            std::fprintf(stderr, "starboat: %s\n", error.c_str());
            status = 1;
        }
        // Leaving with an unsaved record: one more try, then the record as JSON beside the store.
        if (DataManager* dm = DataManager::instance; dm && !dm->saveBeforeQuit(unsavedMessage)) {
            std::fprintf(stderr, "starboat: %s\n", unsavedMessage.c_str());
            status = HeadlessRunner::kUnsavedStatus;
        }
    }
    SDL_Quit();
    // Ended by a signal, nobody may be there to read a window (the session is closing).
    if (!unsavedMessage.empty() && !QuitSignals::requested())
        showMessage("Progress not saved: " + unsavedMessage);
    return status;
}

void WindowRunner::showMessage(const std::string& text) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
    {
        Renderer renderer;
        std::string error;
        if (renderer.openWindow(720, 240, "Starboat", error)) {
            WallClock clock;
            Font& font = Font::instance();
            const bool haveFont = font.isOpen() || font.open(error);
            bool open = true;
            while (open && !QuitSignals::requested() && clock.realtimeSinceStartup() < kMessageSeconds) {
                SDL_Event e;
                while (SDL_PollEvent(&e))
                    if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONUP)
                        open = false;
                renderer.beginFrame(Color{0.08f, 0.02f, 0.02f, 1});
                if (haveFont) {
                    int w = 0, h = 0;
                    SDL_Texture* t = font.render(renderer.sdl(), text, 22, Color{1, 1, 1, 1}, false,
                                                 renderer.width() - 60, w, h, Font::Align::Center);
                    if (t)
                        renderer.drawTexture(t, static_cast<float>((renderer.width() - w) / 2),
                                             static_cast<float>((renderer.height() - h) / 2),
                                             static_cast<float>(w), static_cast<float>(h), Color{1, 1, 1, 1});
                }
                renderer.endFrame();
                SDL_Delay(30);
            }
            font.clear();
        }
    }
    SDL_Quit();
}
