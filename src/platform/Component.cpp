/*
 * Defines the virtual destructor, so a clone held as a Component is destroyed whole.
 */
#include "platform/Component.h"

Component::~Component() = default;
