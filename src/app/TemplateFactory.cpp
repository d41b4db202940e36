/*
 * Builds template objects from plain configuration structs by adding components and child objects
 * and copying the values over. The machine, hero and text builders work on a root object supplied
 * by the caller and attach everything to it; the material and bag item builders return new values
 * and touch no game object. Enum fields arrive as numbers and are cast without a range check, so
 * the configuration must already hold valid ones.
 */
#include "app/TemplateFactory.h"

#include "crew/Hero.h"
#include "crew/HudEnemy.h"
#include "crew/HudHero.h"
#include "machines/Machine.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshAgent.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"

namespace {
// A config not marked present adds no component at all. Shapes other than Box become spheres, and
// both radius and halfExtents are copied whichever shape is chosen.
void addCollider(GameObject& o, const ColliderConfig& c) {
    if (!c.present) return;
    auto& col = o.addComponent<Collider>();
    col.layer = c.layer;
    col.shape = c.shape == ColliderShape::Box ? Collider::Shape::Box : Collider::Shape::Sphere;
    col.center = c.center;
    col.radius = c.radius;
    col.halfExtents = c.halfExtents;
}
}  // namespace

// The returned reference is to the component on `root`, so it lives only as long as that object
// does.
Machine& TemplateFactory::machine(GameObject& root, const MachineTemplateConfig& c) {
    auto& m = root.addComponent<Machine>();
    m.machineType = static_cast<MachineType>(c.machineType);
    m.maxWorker = c.maxWorker;
    m.r = c.r;
    m.png = c.png;
    // buildPo is used right after addComponent, so a Machine has to come with its own record from
    // construction. Templates start at level 1.
    m.buildPo->machineType = c.machineType;
    m.buildPo->level = 1;
    addCollider(root, c.collider);
    root.addComponent<MeshRenderer>().model = c.name;
    // Places are numbered from 0 in config order: three positions give workpos0, workpos1 and
    // workpos2, each relative to the machine's root.
    for (std::size_t i = 0; i < c.workPositions.size(); ++i)
        root.createChild("workpos" + std::to_string(i)).setLocalPosition(c.workPositions[i]);
    return m;
}

// Root carries the hero, agent and collider, with two children, "model" and then "hud". Creating
// the hud first would break the rule that the model is the first child.
Hero& TemplateFactory::hero(GameObject& root, const HeroTemplateConfig& c, bool enemy) {
    auto& h = root.addComponent<Hero>();
    h.heroType = enemy ? HeroType::dj_敌军 : HeroType::yj_友军;
    h.liuxyType = static_cast<LiuxyType>(c.liuxyType);
    h.png = c.png;
    root.addComponent<NavMeshAgent>();
    addCollider(root, c.collider);

    // The model is the first child: the animation state machine and the skinned mesh live there.
    GameObject& model = root.createChild("model");
    model.addComponent<Animator>();
    auto& mesh = model.addComponent<MeshRenderer>();
    mesh.model = c.name;
    mesh.skinned = true;

    GameObject& hud = root.createChild("hud");
    hud.setLocalPosition(c.hud.offset);
    // Bars differ only in height within the hud; x and z stay 0, and the hud's own offset moves
    // them all together.
    for (const BarConfig& b : c.hud.bars) {
        GameObject& bar = hud.createChild(b.name);
        bar.setLocalPosition({0, b.y, 0});
        auto& s = bar.addComponent<Sprite>();
        s.size = b.size;
        s.color = b.color;
    }
    // The two sides get different hud components: an enemy takes only `max`, while the work bar
    // limit and the text's start and end heights are used for the crew alone.
    if (enemy) {
        auto& e = hud.addComponent<HudEnemy>();
        e.max = c.hud.max;
    } else {
        auto& hh = hud.addComponent<HudHero>();
        hh.max = c.hud.max;
        hh.workMax = c.hud.workMax;
        hh.textY_start = c.hud.textY_start;
        hh.textY_end = c.hud.textY_end;
    }
    return h;
}

void TemplateFactory::floatingText(GameObject& root, const TextTemplateConfig& c) {
    auto& label = root.addComponent<TextLabel>();
    label.color = c.color;
    label.fontSize = c.size;
}

// Colors are stored under the keys "body" and "accent", so code reading the material has to ask
// for exactly these names.
std::shared_ptr<Material> TemplateFactory::material(const MaterialConfig& c) {
    auto m = std::make_shared<Material>();
    m->name = c.name;
    m->colors["body"] = c.body;
    m->colors["accent"] = c.accent;
    return m;
}

BagItem TemplateFactory::item(const ItemTemplateConfig& c) {
    BagItem b;
    b.itemType = static_cast<ItemType>(c.itemType);
    b.itemQuality = static_cast<ItemQuality>(c.itemQuality);
    b.png = c.png;
    return b;
}
