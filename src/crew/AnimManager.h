#pragma once
#include <string>

class Animator;

// The contract between the game and a hero's animation state machine: one integer "animType" naming the
// looping pose, and triggers for one-shot attack moves.
class AnimManager {
  public:
    static constexpr const char* AnimType = "animType";

    explicit AnimManager(Animator* animator) : animator_(animator) {}

    void setAnimType(int animType);
    void trigger(const std::string& name);

    void play_idle() { setAnimType(0); }
    void play_walk() { setAnimType(1); }
    void play_walk_zombie() { setAnimType(2); }
    void play_fly() { setAnimType(3); }
    void play_work1() { setAnimType(21); }
    void play_work2() { setAnimType(22); }
    void play_work3_gao() { setAnimType(23); }
    void play_sleep() { setAnimType(31); }
    void play_cheer() { setAnimType(41); }
    void play_idle_arrow() { setAnimType(51); }
    void play_die1() { setAnimType(91); }
    void play_die2() { setAnimType(92); }

    void play_atk1() { trigger("atk1"); }
    void play_atk2() { trigger("atk2"); }
    void play_atk3() { trigger("atk3"); }
    void play_atk4() { trigger("atk4"); }
    void play_atk5_throw() { trigger("atk_throw"); }
    void play_atk6_arrow() { trigger("atk_arrow"); }

    Animator* animator() const { return animator_; }

  private:
    Animator* animator_;
};
