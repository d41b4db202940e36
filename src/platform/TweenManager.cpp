#include "platform/TweenManager.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Host.h"

namespace {

constexpr float kEndSlack = 1e-5f;

// Rides on an object that tweens are tied to; its token expires with the object, however the object goes
// (destroyed in play, or deleted with its world without hooks). A copy watches a new object.
class TweenTargetToken : public ComponentBase<TweenTargetToken> {
  public:
    TweenTargetToken() = default;
    TweenTargetToken(const TweenTargetToken& other) : ComponentBase(other) {}
    std::shared_ptr<const int> token = std::make_shared<const int>(0);
};

}  // namespace

TweenManager& TweenManager::instance() {
    return Host::shared<TweenManager>();
}

void TweenManager::add(std::shared_ptr<TweenState> s) {
    tweens_.push_back(std::move(s));
}

void TweenManager::finish(TweenState& s, bool complete) {
    if (s.dead) return;
    s.dead = true;
    if (!complete || s.targetGone()) return;
    if (!s.begun) {
        s.begun = true;
        if (s.begin) s.begin();
    }
    if (s.apply) s.apply(1.0f, true);
    if (s.complete) s.complete();
}

std::weak_ptr<const int> TweenManager::watch(GameObject& obj) {
    auto* t = obj.getComponent<TweenTargetToken>();
    if (!t) t = &obj.addComponent<TweenTargetToken>();
    return t->token;
}

void TweenManager::tick(float dt, float unscaledDt) {
    ticking_ = true;
    // Tweens added by callbacks during this tick wait for the next one.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
        // Nothing takes a tween out of the list during a tick (clear() and killTarget() only mark it dead;
        // the dead go after the loop), and new ones only move the list's handles, so the tween itself stays
        // where it is for the whole call. Not copying the handle saves two atomic counts per tween and
        // frame, which once crowd threads run is most of what a tick costs.
        TweenState* s = tweens_[i].get();
        if (s->dead) continue;
        if (s->targetGone()) {
            s->dead = true;
            continue;
        }
        s->clock += s->unscaled ? unscaledDt : dt;
        if (s->clock + kEndSlack < s->delay) continue;
        if (!s->begun) {
            s->begun = true;
            if (s->begin) s->begin();
            if (s->dead) continue;
        }
        const float run = s->clock - s->delay;
        // Frame lengths summed as floats fall just short of round durations (50 x 0.02 < 1); without the
        // slack such a tween would end one frame late.
        if (run + kEndSlack < s->duration) {
            s->apply(Easing::evaluate(s->ease, run / s->duration), false);
            continue;
        }
        s->apply(1.0f, true);
        if (s->dead) continue;  // killed by its own setter
        s->dead = true;
        if (s->complete) {
            // Moved out first: the callback may drop the last reference to the tween's captures.
            auto done = std::move(s->complete);
            done();
        }
    }
    ticking_ = false;
    std::erase_if(tweens_, [](const auto& s) { return s->dead; });
}

int TweenManager::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& s) { return !s->dead && !s->targetGone(); }));
}

void TweenManager::clear() {
    for (auto& s : tweens_) s->dead = true;
    // During a tick the list is still being walked; it is emptied when the tick ends.
    if (!ticking_) tweens_.clear();
}

int TweenManager::killTarget(const GameObject* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // By index: a completion callback may start new tweens (which are left alone).
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->dead || s->target != target || s->targetGone()) continue;
        finish(*s, complete);
        ++killed;
    }
    if (!ticking_) std::erase_if(tweens_, [](const auto& s) { return s->dead; });
    return killed;
}
