#pragma once
#include <string>
#include <vector>

#include "rewards/AchiType.h"

// One achievement's definition: target at level n = b + a*n + mi*2^n; the texts carry {0} for the target.
class AchiDef {
  public:
    float mi = 0;
    float a = 0;
    float b = 0;
    AchiType achiType = AchiType::GetMoney;
    std::string cname;
    std::string ename;

    // The texts come from the text table's row "achi_name_<text>".
    AchiDef(float a, float b, AchiType type, int text);
    AchiDef(float mi, float a, float b, AchiType type, int text);
    AchiDef(float a, float b, AchiType type, std::string cname, std::string ename);
    AchiDef(float mi, float a, float b, AchiType type, std::string cname, std::string ename);

    // The twelve definitions in the order the achievement list shows them (made again when the text
    // table is read again).
    static const std::vector<AchiDef>& all();
};
