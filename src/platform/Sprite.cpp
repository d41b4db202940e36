/*
 * Answers the draw test, asking the object only when enabled.
 */
#include "platform/Sprite.h"

#include "platform/GameObject.h"

bool Sprite::visible() const {
    return enabled && gameObject().activeInHierarchy();
}
