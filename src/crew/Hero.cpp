/*
 * Ties a hero to the engine: it caches its components on waking, passes each fixed step to the
 * enemy or crew rules by side, and mirrors the strike cooldown on its HUD. Those rules work on the
 * shared action stack, status and as_left. awake has to run first, because the agent, animation
 * and HUD pointers are null until then.
 */
#include "crew/Hero.h"

#include "core/GameController.h"
#include "crew/AnimManager.h"
#include "crew/HeroEnemyUtils.h"
#include "crew/HeroUtils2.h"
#include "crew/HudEnemy.h"
#include "crew/HudHero.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "platform/World.h"

Hero::Hero() : heroPo(std::make_shared<HeroPo>()) {}

// A copy of a template starts with a copy of the template's record and nothing of its running state.
Hero::Hero(const Hero& o)
    : ComponentBase<Hero>(o),
      Tracked<Hero>(o),
      png(o.png),
      heroType(o.heroType),
      idx(o.idx),
      heroPo(std::make_shared<HeroPo>(o.heroPo ? *o.heroPo : HeroPo{})),
      level(o.level),
      expLevelLeft(o.expLevelLeft),
      expLevelNeed(o.expLevelNeed),
      as0(o.as0),
      zhaomuMoney(o.zhaomuMoney),
      liuxyType(o.liuxyType),
      isModel(o.isModel) {}

// Defined here because unique_ptr needs the complete AnimManager to delete it, and the header only
// forward-declares that class.
Hero::~Hero() = default;

void Hero::awake() {
    GameObject& o = gameObject();
    navMeshAgent = o.getComponent<NavMeshAgent>();
    GameObject* first = o.child(0);
    animator = first ? first->getComponent<Animator>() : nullptr;
    animManager = std::make_unique<AnimManager>(animator);
    hudHero = o.getComponentInChildren<HudHero>(true);
    hudEnemy = o.getComponentInChildren<HudEnemy>(true);
}

void Hero::fixedUpdate() {
    if (isModel) return;
    if (isEnemy())
        HeroEnemyUtils::update(*this);
    else
        HeroUtils2::update(*this);
}

void Hero::lateUpdate() {
    // With as0 = 2 and as_left = 0.5 the bar gets a quarter of its full width; a zero as0 gives an
    // empty bar instead of a division by zero.
    const float rate = as0 != 0 ? as_left / as0 : 0.0f;
    if (!isEnemy()) {
        if (hudHero && hudHero->_as) hudHero->_as->size.x = rate * hudHero->max;
    } else if (hudEnemy && hudEnemy->_as) {
        hudEnemy->_as->size.x = rate * hudEnemy->max;
    }
}

void Hero::onPointerClick() {
    // While any panel is open a tap does nothing; a candidate shown only as a model is never tapped.
    if (isModel || (GameController::instance && GameController::instance->isOpenWin)) return;
    // Calls a copy, so a handler that replaces tapAction does not destroy the function while it
    // runs.
    if (auto open = tapAction) open(*this);
}

void Hero::runOff() {
    isRunOff = true;
    curAction = nullptr;
    aStack.clear();
    // From here the tween below moves the body, so the agent must no longer write the position.
    if (navMeshAgent) {
        navMeshAgent->stop();
        navMeshAgent->updatePosition = false;
    }
    GameObject* o = &gameObject();
    const glm::vec3 start = o->position();
    Tween::floatTo(start.y, start.y + 100.0f, 3.0f, [o](float y) {
        glm::vec3 p = o->position();
        p.y = y;
        o->setPosition(p);
    }).setTarget(o);
    if (World* w = o->world()) w->destroy(*o, 3.0f);
}
