#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/SingleInstance.h"

class GameObject;
class Label;
class RectTransform;

// Gains flying home: a few coins, gems or ingots travel from where a gain came from (a machine's pay-out,
// a claim, a box) to their counter in the resource bar, which pulses when they land; and a flash with
// "Lv N" over a crew member who levels up. A look only, above the panels and never in the way of a tap:
// it changes nothing of the game. A flight that lands writes a `gainLanded` trace line (its currency and
// amount).
class GainFlights : public ComponentBase<GainFlights>, public SingleInstance<GainFlights> {
  public:
    static constexpr const char* kName = "GainFlights";
    static constexpr float kFlightSeconds = 0.75f;
    static constexpr float kStagger = 0.07f;     // between the pieces of one flight
    static constexpr float kPulseSeconds = 0.35f;
    static constexpr float kFlashSeconds = 0.9f;
    static constexpr int kPieces = 4;            // pieces of one flight
    static constexpr int kSlots = 24;            // pieces in the air at once (more gains wait)

    enum class Currency { Gold = 0, Diamond = 1, Iron = 2 };

    // Builds the layer over `canvasRoot`; the counters are the resource bar's texts under `bar`.
    static GainFlights& build(GameObject& canvasRoot, GameObject* bar);

    // A flight of `amount` of `currency` from `from` (a point of the 1280x720 reference layout, bottom-left
    // origin) to its counter.
    void fly(Currency currency, int64_t amount, glm::vec2 from);
    // A flash with "Lv N" at `at`.
    void flash(glm::vec2 at, const std::string& text);
    void update() override;

    struct Flight {
        Currency currency;
        int64_t amount;
    };
    // Flights in the air, and how many have landed on each counter since the start.
    std::vector<Flight> inFlight() const;
    int32_t landed(Currency c) const { return landed_[static_cast<std::size_t>(c)]; }
    // Whether a counter pulses now.
    bool pulsing(Currency c) const { return pulse_[static_cast<std::size_t>(c)] > 0; }
    static const char* name(Currency c);
    // The counter's point in the reference layout (the centre of its icon).
    glm::vec2 counterPoint(Currency c) const;

  private:
    struct Piece {
        GameObject* obj = nullptr;
        RectTransform* rect = nullptr;
        bool used = false;
        bool last = false;  // the piece whose landing counts the flight
        Currency currency = Currency::Gold;
        int64_t amount = 0;
        glm::vec2 from{0, 0};
        float age = 0;  // negative while it waits its turn
    };
    struct Flash {
        GameObject* obj = nullptr;
        RectTransform* ring = nullptr;
        Label* label = nullptr;
        float age = 0;
        bool used = false;
    };
    void land(Piece& p);

    std::array<Piece, kSlots> pieces_{};
    std::array<Flash, 4> flashes_{};
    std::array<RectTransform*, 3> counters_{};
    std::array<RectTransform*, 3> icons_{};
    std::array<float, 3> pulse_{};
    std::array<int32_t, 3> landed_{};
};
