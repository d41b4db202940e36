/*
 * Animates gains as small pieces flying to the currency counters, which pulse on arrival, and
 * shows short ring flashes with a text. build creates fixed pools of hidden pieces and flashes;
 * fly and flash claim entries, and update moves them, frees the finished ones and calls land. A
 * used flag marks a claimed entry, and a last flag marks the piece that reports the whole gain.
 * This is display only: amounts are carried for the trace and for inFlight, and no balance is
 * changed.
 */
#include "ui/GainFlights.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/UiSkin.h"

namespace {
constexpr float kPiece = 26;

Color colourOf(GainFlights::Currency c) {
    switch (c) {
        case GainFlights::Currency::Gold:
            return UiSkin::kGold;
        case GainFlights::Currency::Diamond:
            return UiSkin::kDiamond;
        case GainFlights::Currency::Iron:
            return UiSkin::kIron;
    }
    // Reached only by a value outside the three cases.
    return UiSkin::kGold;
}
}  // namespace

const char* GainFlights::name(Currency c) {
    switch (c) {
        case Currency::Gold:
            return "gold";
        case Currency::Diamond:
            return "diamond";
        case Currency::Iron:
            return "iron";
    }
    return "gold";
}

GainFlights& GainFlights::build(GameObject& canvasRoot, GameObject* bar) {
    GameObject& holder = UiFactory::node(canvasRoot, kName, UiFactory::Place::fill());
    auto& group = holder.addComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& layer = holder.addComponent<GainFlights>();
    // Both arrays must follow the numeric order of Currency, because counters_ and icons_ are
    // indexed by its value.
    const char* texts[3] = {"goldtext", "diamondtext", "irontext"};
    const char* icons[3] = {"goldIcon", "diamondIcon", "ironIcon"};
    for (std::size_t i = 0; i < 3; ++i) {
        // A null bar or an absent child leaves a null pointer, which counterPoint and update check
        // for.
        GameObject* t = bar ? bar->find(texts[i]) : nullptr;
        GameObject* ic = bar ? bar->find(icons[i]) : nullptr;
        layer.counters_[i] = t ? t->getComponent<RectTransform>() : nullptr;
        layer.icons_[i] = ic ? ic->getComponent<RectTransform>() : nullptr;
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        Piece& p = layer.pieces_[i];
        GameObject& o = UiSkin::box(holder, "piece" + std::to_string(i), {0, 0}, {0, 0}, {kPiece, kPiece},
                                    UiSkin::kGold, kPiece / 2, false);
        p.obj = &o;
        p.rect = o.getComponent<RectTransform>();
        // With a central pivot the piece shrinks about its middle in flight.
        p.rect->pivot = {0.5f, 0.5f};
        o.setActive(false);
    }
    // The flashes belong to the ship in view: under the menu, the side buttons and every panel.
    GameObject& under = UiFactory::node(canvasRoot, "LevelFlashes", UiFactory::Place::fill());
    auto& underGroup = under.addComponent<CanvasGroup>();
    underGroup.blocksRaycasts = false;
    underGroup.interactable = false;
    under.setSiblingIndex(0);
    for (std::size_t i = 0; i < layer.flashes_.size(); ++i) {
        Flash& f = layer.flashes_[i];
        GameObject& o = UiSkin::node(under, "levelFlash" + std::to_string(i), {0, 0}, {0, 0}, {140, 140});
        o.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        // This group fades ring and text together, while update scales only the ring, so the text
        // keeps its size.
        o.addComponent<CanvasGroup>();
        GameObject& ring = UiSkin::box(o, "ring", {0.5f, 0.5f}, {0, 0}, {140, 140}, {1.0f, 0.95f, 0.6f, 0.45f}, 70, false);
        ring.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        GameObject& text = UiSkin::node(o, "text", {0.5f, 0.5f}, {0, 40}, {160, 40});
        text.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        Label& l = UiSkin::label(text, "", 30, UiSkin::kTitleText);
        l.wrap = false;
        f.obj = &o;
        f.ring = ring.getComponent<RectTransform>();
        f.label = &l;
        o.setActive(false);
    }
    return layer;
}

glm::vec2 GainFlights::counterPoint(Currency c) const {
    const RectTransform* icon = icons_[static_cast<std::size_t>(c)];
    // Without an icon the target is a fixed spot, 196 further right per currency: index 1 gives
    // (256, 676).
    if (!icon) return {60.0f + 196.0f * static_cast<float>(c), 720 - 44};
    const UiRect r = icon->rect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

void GainFlights::fly(Currency currency, int64_t amount, glm::vec2 from) {
    // An empty or negative gain shows nothing, not even a pulse.
    if (amount <= 0) return;
    int placed = 0;
    Piece* lastPiece = nullptr;
    for (Piece& p : pieces_) {
        // Takes free pieces up to kPieces. If fewer are free the gain flies with those, still
        // carrying its full amount.
        if (p.used) continue;
        p.used = true;
        p.last = false;
        p.currency = currency;
        p.amount = amount;
        // Staggers the starting points: (-10, 0), (10, 6), (-10, 12) and so on from the given
        // point.
        p.from = from + glm::vec2{static_cast<float>(placed % 2 ? 10 : -10), static_cast<float>(placed * 6)};
        // A negative age is a delay: the third piece waits two staggers before it starts.
        p.age = -kStagger * static_cast<float>(placed);
        p.obj->getComponent<Image>()->color = colourOf(currency);
        p.rect->setScreenPosition(p.from);
        // Stays hidden until update sees its age reach 0.
        p.obj->setActive(false);
        lastPiece = &p;
        if (++placed == kPieces) break;
    }
    // With every piece in the air the gain lands at once: no flight, but its counter still pulses.
    if (!lastPiece) {
        // A temporary piece is enough, as land reads only the currency, the amount and the last
        // flag.
        Piece none;
        none.currency = currency;
        none.amount = amount;
        none.last = true;
        land(none);
        return;
    }
    // The piece placed last has the longest delay and so arrives last, which reports the gain
    // once, at its end.
    lastPiece->last = true;
}

void GainFlights::flash(glm::vec2 at, const std::string& text) {
    // When all flashes are busy the first one is taken over and restarted with the new text.
    Flash* f = &flashes_[0];
    for (Flash& c : flashes_)
        if (!c.used) {
            f = &c;
            break;
        }
    f->used = true;
    f->age = 0;
    f->label->text = text;
    f->obj->getComponent<RectTransform>()->setScreenPosition(at);
    f->obj->setActive(true);
}

void GainFlights::land(Piece& p) {
    const auto c = static_cast<std::size_t>(p.currency);
    // Each arriving piece restarts the pulse, but only the last one goes on to count and trace the
    // gain, so landed_ counts gains, not pieces.
    pulse_[c] = kPulseSeconds;
    if (!p.last) return;
    ++landed_[c];
    if (Trace::on()) Trace::emit("gainLanded", {{"currency", name(p.currency)}, {"amount", p.amount}});
}

void GainFlights::update() {
    const float dt = Time::unscaledDeltaTime();
    for (Piece& p : pieces_) {
        if (!p.used) continue;
        p.age += dt;
        if (p.age < 0) continue;
        p.obj->setActive(true);
        const float t = std::min(1.0f, p.age / kFlightSeconds);
        // Read again each frame, so the flight follows an icon that moves.
        const glm::vec2 to = counterPoint(p.currency);
        // Up first, then in: a curve over the straight line, eased in.
        const float e = t * t * (3 - 2 * t);
        glm::vec2 at = p.from + (to - p.from) * e;
        // The arc adds 60 at the middle and nothing at the ends, so the piece still finishes on
        // its target.
        at.y += std::sin(t * 3.14159265f) * 60;
        p.rect->setScreenPosition(at);
        p.rect->scale = 1.0f - 0.35f * t;
        if (t >= 1) {
            // Freeing the slot leaves currency, amount and last in place for land to read.
            p.used = false;
            p.obj->setActive(false);
            land(p);
        }
    }
    for (std::size_t c = 0; c < 3; ++c) {
        pulse_[c] = std::max(0.0f, pulse_[c] - dt);
        // The sine rises and falls as the time runs out: with half of it left k is 1 and the
        // counter is at 1.25. Running after the pieces lets a landing show in the same frame.
        const float k = pulse_[c] > 0 ? std::sin(pulse_[c] / kPulseSeconds * 3.14159265f) : 0.0f;
        if (counters_[c]) counters_[c]->scale = 1.0f + 0.25f * k;
        if (icons_[c]) icons_[c]->scale = 1.0f + 0.15f * k;  // grows right, short of its text
    }
    for (Flash& f : flashes_) {
        if (!f.used) continue;
        f.age += dt;
        const float t = std::min(1.0f, f.age / kFlashSeconds);
        f.ring->scale = 0.4f + 0.9f * t;
        // Squaring t keeps the flash bright at first, with alpha still 0.75 at half time, while
        // the ring grows from 0.4 to 1.3.
        if (auto* g = f.obj->getComponent<CanvasGroup>()) g->alpha = 1 - t * t;
        if (t >= 1) {
            f.used = false;
            f.obj->setActive(false);
        }
    }
}

std::vector<GainFlights::Flight> GainFlights::inFlight() const {
    std::vector<Flight> out;
    // Only last pieces are listed, so a gain appears once and remains until its final piece lands.
    for (const Piece& p : pieces_)
        if (p.used && p.last) out.push_back({p.currency, p.amount});
    return out;
}
