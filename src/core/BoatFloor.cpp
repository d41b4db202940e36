/*
 * Finds the floor's exit and machine container by name; without an exit, exitPosition becomes the
 * origin.
 */
#include "core/BoatFloor.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

void BoatFloor::awake() {
    GameObject* exit = gameObject().find("出口");
    if (!exit) Log::notice("需要设置 出口");
    buildsTrans = gameObject().find("builds");
    exitPosition = exit ? exit->position() : glm::vec3(0);
}
