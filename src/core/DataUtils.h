#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Host.h"
#include "platform/Random.h"

// Dates as seconds from 2020-01-01 00:00:00 local time, the new-day test, date texts, the player names
// and the random helpers.
class DataUtils {
  public:
    static const DateTime& date2020();
    // Seconds from the epoch to `date`, fraction dropped; saturates at the 32-bit limits far from 2020.
    static int32_t date2Second(const DateTime& date);
    static int32_t getNowSecond();
    static bool calaIsNewDay(const std::string& dateStr);
    // The date a text made by formatDateStr denotes; the epoch for a text that is no date (logged).
    static DateTime parseDate(const std::string& text);
    static std::string formatDateStr(const DateTime& date);

    // English word -> Chinese phrase, and the words in table order.
    static const std::map<std::string, std::string>& nameMap();
    static const std::vector<std::string>& nameKeyList();

    template <typename T>
    static const T& randomEle(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(Host::random().range(0, static_cast<int32_t>(list.size())))];
    }
    static glm::vec3 randomPos(const glm::vec3& pos1, const glm::vec3& pos2);
};
