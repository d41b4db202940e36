/*
 * Turns dates into second counts and day comparisons, and serves the player names and random
 * points. Times are measured against one shared epoch, and "now" comes from the host clock in
 * local time. A text that cannot be parsed falls back to that epoch, which the new-day test then
 * sees as a long-past day. The name map and key list are cached together and refilled when the
 * text table's generation changes.
 */
#include "core/DataUtils.h"

#include <limits>

#include "core/GameTexts.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
// The player names are the texts "player_name_0" onwards: the English word and the Chinese phrase paired
// with it.
constexpr int kNameCount = 27;
}  // namespace

const DateTime& DataUtils::date2020() {
    static const DateTime epoch = *DateTime::parse("2020-1-1");
    return epoch;
}

int32_t DataUtils::date2Second(const DateTime& date) {
    // Whole milliseconds apart, then the fraction of a second dropped towards zero.
    const int64_t seconds = (date.toMillis() - date2020().toMillis()) / 1000;
    // Reached about 68 years after the epoch, early in 2088.
    if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(seconds);
}

int32_t DataUtils::getNowSecond() {
    return date2Second(Host::clock().localNow());
}

// Compares calendar days as yyyymmdd numbers, so only their order counts: 20241231 to 20250101 is
// a new day although the gap is 8870. Empty text counts as new; a stored date later than today
// does not.
bool DataUtils::calaIsNewDay(const std::string& dateStr) {
    if (dateStr.empty()) return true;
    const DateTime stored = parseDate(dateStr);
    const DateTime now = Host::clock().localNow();
    const int64_t storedNum = stored.year * 10000LL + stored.month * 100 + stored.day;
    const int64_t nowNum = now.year * 10000LL + now.month * 100 + now.day;
    return nowNum - storedNum > 0;
}

DateTime DataUtils::parseDate(const std::string& text) {
    if (auto d = DateTime::parse(text)) return *d;
    Log::error("parseDate: not a date: " + text);
    return date2020();
}

std::string DataUtils::formatDateStr(const DateTime& date) {
    return date.format();
}

namespace {
// Both lists, made again whenever the text table is read again.
struct NameLists {
    std::size_t generation = 0;
    std::map<std::string, std::string> map;
    std::vector<std::string> keys;
};

// Refills the same static object, so references handed out earlier show the new contents, but
// iterators and element references into them do not survive.
const NameLists& nameLists() {
    static NameLists lists;
    if (lists.keys.empty() || lists.generation != GameTexts::generation()) {
        lists.generation = GameTexts::generation();
        lists.map.clear();
        lists.keys.clear();
        for (int i = 0; i < kNameCount; ++i) {
            const std::string key = "player_name_" + std::to_string(i);
            std::string en = GameTexts::get(key, false);
            // If two English words are equal, the map keeps the first phrase while the key list
            // holds both.
            lists.map.emplace(en, GameTexts::get(key, true));
            lists.keys.push_back(std::move(en));
        }
    }
    return lists;
}
}  // namespace

const std::map<std::string, std::string>& DataUtils::nameMap() {
    return nameLists().map;
}

const std::vector<std::string>& DataUtils::nameKeyList() {
    return nameLists().keys;
}

glm::vec3 DataUtils::randomPos(const glm::vec3& pos1, const glm::vec3& pos2) {
    auto& r = Host::random();
    // Separate statements fix the draw order as x, y, z.
    const float x = r.range(pos1.x, pos2.x);
    const float y = r.range(pos1.y, pos2.y);
    const float z = r.range(pos1.z, pos2.z);
    return {x, y, z};
}
