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

    runHooks(hooks_);
    TweenManager::instance().tick(Time::deltaTime(), Time::unscaledDeltaTime());

    world_.runDestructions();
    runHooks(endHooks_);
}

void GameLoop::runHooks(std::vector<std::unique_ptr<Hook>>& list) {
    // By index and up to the count at the start: a hook may add another, which runs from the next frame.
    for (std::size_t i = 0, n = list.size(); i < n; ++i)
        if (!list[i]->removed) list[i]->fn();
    if (hookRemoved_) {
        std::erase_if(hooks_, [](const auto& h) { return h->removed; });
        std::erase_if(endHooks_, [](const auto& h) { return h->removed; });
        hookRemoved_ = false;
    }
}

GameLoop::HookId GameLoop::addHook(std::vector<std::unique_ptr<Hook>>& list, std::function<void()> hook) {
    const HookId id = nextHookId_++;
    list.push_back(std::make_unique<Hook>(Hook{id, std::move(hook), false}));
    return id;
}

GameLoop::HookId GameLoop::addAfterFrame(std::function<void()> hook) {
    return addHook(hooks_, std::move(hook));
}

GameLoop::HookId GameLoop::addFrameEnd(std::function<void()> hook) {
    return addHook(endHooks_, std::move(hook));
}

void GameLoop::removeAfterFrame(HookId id) {
    for (auto* list : {&hooks_, &endHooks_})
        for (auto& h : *list)
            if (h->id == id && !h->removed) {
                // Dropped after the hook round: the hook being removed may be the one running now.
                h->removed = true;
                hookRemoved_ = true;
            }
}
