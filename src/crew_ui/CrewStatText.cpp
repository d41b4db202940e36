#include "crew_ui/CrewStatText.h"

#include "core/MyI18N.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"

namespace {
constexpr const char* kLeftZh =
    "<color=#49DE49>生命：{0}/{1}</color>\r\n<color=#F85353>攻击：{2}</color>\r\n勤劳：{3}\r\n知识：{4}";
constexpr const char* kRightZh =
    "<color=#27C6BF>体力：{0}/{1}</color>\r\n<color=#3095EA>防御：{2}</color>\r\n强壮：{3}\r\n幸运：{4}";
constexpr const char* kLeftEn =
    "<color=#49DE49>HP：{0}/{1}</color>\r\n<color=#F85353>AT：{2}</color>\r\nIP：{3}\r\nKP：{4}";
constexpr const char* kRightEn =
    "<color=#27C6BF>SP：{0}/{1}</color>\r\n<color=#3095EA>AD：{2}</color>\r\nSP：{3}\r\nLP：{4}";
}  // namespace

std::string CrewStatText::left(const Hero& h, bool chinese) {
    using U = HeroDataUtils;
    return MyI18N::format(chinese ? kLeftZh : kLeftEn,
                          {std::to_string(U::getBa(h)), std::to_string(U::getMaxBa(h)), std::to_string(U::getBc(h)),
                           std::to_string(U::getPa(h)), std::to_string(U::getPc(h))});
}

std::string CrewStatText::right(const Hero& h, bool chinese) {
    using U = HeroDataUtils;
    return MyI18N::format(chinese ? kRightZh : kRightEn,
                          {std::to_string(U::getBb(h)), std::to_string(U::getMaxBb(h)), std::to_string(U::getBd(h)),
                           std::to_string(U::getPb(h)), std::to_string(U::getPd(h))});
}
