/*
 * Turns a floating-text request into a copy of a template hung under the hero's HUD object.
 * makeText() builds and places the copy, then show() either schedules its removal or animates it
 * from textY_start to textY_end and removes it at the end.
 */
#include "crew/WorldFloatingTexts.h"

#include "crew/Hero.h"
#include "crew/HudHero.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
// Returns null when the hero has no HUD, no template is given or the hero is in no world; show()
// then drops the text.
GameObject* makeText(Hero& hero, const GameObject* templ, const std::string& str) {
    if (!hero.hudHero || !templ) return nullptr;
    World* w = hero.gameObject().world();
    if (!w) return nullptr;
    GameObject& parent = hero.hudHero->gameObject();
    GameObject& t = w->instantiate(*templ, &parent);
    if (auto* label = t.getComponentInChildren<TextLabel>(true)) label->text = str;
    t.setLocalPosition({0, hero.hudHero->textY_start, 0});
    return &t;
}
}  // namespace

void WorldFloatingTexts::show(const FloatingText& ft) {
    if (!ft.hero) return;
    Hero& hero = *ft.hero;
    GameObject* t = makeText(hero, ft.templ, ft.text);
    if (!t) return;
    if (!ft.rising) {
        t->world()->destroy(*t, ft.seconds);
        return;
    }
    // hudHero can be read here without a test because makeText() returns null when it is missing.
    const float from = hero.hudHero->textY_start;
    const float to = hero.hudHero->textY_end;
    Tween::floatTo(from, to, 2.0f,
                   [t](float y) {
                       glm::vec3 p = t->localPosition();
                       p.y = y;
                       t->setLocalPosition(p);
                   })
        .setEase(Ease::OutCubic)
        .setDelay(ft.delay > 0 ? ft.delay : 0)
        .setTarget(t)
        .onComplete([t] {
            // The text may already be marked for destruction or out of its world when the tween
            // ends, so it is destroyed just if neither is the case.
            if (t->world() && !t->destroyRequested()) t->world()->destroy(*t);
        });
}
