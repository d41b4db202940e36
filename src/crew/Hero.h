#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/HeroPo.h"
#include "crew/HeroStatus.h"
#include "crew/HeroType.h"
#include "crew/LiuxyType.h"
#include "crew/MyAction.h"
#include "platform/Component.h"
#include "platform/LiveRef.h"

class AnimManager;
class Animator;
class HudEnemy;
class HudHero;
class NavMeshAgent;

// Everyone who walks on the boat: a crew member or a boarding enemy.
class Hero : public ComponentBase<Hero>, public Tracked<Hero> {
  public:
    Hero();
    Hero(const Hero& other);
    ~Hero() override;

    std::string png;
    HeroType heroType = HeroType::yj_友军;
    int32_t idx = 0;
    std::shared_ptr<HeroPo> heroPo;
    int32_t level = 1;
    int32_t expLevelLeft = 0;
    int32_t expLevelNeed = 100;
    std::vector<std::shared_ptr<MyAction>> aStack;  // the next action at the back
    std::shared_ptr<MyAction> curAction;
    std::shared_ptr<MyAction> lastAction;
    HeroStatus heroStatus = HeroStatus::Idle;
    NavMeshAgent* navMeshAgent = nullptr;
    Animator* animator = nullptr;
    int32_t floor = 0;
    std::unique_ptr<AnimManager> animManager;
    float as0 = 1.0f;
    float as_left = 0;
    HudHero* hudHero = nullptr;
    HudEnemy* hudEnemy = nullptr;
    int32_t zhaomuMoney = 0;
    LiuxyType liuxyType = LiuxyType::l1_悲伤;
    std::string testMsgCur, testMsg;
    bool isModel = false;
    // Set by runOff(): the enemy has left the boat and only waits for its removal. It no longer acts,
    // strikes or can be struck.
    bool isRunOff = false;

    // How traces and snapshots name this hero ("crew0", "enemy3").
    std::string traceName;

    bool isEnemy() const { return heroType == HeroType::dj_敌军; }
    void pushAction(std::shared_ptr<MyAction> a) { aStack.push_back(std::move(a)); }
    // Without a current action, the top of the queue becomes current. False when there is still none.
    bool takeQueuedAction() {
        if (!curAction && !aStack.empty()) {
            curAction = std::move(aStack.back());
            aStack.pop_back();
        }
        return curAction != nullptr;
    }

    void awake() override;
    void fixedUpdate() override;
    void lateUpdate() override;

    // A tap on the hero: opens the roster on it when no panel is open.
    void onPointerClick();
    // What a tap opens (the interface sets it: the crew roster with this hero selected).
    static inline std::function<void(Hero&)> tapAction;
    // An enemy leaving at the end of a raid: stops acting at once, rises out of sight and is gone 3
    // seconds later.
    void runOff();
};
