#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Color.h"
#include "platform/Component.h"

class Button;
class GameObject;
class Label;
class UiCanvas;
struct UiRect;

// Whether the wallet can pay, shown where a price or an action is: a price label the balance does not
// cover is drawn in red (its text as the panel wrote it) and the hover tip over it says how much is
// missing ("need 30 more gold"); a button whose action cannot run now is drawn dimmed, and its tap still
// reaches its listeners, so the panel answers as it always did (its tip or the insufficient-balance box).
// A panel marks a label when it writes the price and a button once when it wires it; the marks follow the
// wallet every frame while they are shown, so a price turns white the moment the balance covers it.
class Affordance : public ComponentBase<Affordance> {
  public:
    struct Price {
        int32_t gold = 0, diamond = 0, iron = 0;
    };
    static constexpr Color kShortColor{1.0f, 0.32f, 0.28f, 1};

    // The label shows this price from now on (an all-zero price clears the mark).
    static void price(Label& label, Price p);
    // The button looks usable only while `canRun` says so; `owner` is the panel (or any object the button
    // lives no longer than), which carries the check.
    static void action(GameObject& owner, Button& button, std::function<bool()> canRun);

    // What the wallet lacks for the price (zero where it suffices).
    static Price shortfall(Price p);
    static bool covered(Price p);
    // "need 30 more gold" (in both currencies' words when two are short); "" when covered.
    static std::string needText(Price p, bool chinese);
    // The "need N more" tip of a marked, short price label under the point, or "" (with its rectangle).
    static std::string tipAt(const UiCanvas& canvas, glm::vec2 at, UiRect& where);
    // Every marked label now short of its price and every dimmed button: for the state snapshot.
    static std::vector<const Affordance*> live();

    Affordance();
    Affordance(const Affordance& other);
    ~Affordance() override;

    void update() override;

    bool isShort() const { return label_ && short_; }
    const Label* label() const { return label_; }
    Price shownPrice() const { return price_; }
    int dimmedButtons() const;
    // The names of the buttons it dims now.
    std::vector<std::string> dimmedNames() const;

  private:
    void follow();

    Label* label_ = nullptr;
    Price price_{};
    Color base_{};
    bool short_ = false;
    struct Check {
        Button* button;
        std::function<bool()> canRun;
    };
    std::vector<Check> checks_;
};
