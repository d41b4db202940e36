/*
 * Shows one crew member as a row of the roster and hands a press on the row to whatever callback
 * its owner has set.
 */
#include "crew_ui/panels/HeroItem.h"

#include <string>

#include "core/MyI18N.h"
#include "crew/Hero.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"

void HeroItem::awake() {
    wire();
}

void HeroItem::onBind() {
    auto* ui = gameObject().getComponent<UIButton>();
    if (!ui) ui = &gameObject().addComponent<UIButton>(gameObject().name());
    button = &ui->button;
}

void HeroItem::onWire() {
    button->addListener([this] {
        // The callback is copied first, so it stays alive through the call even if it replaces or
        // clears onClick.
        if (auto f = onClick) f();
    });
}

void HeroItem::init(Hero* member) {
    wire();
    hero = member;
    renderAuto();
}

void HeroItem::renderAuto() {
    wire();
    const Hero* h = hero.get();
    // An empty reference leaves the last picture and texts standing.
    if (!h) return;
    rawImage->sprite = h->png;
    lvText->text = MyI18N::format("Lv {0}", {std::to_string(h->level)});
    nameText->text = MyI18N::Lang("hero_name_" + std::to_string(h->idx));
}

void HeroItem::setColor(Color c) {
    wire();
    bgImage->color = c;
}
