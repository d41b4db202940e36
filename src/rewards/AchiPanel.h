#pragma once
// The achievement hook under the name the rest of the game knows: AchiPanel::addAchiByType and friends.
// The panel's header holds no interface types, so including this pulls in no interface code.
#include "rewards/panels/AchiPanel.h"
