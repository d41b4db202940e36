/*
 * Numbers the game's states and gives each one its spelling as text.
 */
#pragma once

enum class GameStatus {
    Idle = 0,
    Playing = 1,
    Playing_Skill_add = 2,
    Playing_Skill_clean = 3,
    Pause = 4,
    GameOver = 5
};

inline const char* gameStatusName(GameStatus s) {
    switch (s) {
        case GameStatus::Idle:
            return "Idle";
        case GameStatus::Playing:
            return "Playing";
        case GameStatus::Playing_Skill_add:
            return "Playing_Skill_add";
        case GameStatus::Playing_Skill_clean:
            return "Playing_Skill_clean";
        case GameStatus::Pause:
            return "Pause";
        case GameStatus::GameOver:
            return "GameOver";
    }
    /* Reached only by a value outside the enumerators, such as a cast integer like 9. */
    return "?";
}
