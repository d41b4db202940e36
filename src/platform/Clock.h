#pragma once
#include "platform/DateTime.h"

// The one time source of the game. Playing reads the wall clock; headless runs advance a simulated clock.
// The local date and time start from a moment fixed at start-up (the machine's local time, or --now) and
// advance with the clock, so a replay of a headless run sees the same dates.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the program started; never affected by game-speed scaling.
    virtual double realtimeSinceStartup() const = 0;
    DateTime localNow() const;
    void setStartDateTime(const DateTime& t) { start_ = t; }
    const DateTime& startDateTime() const { return start_; }
    // The machine's local date and time right now (only the clocks themselves use this).
    static DateTime systemLocalNow();

  protected:
    Clock();

  private:
    DateTime start_;
};

class SimulatedClock : public Clock {
  public:
    double realtimeSinceStartup() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0;
};

class WallClock : public Clock {
  public:
    WallClock();
    double realtimeSinceStartup() const override;

  private:
    long long startNanos_;
};
