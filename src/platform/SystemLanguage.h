#pragma once
#include <string>

// The language the user's environment asks for.
class SystemLanguage {
  public:
    // The locale the environment prefers: the first entry of the colon-separated list in LANGUAGE that
    // names a language the game has (Chinese or English), then LC_ALL, LC_MESSAGES, then LANG (the first
    // set and non-empty one wins), as it is. LANGUAGE comes first, as SDL_GetPreferredLocales reads it.
    static std::string detect();
    // The same from explicit values; a null or empty value counts as unset. Empty when none is set.
    static std::string detectFrom(const char* language, const char* lcAll, const char* lcMessages,
                                  const char* lang);
    // Without a LANGUAGE list.
    static std::string detectFrom(const char* lcAll, const char* lcMessages, const char* lang);
    // True when the locale's language part (before any "_", "-", "." or "@") is "zh", in either case:
    // "zh", "zh_CN", "zh_TW.Big5", "zh-Hans", "zh_SG". "C", "POSIX" and "" are not Chinese.
    static bool isChinese(const std::string& locale);
};
