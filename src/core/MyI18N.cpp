/*
 * Resolves text keys in the current language from two maps filled by one table file, and keeps the
 * language choice in the key-value store. The constructor picks the language, loads both maps and
 * then points currLanguageDict at the matching one; change later moves only that pointer and does
 * not read the file again. parseTable and format use no instance state, so other text tables can
 * share them.
 */
#include "core/MyI18N.h"

#include "platform/Assets.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace {
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// Returns a view into s, not a copy, so the underlying text must outlive the result. Input made up
// only of chars gives an empty view.
std::string_view trim(std::string_view s, std::string_view chars) {
    const auto first = s.find_first_not_of(chars);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(chars);
    return s.substr(first, last - first + 1);
}
}  // namespace

MyI18N& MyI18N::Instance() {
    return Host::shared<MyI18N>();
}

void MyI18N::resetForTests() {
    Host::resetShared<MyI18N>();
}

MyI18N::MyI18N() {
    curLanguage = LanguageType::Chinese;
    auto& store = Host::store();
    if (store.hasKey(kStoreKey)) {
        // The stored number is cast unchecked; a value such as 7 finds no map in the lookup below
        // and ends in the English fallback, which is not written back to the store.
        curLanguage = static_cast<LanguageType>(store.getInt(kStoreKey));
    } else {
        getDefault();
    }
    initLanguageTypeDict();
    if (auto it = languageTypeDict.find(curLanguage); it != languageTypeDict.end()) {
        currLanguageDict = &it->second;
    } else {
        Log::error("MyI18N  error " + languageTypeName(curLanguage));
        // An unknown stored value would leave every text blank; English keeps the game readable.
        curLanguage = LanguageType::English;
        currLanguageDict = &languageTypeDict[LanguageType::English];
    }
}

// Sets curLanguage alone. currLanguageDict has to be pointed at the matching map afterwards, as
// the constructor does.
void MyI18N::getDefault() {
    curLanguage = Host::device().systemLanguageIsChinese ? LanguageType::Chinese : LanguageType::English;
}

void MyI18N::initLanguageTypeDict() {
    // Both maps are stored even when the file cannot be read, so each language still has an entry
    // and lookups fall back to the key.
    Dict zh;
    Dict en;
    if (auto text = Assets::readText(kTablePath)) {
        parseTable(*text, zh, en);
    } else {
        Log::error("MyI18N cannot read the text table " + Assets::path(kTablePath));
    }
    // Assigning into existing nodes keeps currLanguageDict pointing at live maps.
    languageTypeDict[LanguageType::Chinese] = std::move(zh);
    languageTypeDict[LanguageType::English] = std::move(en);
}

void MyI18N::parseTable(const std::string& text, Dict& zh, Dict& en) {
    std::string_view rest(text);
    while (!rest.empty()) {
        const auto lf = rest.find('\n');
        // On a last line without a line feed lf is npos, and substr then takes all that is left.
        const std::string_view line = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);

        // Also strips the carriage return of files with CRLF line ends.
        const std::string_view row = trim(line, kWhiteSpace);
        if (row.empty()) continue;

        std::vector<std::string_view> fields;
        std::size_t start = 0;
        while (true) {
            const auto bar = row.find('|', start);
            // Empty fields are kept: "k||" yields three fields and is accepted with blank texts,
            // while "k|a" yields two and is skipped. A text therefore cannot contain a bar.
            fields.push_back(row.substr(start, bar == std::string_view::npos ? bar : bar - start));
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        if (fields.size() != 3) {
            Log::error("error is not 3:" + std::string(row));
            continue;
        }
        // Only spaces are trimmed here, so a tab next to an inner bar stays part of the field.
        std::string key(trim(fields[0], " "));
        if (zh.find(key) != zh.end()) Log::error("key 重复" + key + ":" + std::string(row));
        zh[key] = std::string(trim(fields[1], " "));
        en[key] = std::string(trim(fields[2], " "));
    }
}

std::string MyI18N::format(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Tested before the fields, so "{{0}}" comes out as the literal "{0}" and not as an
        // argument.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            // {n}, or {n,width} / {n:format} whose extras are ignored.
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                index = index * 10 + static_cast<std::size_t>(text[j] - '0');
                digits = true;
                ++j;
            }
            const auto close = text.find('}', j);
            // Having found a closing brace at or after j, text[j] is within range. With two
            // arguments "{1,5}" gives args[1], while "{x}", "{0x}" and "{2}" fail the test: their
            // brace is copied and the scan goes on with the next character.
            if (digits && close != std::string_view::npos && index < args.size() &&
                (close == j || text[j] == ',' || text[j] == ':')) {
                // The argument goes straight to the output and is not scanned again, so braces
                // inside it stay as they are.
                out += args[index];
                i = close + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::string MyI18N::getLang(std::string_view key) const {
    if (key.empty()) return {};
    if (currLanguageDict) {
        if (auto it = currLanguageDict->find(key); it != currLanguageDict->end()) return it->second;
    }
    return std::string(key);
}

std::string MyI18N::getLang(std::string_view key, std::initializer_list<std::string> args) const {
    return getLangArgs(key, std::vector<std::string>(args));
}

std::string MyI18N::getLangArgs(std::string_view key, std::vector<std::string> args) const {
    if (key.empty()) return {};
    if (currLanguageDict) {
        if (auto it = currLanguageDict->find(key); it != currLanguageDict->end())
            return format(it->second, args);
    }
    return std::string(key);
}

void MyI18N::change(LanguageType type) {
    if (auto it = languageTypeDict.find(type); it != languageTypeDict.end()) {
        curLanguage = type;
        currLanguageDict = &it->second;
        Host::store().setInt(kStoreKey, static_cast<int32_t>(type));
    } else {
        Log::error("change error " + languageTypeName(type));
    }
    // Raised last, so listeners that look texts up already get them in the new language.
    if (changeAction.hasListeners()) changeAction.invoke();
}
