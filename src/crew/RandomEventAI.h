#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/SingleInstance.h"

class Hero;
struct HeroDef;
struct HeroPo;

// Brings heroes aboard: the stored crew when the world is built, recruits, the candidates shown only as
// models, and, on its own timer, raids of enemies boarding floor 0.
class RandomEventAI : public ComponentBase<RandomEventAI>, public SingleInstance<RandomEventAI> {
  public:
    static constexpr double kRaidTimer = 30;     // seconds between raid rolls
    static constexpr float kRaidChance = 0.25f;  // chance of a raid at each roll
    static constexpr double kRaidLength = 120;   // a raid still aboard after this retreats
    static constexpr double kRaidPause = 300;    // extra wait after a raid began

    RandomEventAI();
    RandomEventAI(const RandomEventAI& o);
    ~RandomEventAI() override;

    bool isFilght = false;
    double heroTime = 0;
    double enemyTime = 0;
    double flightTime = 0;

    void update() override;

    Hero* spawnHero(const std::shared_ptr<HeroPo>& heroPo);
    Hero* spawnHero(int32_t exp);
    Hero* spawnHeroToHide(int32_t exp);
    Hero* spawnEnemy(int32_t exp);
    static void bindHero(Hero& hero, int32_t prefabIdx, int32_t heroDefIdx, int32_t materialDefIdx,
                         int32_t exp);
    void enemyEventUpdate();
    void heroEventUpdate() {}

    // The raid size for a number of raids beaten: a random count in [min, max).
    static void raidSize(int32_t beaten, int32_t& min, int32_t& max);

  private:
    glm::vec3 spawnPosition() const;
    Hero* makeRandom(const std::vector<Hero*>& templates, const std::vector<HeroDef>& defs,
                     const glm::vec3& at, int32_t exp, const char* what);
    static void applyMaterial(Hero& hero, int32_t materialDefIdx);
    int enemySerial_ = 0;
};
