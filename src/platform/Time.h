#pragma once

class Clock;

// Game time, read anywhere through static accessors (Time::deltaTime(), ...). The GameLoop publishes the
// values at the start of every frame; there is one loop per program, and constructing a GameLoop resets
// them. Frame lengths are floats like the rest of the game's arithmetic; absolute times are doubles so a
// long run keeps its precision.
class Time {
  public:
    // Length of this frame in game seconds (real length times timeScale). Inside fixedUpdate it is the
    // fixed step length, so behaviour code reads the same value in either hook.
    static float deltaTime();
    // Length of this frame in real seconds, unaffected by timeScale.
    static float unscaledDeltaTime();
    // Game seconds since the loop began (sum of deltaTime).
    static double time();
    // Real seconds since the loop began (sum of unscaledDeltaTime).
    static double unscaledTime();
    // Seconds since program start, straight from the loop's clock (0 when there is no loop).
    static double realtimeSinceStartup();
    // The fixed step length: exactly 0.02 s of game time.
    static float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static constexpr double kFixedStep = 0.02;
    // Game speed: 1 is normal, 0 stops game time (and fixed steps); negative values count as 0.
    static float timeScale();
    static void setTimeScale(float scale);
    // Frames begun since the loop was made; 1 during the first frame.
    static long long frameCount();

  private:
    friend class GameLoop;
    static void reset(const Clock* clock);
    static void detachClock(const Clock* clock);
    static void beginFrame(double dt);
    static void setFixedPhase(bool inFixed);
};
