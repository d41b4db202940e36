/*
 * Colours price labels and dims buttons according to what the player can do now. price and action
 * attach an Affordance to an object, or reuse the one it has, and update refreshes the marks
 * through follow. Instances enter a shared list when constructed and leave it when destroyed;
 * tipAt and live search that list. One instance can hold a price label, several button checks, or
 * both.
 */
#include "ui/Affordance.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/GuideTexts.h"
#include "core/MyI18N.h"
#include "core/SaveDataPo.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

namespace {
// Created on first use, so it exists before the first instance registers. The pointers are not
// owned.
std::vector<Affordance*>& all() {
    static std::vector<Affordance*> v;
    return v;
}

Affordance& on(GameObject& o) {
    if (auto* a = o.getComponent<Affordance>()) return *a;
    return o.addComponent<Affordance>();
}

// True when the two are the same object or either is an ancestor of the other, so a label inside a
// button matches a hit on that button.
bool inside(const GameObject* w, const GameObject* top) {
    for (const GameObject* o = w; o; o = o->parent())
        if (o == top) return true;
    for (const GameObject* o = top; o; o = o->parent())
        if (o == w) return true;
    return false;
}
}  // namespace

Affordance::Affordance() {
    all().push_back(this);
}
// Label and checks are not copied: the source's pointers would make the copy drive the original
// row's widgets.
Affordance::Affordance(const Affordance& other) : ComponentBase<Affordance>(other) {
    // A copied row marks its own label again when its panel writes the price.
    all().push_back(this);
}
Affordance::~Affordance() {
    std::erase(all(), this);
}

Affordance::Price Affordance::shortfall(Price p) {
    const DataManager* dm = DataManager::instance;
    // Without a save record the wallet counts as empty and the whole price is missing.
    if (!dm || !dm->saveDataPo) return p;
    const SaveDataPo& r = *dm->saveDataPo;
    // A price of 50 gold against 20 owned gives 30; a surplus is clamped to 0.
    return {std::max(0, p.gold - r.money), std::max(0, p.diamond - r.diamond), std::max(0, p.iron - r.iron)};
}

bool Affordance::covered(Price p) {
    const Price s = shortfall(p);
    return s.gold == 0 && s.diamond == 0 && s.iron == 0;
}

std::string Affordance::needText(Price p, bool zh) {
    const Price s = shortfall(p);
    std::string parts;
    // Short of 30 gold and 5 iron, this adds the gold part, the joining word, then the iron part.
    auto add = [&](int32_t n, const char* key) {
        if (n <= 0) return;
        if (!parts.empty()) parts += GuideTexts::get("afford_and", zh);
        parts += GuideTexts::format(key, zh, {std::to_string(n)});
    };
    add(s.gold, "afford_gold");
    add(s.diamond, "afford_diamond");
    add(s.iron, "afford_iron");
    return parts.empty() ? std::string() : GuideTexts::format("afford_need", zh, {parts});
}

void Affordance::price(Label& label, Price p) {
    Affordance& a = on(label.gameObject());
    // The base colour is read only for a new label. On a later price the label may already be red,
    // and that red would be kept as its normal colour.
    if (a.label_ != &label) {
        a.label_ = &label;
        a.base_ = label.color;
    }
    a.price_ = p;
    a.follow();
}

void Affordance::action(GameObject& owner, Button& button, std::function<bool()> canRun) {
    Affordance& a = on(owner);
    // A button marked again gets its check replaced, so two checks never set the same dimmed flag
    // in turn.
    for (Check& c : a.checks_)
        if (c.button == &button) {
            c.canRun = std::move(canRun);
            a.follow();
            return;
        }
    a.checks_.push_back({&button, std::move(canRun)});
    a.follow();
}

void Affordance::follow() {
    if (label_) {
        const bool any = price_.gold > 0 || price_.diamond > 0 || price_.iron > 0;
        short_ = any && !covered(price_);
        label_->color = short_ ? kShortColor : base_;
    }
    // An empty canRun leaves the button undimmed and is not called.
    for (Check& c : checks_) c.button->dimmed = c.canRun && !c.canRun();
}

void Affordance::update() {
    follow();
}

int Affordance::dimmedButtons() const {
    return static_cast<int>(std::count_if(checks_.begin(), checks_.end(), [](const Check& c) {
        return c.button->dimmed && c.button->visible;
    }));
}

std::vector<std::string> Affordance::dimmedNames() const {
    std::vector<std::string> out;
    for (const Check& c : checks_)
        if (c.button->dimmed && c.button->visible) out.push_back(c.button->name);
    return out;
}

std::string Affordance::tipAt(const UiCanvas& canvas, glm::vec2 at, UiRect& where) {
    const GameObject* top = canvas.hit(at);
    for (const Affordance* a : all()) {
        if (!a->isShort() || !a->gameObject().activeInHierarchy()) continue;
        const auto* rt = a->gameObject().getComponent<RectTransform>();
        if (!rt) continue;
        const UiRect r = rt->rect();
        if (at.x < r.x || at.y < r.y || at.x > r.x + r.w || at.y > r.y + r.h) continue;
        // A label under an unrelated object gives no tip; when nothing is hit, the rectangle alone
        // decides.
        if (top && !inside(&a->gameObject(), top)) continue;
        where = r;
        return needText(a->price_, MyI18N::Instance().isChinese());
    }
    return "";
}

std::vector<const Affordance*> Affordance::live() {
    std::vector<const Affordance*> out;
    // Objects in a hidden branch are left out, whatever marks they last had.
    for (const Affordance* a : all())
        if (a->gameObject().activeInHierarchy() && (a->isShort() || a->dimmedButtons() > 0))
            out.push_back(a);
    return out;
}
