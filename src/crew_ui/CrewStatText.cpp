/*
 * Builds the two stat columns by passing current values from HeroDataUtils to localised text
 * patterns.
 */
#include "crew_ui/CrewStatText.h"

#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"

std::string CrewStatText::left(const Hero& h, bool chinese) {
    using U = HeroDataUtils;
    // The values are matched to the pattern by position, so their order here must agree with the
    // "stat_left" text in both languages; the same holds for "stat_right" below.
    return GameTexts::format(
        "stat_left", chinese,
        {std::to_string(U::getBa(h)), std::to_string(U::getMaxBa(h)), std::to_string(U::getBc(h)),
         std::to_string(U::getPa(h)), std::to_string(U::getPc(h))});
}

std::string CrewStatText::right(const Hero& h, bool chinese) {
    using U = HeroDataUtils;
    return GameTexts::format(
        "stat_right", chinese,
        {std::to_string(U::getBb(h)), std::to_string(U::getMaxBb(h)), std::to_string(U::getBd(h)),
         std::to_string(U::getPb(h)), std::to_string(U::getPd(h))});
}
