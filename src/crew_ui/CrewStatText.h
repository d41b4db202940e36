#pragma once
#include <string>

class Hero;

// The two stat columns shown for a crew member by the recruitment panel and the crew roster, with the
// colour tags and full-width colons of the game's look:
//   left:  life current/maximum, attack, diligence, knowledge
//   right: stamina current/maximum, defence, strength, luck
class CrewStatText {
  public:
    static std::string left(const Hero& hero, bool chinese);
    static std::string right(const Hero& hero, bool chinese);
};
