#include "platform/GameLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/World.h"

namespace {
// Frame lengths arrive as decimals; without slack 0.03 + 0.01 would fall just short of two steps.
constexpr double kStepSlack = 1e-9;
}  // namespace

GameLoop::GameLoop(World& world, Clock& clock) : world_(world), clock_(clock) {
    Time::reset(&clock_);
}

GameLoop::~GameLoop() {
    Time::detachClock(&clock_);
}

void GameLoop::frame(double dt) {
    if (dt < 0) dt = 0;
    Time::beginFrame(dt);
    world_.setNow(Time::time());
    world_.start();
    world_.runStarts();

    const float scale = Time::timeScale();
    accumulator_ += dt * scale;
    const int cap = maxCatchUpSteps_ * std::max(1, static_cast<int>(std::ceil(scale)));
    int steps = 0;
    Time::setFixedPhase(true);
    while (accumulator_ + kStepSlack >= Time::kFixedStep) {
        if (steps == cap) {
            accumulator_ = 0;
            break;
        }
        accumulator_ -= Time::kFixedStep;
        ++steps;
        world_.runFixedUpdate();
    }
    Time::setFixedPhase(false);
    if (accumulator_ < 0) accumulator_ = 0;
    fixedStepsLastFrame_ = steps;
    fixedStepCount_ += steps;

    world_.runStarts();
    world_.runUpdate();
    world_.runLateUpdate();

    for (std::size_t i = 0, n = hooks_.size(); i < n; ++i)
        if (!hooks_[i]->removed) hooks_[i]->fn();
    if (hookRemoved_) {
        std::erase_if(hooks_, [](const auto& h) { return h->removed; });
        hookRemoved_ = false;
    }
    TweenManager::instance().tick(Time::deltaTime(), Time::unscaledDeltaTime());

    world_.runDestructions();
}

GameLoop::HookId GameLoop::addAfterFrame(std::function<void()> hook) {
    const HookId id = nextHookId_++;
    hooks_.push_back(std::make_unique<Hook>(Hook{id, std::move(hook), false}));
    return id;
}

void GameLoop::removeAfterFrame(HookId id) {
    for (auto& h : hooks_)
        if (h->id == id && !h->removed) {
            // Dropped after the hook round: the hook being removed may be the one running now.
            h->removed = true;
            hookRemoved_ = true;
        }
}
