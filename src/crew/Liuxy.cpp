/*
 * Turns the chatter file into one list of lines per category and draws random entries from them.
 * The file is parsed into nine temporary texts, which replace the shared static texts only when
 * the whole file is valid. Each store then splits those texts into its own dictionary, so init
 * must run before a draw can give anything but an empty string. The static texts and the loaded
 * flag are shared by all stores, while the dictionary belongs to one.
 */
#include "crew/Liuxy.h"

#include <string_view>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Random.h"

std::string Liuxy::text1悲伤;
std::string Liuxy::text2;
std::string Liuxy::text3废话;
std::string Liuxy::text4脑血栓;
std::string Liuxy::text5励志;
std::string Liuxy::text6矫情;
std::string Liuxy::text7诗句;
std::string Liuxy::text8歌词;
std::string Liuxy::text9萌萌;
bool Liuxy::loaded_ = false;

namespace {
// Must stay in the order of LiuxyType: a position in this table is cast to the enumeration and
// also indexes the parser's arrays.
constexpr std::string_view kNames[Liuxy::kTextCount] = {
    "text1悲伤", "text2",     "text3废话", "text4脑血栓", "text5励志",
    "text6矫情", "text7诗句", "text8歌词", "text9萌萌",
};
constexpr std::string_view kBreak = "\r\n";
constexpr std::string_view kExtraBreakFlag = "+blank";

std::string_view trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    // An all-blank input has no first character to keep, and the length computed below would be
    // meaningless.
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

int indexOfName(std::string_view name) {
    for (int k = 0; k < Liuxy::kTextCount; ++k)
        if (kNames[k] == name) return k;
    return -1;
}
}  // namespace

std::string& Liuxy::textOf(LiuxyType type) {
    switch (type) {
        case LiuxyType::l1_悲伤:
            return text1悲伤;
        case LiuxyType::l2_尬:
            return text2;
        case LiuxyType::l3_废话:
            return text3废话;
        case LiuxyType::l4_脑血栓:
            return text4脑血栓;
        case LiuxyType::l5_励志:
            return text5励志;
        case LiuxyType::l6_矫情:
            return text6矫情;
        case LiuxyType::l7_诗句:
            return text7诗句;
        case LiuxyType::l8_歌词:
            return text8歌词;
        case LiuxyType::l9_萌萌:
            // Leaves the switch for the return below, which also gives a value outside the
            // enumeration a valid reference.
            break;
    }
    return text9萌萌;
}

void Liuxy::init() {
    if (!loaded_) {
        std::string error;
        if (!loadTexts(error)) Log::error("chatter: " + error + "; the crew stays silent");
        // Set even after a failure, so later stores neither read the file again nor repeat the
        // message.
        loaded_ = true;  // one attempt per run, one log line
    }
    for (int k = 0; k < kTextCount; ++k) {
        const auto type = static_cast<LiuxyType>(k);
        dict[type] = getList(textOf(type));
    }
}

// For example "\r\nab\r\n" gives "\r", "ab\r" and an empty piece. The result is never empty: a
// text without a break comes back whole as one entry.
std::vector<std::string> Liuxy::getList(const std::string& str) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = str.find('\n', start);
        if (cut == std::string::npos) break;
        out.push_back(str.substr(start, cut - start));
        start = cut + 1;
    }
    out.push_back(str.substr(start));
    return out;
}

std::string Liuxy::RandomOne(LiuxyType type, const Liuxy& store, Random& rng) {
    const auto it = store.dict.find(type);
    if (it == store.dict.end() || it->second.empty()) return "";
    const auto& list = it->second;
    // The result indexes the list directly, so this relies on the range leaving out its upper
    // bound.
    const int32_t i = rng.range(0, static_cast<int32_t>(list.size()));
    return list[static_cast<std::size_t>(i)];
}

// Works in two passes: the first sorts the lines into sections and stops at the first error, the
// second builds the texts. Nothing is written to the output before every section has been checked,
// so a false return leaves it untouched.
bool Liuxy::parseTexts(const std::string& fileText, std::array<std::string, kTextCount>& texts,
                       std::string& error) {
    std::array<std::vector<std::string>, kTextCount> lines;
    std::array<bool, kTextCount> seen{};
    std::array<bool, kTextCount> extraBreak{};
    int current = -1;
    std::string_view rest = fileText;
    // Left in place, the mark would hide a '[' or '#' at the start of the first line.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark from an editor
    int lineNo = 0;
    while (!rest.empty()) {
        // Blank and comment lines count too, so the number in a message matches what an editor
        // shows.
        ++lineNo;
        const std::size_t nl = rest.find('\n');
        // On a last line without a break, nl is npos and this takes all that remains; rest then
        // becomes empty and ends the loop.
        std::string_view raw = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        const std::string_view line = trim(raw);
        // The tests run on the trimmed line, so an indented '#' or '[' has its special meaning
        // too, and no chatter line can begin with either.
        if (line.empty() || line.starts_with('#')) continue;
        const std::string at = "line " + std::to_string(lineNo) + ": ";
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                error = at + "section header without ']'";
                return false;
            }
            // For "[text2]" close is 6, so five characters from position 1 give the name; blanks
            // inside the brackets are dropped.
            const int k = indexOfName(trim(line.substr(1, close - 1)));
            if (k < 0) {
                error = at + "unknown section " + std::string(line.substr(0, close + 1));
                return false;
            }
            if (seen[static_cast<std::size_t>(k)]) {
                error = at + "section " + std::string(kNames[k]) + " appears twice";
                return false;
            }
            const std::string_view flag = trim(line.substr(close + 1));
            if (!flag.empty() && flag != kExtraBreakFlag) {
                error = at + "unknown flag '" + std::string(flag) + "'";
                return false;
            }
            seen[static_cast<std::size_t>(k)] = true;
            extraBreak[static_cast<std::size_t>(k)] = !flag.empty();
            current = k;
            continue;
        }
        // Only a header sets the current section, and -1 would be no valid index below.
        if (current < 0) {
            error = at + "chatter line before the first section";
            return false;
        }
        // Copies the trimmed view into a string, so spaces and tabs around a chatter line are
        // lost.
        lines[static_cast<std::size_t>(current)].emplace_back(line);
    }
    for (int k = 0; k < kTextCount; ++k) {
        const auto& list = lines[static_cast<std::size_t>(k)];
        // A section with a header but no lines fails as well, with its own wording.
        if (!seen[static_cast<std::size_t>(k)] || list.empty()) {
            error = "section " + std::string(kNames[k]) +
                    (seen[static_cast<std::size_t>(k)] ? " is empty" : " is missing");
            return false;
        }
    }
    for (int k = 0; k < kTextCount; ++k) {
        // Lines a and b become "\r\na\r\nb\r\n", which getList cuts into "\r", "a\r", "b\r" and an
        // empty piece; the extra break adds one more "\r" before the last.
        std::string text(kBreak);
        for (const std::string& l : lines[static_cast<std::size_t>(k)]) {
            text += l;
            text += kBreak;
        }
        if (extraBreak[static_cast<std::size_t>(k)]) text += kBreak;
        texts[static_cast<std::size_t>(k)] = std::move(text);
    }
    return true;
}

bool Liuxy::loadTexts(std::string& error) {
    const auto file = Assets::readText(kTextsPath);
    if (!file) {
        error = std::string("cannot read ") + kTextsPath;
        return false;
    }
    // Parsing into a local array keeps the static texts as they were when the file is rejected.
    std::array<std::string, kTextCount> texts;
    if (!parseTexts(*file, texts, error)) {
        error = std::string(kTextsPath) + " " + error;
        return false;
    }
    for (int k = 0; k < kTextCount; ++k)
        textOf(static_cast<LiuxyType>(k)) = std::move(texts[static_cast<std::size_t>(k)]);
    // Lets a direct call before init stand as the load, so init does not read the file again.
    loaded_ = true;
    return true;
}
