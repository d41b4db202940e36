/*
 * Flattens the ship's machines and people into named targets and works out where one of them
 * appears on the interface. A lookup by name rebuilds the list on every call, so a target reflects
 * the ship at that moment, and its object pointer is borrowed, not owned. The screen point depends
 * on the current camera and the floor in view, so ask for it again after either changes.
 */
#include "app/WorldTargets.h"

#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/GameController.h"
#include "crew/Hero.h"
#include "machines/Machine.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/ui/UiCanvas.h"

std::vector<WorldTargets::Target> WorldTargets::list(const GameController& gc) {
    std::vector<Target> out;
    if (!gc.boat) return out;
    const auto& floors = gc.boat->boatFloorList;
    for (std::size_t f = 0; f < floors.size(); ++f) {
        const auto& machines = floors[f]->machineList;
        for (std::size_t i = 0; i < machines.size(); ++i)
            out.push_back({"machine" + std::to_string(f) + "_" + std::to_string(i),
                           &machines[i]->gameObject(), static_cast<int>(f)});
    }
    for (const auto* heroes : {&gc.boat->HeroList, &gc.boat->EnemyList})
        for (Hero* h : *heroes) out.push_back({h->traceName, &h->gameObject(), h->floor});
    return out;
}

std::optional<WorldTargets::Target> WorldTargets::find(const GameController& gc, const std::string& name) {
    for (Target& t : list(gc))
        if (t.name == name) return t;
    return std::nullopt;
}

std::optional<glm::vec2> WorldTargets::screenPoint(const GameController& gc, const Target& t) {
    const Camera* cam = gc.camera ? gc.camera->getComponent<Camera>() : nullptr;
    if (!cam || !t.object || !t.object->activeInHierarchy() || t.floor != gc.floor) return std::nullopt;
    const Collider* shape = t.object->getComponent<Collider>();
    // A collider on the object itself wins over one on a child; with neither, the object's own
    // position is used.
    if (!shape) shape = t.object->getComponentInChildren<Collider>();
    const glm::vec3 centre = shape ? shape->worldCenter() : t.object->position();
    const glm::vec3 s = cam->WorldToScreenPoint(centre);
    // The far edges are exclusive: in a viewport 1280 wide, x = 1280 is already outside.
    if (s.z < cam->nearClip || s.x < 0 || s.y < 0 || s.x >= static_cast<float>(cam->viewportW) ||
        s.y >= static_cast<float>(cam->viewportH))
        return std::nullopt;
    // Camera pixels have a bottom-left origin, the window's a top-left one.
    const glm::vec2 window{s.x, static_cast<float>(cam->viewportH) - s.y};
    // Only the canvas takes the flipped point; without one, raw camera pixels are returned
    // unscaled.
    if (const UiCanvas* canvas = UiCanvas::instance) return canvas->windowToReference(window);
    return glm::vec2{s.x, s.y};
}
