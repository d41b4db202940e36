/*
 * Turns SDL events into the key names the game answers to, or null when an event means no key.
 * translate() sorts events by type: key presses go to keyName(), left-stick motion to stick(), and
 * buttons are named on the spot. Controllers coming and going yield no key but change pads_, which
 * owns each handle from opening to closing. The names are string literals, so a caller may keep
 * the pointer.
 */
#include "app/EventKeys.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

// Closes the controllers still plugged in at the end, so this must go before SDL shuts down.
EventKeys::~EventKeys() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

const char* EventKeys::keyName(const SDL_KeyboardEvent& k) {
    if (k.repeat) return nullptr;
    const Uint16 mod = k.keysym.mod;
    // Shift is let through, because Tab needs it to become BackTab; the other keys read the same
    // with or without it.
    if (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return nullptr;
    switch (k.keysym.sym) {
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Return";
        case SDLK_TAB:
            return (mod & KMOD_SHIFT) ? "BackTab" : "Tab";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_b:
            return "B";
        case SDLK_c:
            return "C";
        case SDLK_i:
            return "I";
        case SDLK_s:
            return "S";
        case SDLK_a:
            return "A";
        case SDLK_COMMA:
            return "Comma";
        case SDLK_0:
        case SDLK_KP_0:
            return "0";
        case SDLK_1:
        case SDLK_KP_1:
            return "1";
        case SDLK_2:
        case SDLK_KP_2:
            return "2";
        case SDLK_3:
        case SDLK_KP_3:
            return "3";
        case SDLK_4:
        case SDLK_KP_4:
            return "4";
        case SDLK_5:
        case SDLK_KP_5:
            return "5";
        case SDLK_F3:
            return "F3";
        case SDLK_F4:
            return "F4";
        case SDLK_F11:
            return "F11";
        case SDLK_F12:
            return "F12";
        default:
            return nullptr;
    }
}

// Turns a continuous axis into single presses; state remembers the held direction between events.
// With 17000, 12000, 7000, 17000 the first value presses, the second is still held, the third only
// releases, and the fourth presses again. The gap between the two thresholds keeps a stick
// trembling near 16000 from pressing over and over.
const char* EventKeys::stick(int& state, int value, const char* less, const char* more) {
    if (state != 0) {
        // Held: nothing until the stick is back near the middle.
        if (value > -kStickRelease && value < kStickRelease) state = 0;
        return nullptr;
    }
    if (value >= kStickPress) {
        state = 1;
        return more;
    }
    if (value <= -kStickPress) {
        state = -1;
        return less;
    }
    return nullptr;
}

const char* EventKeys::translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            return keyName(e.key);
        case SDL_CONTROLLERDEVICEADDED:
            // Here cdevice.which is a device index, which is what opening takes; in the removed
            // event below it is an instance id, so the two are not interchangeable.
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_.push_back(p);
                // SDL may know no name for the pad, and building a string from null is undefined.
                const char* name = SDL_GameControllerName(p);
                Log::notice(std::string("controller connected: ") + (name ? name : "unnamed"));
            } else {
                Log::error(std::string("controller: cannot open it: ") + SDL_GetError());
            }
            return nullptr;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Null when no open controller has this id, for instance one that failed to open.
            SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
            auto it = std::find(pads_.begin(), pads_.end(), gone);
            if (gone && it != pads_.end()) {
                SDL_GameControllerClose(gone);
                // The handle leaves the list as soon as it is closed, or the destructor would
                // close it a second time.
                pads_.erase(it);
                Log::notice("controller disconnected");
            }
            return nullptr;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    return "PadA";
                case SDL_CONTROLLER_BUTTON_B:
                    return "PadB";
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    return "PadUp";
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    return "PadDown";
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    return "PadLeft";
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    return "PadRight";
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    return "PadLeftShoulder";
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    return "PadRightShoulder";
                default:
                    return nullptr;
            }
        case SDL_CONTROLLERAXISMOTION:
            // SDL's y axis grows downwards.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) return stick(stickX_, e.caxis.value, "PadLeft", "PadRight");
            // Pushing the stick down gives positive values, so the "more" side is PadDown.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) return stick(stickY_, e.caxis.value, "PadUp", "PadDown");
            return nullptr;
        default:
            return nullptr;
    }
}
