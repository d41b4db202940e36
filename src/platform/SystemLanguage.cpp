/*
 * Picks one locale string from the environment and tells whether it means Chinese. detect only
 * reads the variables; the choice itself works on plain values.
 */
#include "platform/SystemLanguage.h"

#include <cstdlib>
#include <sstream>

namespace {
std::string languagePart(const std::string& locale) {
    // Without a separator the whole string is kept; "zh_CN.UTF-8" gives "zh".
    std::string part = locale.substr(0, locale.find_first_of("_-.@"));
    for (char& c : part)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return part;
}
}  // namespace

std::string SystemLanguage::detect() {
    return detectFrom(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                      std::getenv("LANG"));
}

std::string SystemLanguage::detectFrom(const char* language, const char* lcAll, const char* lcMessages,
                                       const char* lang) {
    // LANGUAGE is a priority list ("zh_CN:en"); an entry the game has no texts for ("fr") is passed over.
    if (language && *language) {
        std::istringstream list(language);
        for (std::string entry; std::getline(list, entry, ':');) {
            const std::string part = languagePart(entry);
            // Returns the entry as written, region included, not the shortened part used for the
            // test.
            if (part == "zh" || part == "en") return entry;
        }
    }
    return detectFrom(lcAll, lcMessages, lang);
}

std::string SystemLanguage::detectFrom(const char* lcAll, const char* lcMessages, const char* lang) {
    // The order of this list is the precedence.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return value;
    return "";
}

bool SystemLanguage::isChinese(const std::string& locale) {
    return languagePart(locale) == "zh";
}
