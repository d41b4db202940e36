/*
 * Decides whether a label is drawn, from its own flag and its object's.
 */
#include "platform/TextLabel.h"

#include "platform/GameObject.h"

bool TextLabel::visible() const {
    return enabled && gameObject().activeInHierarchy();
}
