#include "core/DataUtils.h"

#include <limits>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
struct NameRow {
    const char* en;
    const char* zh;
};
const NameRow kNames[] = {
    {"Windfall", "风吹落的果实"},
    {"Verdure", "青翠的草木"},
    {"Nemophilist", "迷恋森林的美"},
    {"Dormiveglia", "睡与醒之间的境域"},
    {"Trouvaille", "偶然发现的美好"},
    {"rive", "追随想看的风景"},
    {"Fika", "享受一段咖啡闲篇"},
    {"Hygge", "喝红酒并抚摸睡着的狗"},
    {"SplashedWhite", "洒了的白色"},
    {"Olivine", "橄榄石"},
    {"Blush", "脸红"},
    {"Redamancy", "你爱着某人时"},
    {"Komorebi", "树叶缝隙透下的光"},
    {"Confetti", "婚礼上的五彩屑屑"},
    {"Petrichor", "雨后泥土的味道"},
    {"Gkotta", "黎明时鸟的声音"},
    {"Limerence", "昏头昏脑的迷恋"},
    {"Volta", "沙滩上轻松地漫步"},
    {"lemurmure", "小溪潺潺的声音"},
    {"Sillage", "留在空气里的香气"},
    {"mbukimvuki", "开心地跳舞"},
    {"Gumusservi", "洒在水面上的月光"},
    {"Sunburst", "从云隙射下的阳光"},
    {"Halcyon", "平静的幸福美好"},
    {"Abandon", "无拘无束"},
    {"Amarantos", "永不消逝"},
    {"Obsession", "暗恋的味道"},
};
}  // namespace

const DateTime& DataUtils::date2020() {
    static const DateTime epoch = *DateTime::parse("2020-1-1");
    return epoch;
}

int32_t DataUtils::date2Second(const DateTime& date) {
    // Whole milliseconds apart, then the fraction of a second dropped towards zero.
    const int64_t seconds = (date.toMillis() - date2020().toMillis()) / 1000;
    if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(seconds);
}

int32_t DataUtils::getNowSecond() {
    return date2Second(Host::clock().localNow());
}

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

const std::map<std::string, std::string>& DataUtils::nameMap() {
    static const std::map<std::string, std::string> map = [] {
        std::map<std::string, std::string> m;
        for (const auto& row : kNames) m.emplace(row.en, row.zh);
        return m;
    }();
    return map;
}

const std::vector<std::string>& DataUtils::nameKeyList() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l;
        for (const auto& row : kNames) l.emplace_back(row.en);
        return l;
    }();
    return list;
}

glm::vec3 DataUtils::randomPos(const glm::vec3& pos1, const glm::vec3& pos2) {
    auto& r = Host::random();
    const float x = r.range(pos1.x, pos2.x);
    const float y = r.range(pos1.y, pos2.y);
    const float z = r.range(pos1.z, pos2.z);
    return {x, y, z};
}
