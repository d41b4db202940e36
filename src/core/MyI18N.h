#pragma once
#include <charconv>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/LanguageType.h"
#include "platform/Event.h"

// Texts by key in the current language. Made on first use: the stored "LanguageType" choice decides the
// language, else the system language; the shared text table (assets/texts/shared.txt) gives the texts.
class MyI18N {
  public:
    // Lets lookups take a std::string_view without building a std::string.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Dict = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

    static constexpr const char* kTablePath = "texts/shared.txt";
    static constexpr const char* kStoreKey = "LanguageType";

    static MyI18N& Instance();
    // Drops the singleton; the next Instance() builds it afresh from the store and the table.
    static void resetForTests();

    // Reads a text table (rows "key|Chinese|English", one per line) into the two maps. Bad rows are
    // logged and skipped; a repeated key is logged and its later row wins in both maps.
    static void parseTable(const std::string& text, Dict& zh, Dict& en);

    // Places args[n] into every {n} of `text`; "{{" and "}}" stand for single braces. A field naming a
    // missing argument is left as it is.
    static std::string format(std::string_view text, const std::vector<std::string>& args);

    // The key's text in the current language; the key itself when the table lacks it; "" for "".
    std::string getLang(std::string_view key) const;
    // As above, with the arguments placed into {0}, {1}, ... A key not in the table comes back unformatted.
    std::string getLang(std::string_view key, std::initializer_list<std::string> args) const;
    template <typename First, typename... Rest>
    std::string getLang(std::string_view key, const First& first, const Rest&... rest) const {
        return getLangArgs(key, {toText(first), toText(rest)...});
    }

    static std::string Lang(std::string_view key) { return Instance().getLang(key); }
    template <typename... Args>
    static std::string Lang(std::string_view key, const Args&... args) {
        return Instance().getLang(key, args...);
    }

    // Switches to `type` and stores the choice; an unknown language is logged and changes nothing.
    // changeAction is raised either way.
    void change(LanguageType type);
    // curLanguage from the system language; nothing is stored.
    void getDefault();
    // Builds both maps from the shared table.
    void initLanguageTypeDict();

    bool isChinese() const { return curLanguage == LanguageType::Chinese; }

    LanguageType curLanguage = LanguageType::Chinese;
    // Points into languageTypeDict; null only while no table is chosen.
    const Dict* currLanguageDict = nullptr;
    std::map<LanguageType, Dict> languageTypeDict;
    Event<> changeAction;

  private:
    friend class Host;
    MyI18N();

    std::string getLangArgs(std::string_view key, std::vector<std::string> args) const;

    static std::string toText(const std::string& s) { return s; }
    static std::string toText(std::string_view s) { return std::string(s); }
    static std::string toText(const char* s) { return s ? std::string(s) : std::string(); }
    template <typename T>
    static std::string toText(const T& v) {
        static_assert(std::is_arithmetic_v<T>, "format arguments are texts or numbers");
        if constexpr (std::is_same_v<T, bool>) {
            return v ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(v);
        } else {
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, res.ptr);
        }
    }
};
