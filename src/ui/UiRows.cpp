/*
 * Hides a list row at once and leaves destruction to its world.
 */
#include "ui/UiRows.h"

#include "platform/World.h"

void UiRows::retire(GameObject& row) {
    row.setName("");
    row.setActive(false);
    if (World* w = row.world()) w->destroy(row);
}
