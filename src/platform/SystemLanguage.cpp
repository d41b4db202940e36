#include "platform/SystemLanguage.h"

#include <cstdlib>

std::string SystemLanguage::detect() {
    return detectFrom(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string SystemLanguage::detectFrom(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return value;
    return "";
}

bool SystemLanguage::isChinese(const std::string& locale) {
    const std::string language = locale.substr(0, locale.find_first_of("_-.@"));
    return language.size() == 2 && (language[0] == 'z' || language[0] == 'Z') &&
           (language[1] == 'h' || language[1] == 'H');
}
