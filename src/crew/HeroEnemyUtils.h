#pragma once

class Hero;

// What a boarding enemy does every fixed step: wander on floor 0, look for crew within 30 units, walk to
// one and strike it until it is down, then wander on.
class HeroEnemyUtils {
  public:
    static constexpr float atkDistance = 6.0f;   // strike without walking when closer
    static constexpr float kLookRadius = 30.0f;  // how far a patrolling enemy looks for crew
    static constexpr int kLookLimit = 10;        // most colliders one look returns
    static void update(Hero& hero);
};
