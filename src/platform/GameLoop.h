#pragma once
#include <functional>
#include <memory>
#include <vector>

class World;
class Clock;

// The one main loop. Each frame(dt), with dt the real length of the frame in seconds:
//   1. Time is published: deltaTime = dt * timeScale, unscaledDeltaTime = dt, time and frameCount advance.
//   2. On the first frame the world starts (every creation step, see World::start).
//   3. First-frame steps of components not yet started.
//   4. Fixed steps of exactly Time::kFixedStep game seconds from an accumulator of scaled time. A frame runs
//      at most maxCatchUpSteps() * max(1, ceil(timeScale)) of them, so a speed-up keeps its pace while a
//      stall drops its backlog instead of spiralling.
//   5. First-frame steps again (for objects made during the fixed steps), then update, then lateUpdate.
//   6. After-frame hooks, in the order added (tweens and the like).
//   7. Destructions that are due.
//   8. Frame-end hooks, in the order added: the frame's last word, after everything it changed (writing
//      what the frame left to be stored, for one).
// Within a phase components run in tree order: roots in order, each object before its children.
class GameLoop {
  public:
    using HookId = int;

    GameLoop(World& world, Clock& clock);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    void frame(double dt);

    // Called after every frame's lateUpdate. A hook may add or remove hooks; an added one runs from the
    // next frame, a removed one no more.
    HookId addAfterFrame(std::function<void()> hook);
    void removeAfterFrame(HookId id);
    // Called at the very end of every frame, after the destructions; removed as after-frame hooks are.
    HookId addFrameEnd(std::function<void()> hook);

    int maxCatchUpSteps() const { return maxCatchUpSteps_; }
    void setMaxCatchUpSteps(int steps) { maxCatchUpSteps_ = steps < 1 ? 1 : steps; }
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }
    long long fixedStepCount() const { return fixedStepCount_; }

  private:
    struct Hook {
        HookId id;
        std::function<void()> fn;
        bool removed;
    };

    World& world_;
    Clock& clock_;
    double accumulator_ = 0;
    int maxCatchUpSteps_ = 8;
    int fixedStepsLastFrame_ = 0;
    long long fixedStepCount_ = 0;
    // Hooks by pointer, so one that adds another is not moved while it runs.
    std::vector<std::unique_ptr<Hook>> hooks_;
    std::vector<std::unique_ptr<Hook>> endHooks_;
    HookId addHook(std::vector<std::unique_ptr<Hook>>& list, std::function<void()> hook);
    void runHooks(std::vector<std::unique_ptr<Hook>>& list);
    HookId nextHookId_ = 1;
    bool hookRemoved_ = false;
};
