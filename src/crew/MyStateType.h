/*
 * Names the kinds of action step with fixed 32-bit values and turns each into readable text.
 */
#pragma once
#include <cstdint>

enum class MyStateType : int32_t {
    Idle = 0,
    MovePos = 1,
    MoveTarget = 2,
    Send = 3,
    Sleeping = 4,
    Working = 5,
    Fighting = 6
};

inline const char* myStateTypeName(MyStateType t) {
    switch (t) {
        case MyStateType::Idle:
            return "Idle";
        case MyStateType::MovePos:
            return "MovePos";
        case MyStateType::MoveTarget:
            return "MoveTarget";
        case MyStateType::Send:
            return "Send";
        case MyStateType::Sleeping:
            return "Sleeping";
        case MyStateType::Working:
            return "Working";
        case MyStateType::Fighting:
            return "Fighting";
    }
    /* Reached when an integer cast to the enum matches none of the cases, so the caller still gets
       a printable string. */
    return "?";
}
