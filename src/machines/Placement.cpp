#include "machines/Placement.h"

#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/GameController.h"
#include "machines/Machine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

void Placement::begin(Machine& preview) {
    GameController& gc = *GameController::instance;
    // A placement started over another one replaces it: the older preview must not stay in the world.
    if (gc.buildingObj && gc.buildingObj != &preview) end();
    gc.isBuilding = true;
    gc.buildingObj = &preview;
    for (MeshRenderer* mesh : preview.gameObject().getComponentsInChildren<MeshRenderer>(true))
        mesh->material = gc.selectMaterial;
    preview.checkBuild();
}

void Placement::end() {
    GameController& gc = *GameController::instance;
    Machine* preview = gc.buildingObj;
    gc.isBuilding = false;
    gc.buildingObj = nullptr;
    if (!preview) return;
    // Destruction waits for the frame's end; until then the preview must neither be drawn nor count in a
    // placement test or a pick (a placement that replaces this one tests its spot at once).
    GameObject& obj = preview->gameObject();
    obj.setActive(false);
    if (obj.world()) obj.world()->destroy(obj);
}

Machine* Placement::preview() {
    GameController* gc = GameController::instance;
    return gc && gc->isBuilding ? gc->buildingObj : nullptr;
}

void Placement::followFloor(int floor) {
    GameController* gc = GameController::instance;
    if (!gc || !gc->isBuilding || !gc->buildingObj) return;
    BoatFloor* f = gc->boat ? gc->boat->floorAt(floor) : nullptr;
    if (!f) return;
    const glm::vec3 p = f->gameObject().position();
    gc->buildingObj->gameObject().setPosition(p + (f->buildBoxPos1 + f->buildBoxPos2) / 2.0f);
    gc->buildingObj->checkBuild();
}
