/*
 * Lists the kinds of action a hero can have and gives each a name for text output.
 */
#pragma once
#include <cstdint>

enum class MyActionType : int32_t { Idle = 0, Freeze = 1, Work = 2, Fight = 3, Patrol = 4 };

inline const char* myActionTypeName(MyActionType t) {
    switch (t) {
        case MyActionType::Idle:
            return "Idle";
        case MyActionType::Freeze:
            return "Freeze";
        case MyActionType::Work:
            return "Work";
        case MyActionType::Fight:
            return "Fight";
        case MyActionType::Patrol:
            return "Patrol";
    }
    /* Reached only by a number cast to the type that matches no enumerator. */
    return "?";
}
