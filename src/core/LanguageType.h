#pragma once
#include <cstdint>
#include <string>

// The languages the game's texts exist in. The value is what the settings store under "LanguageType".
enum class LanguageType : int32_t { English = 0, Chinese = 1 };

// For log lines: "English", "Chinese", or the number for any other value.
inline std::string languageTypeName(LanguageType type) {
    switch (type) {
        case LanguageType::English:
            return "English";
        case LanguageType::Chinese:
            return "Chinese";
    }
    return std::to_string(static_cast<int32_t>(type));
}
