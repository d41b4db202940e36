#pragma once
#include <cstdint>
#include <string>

class GameObject;
class Hero;
struct HeroDef;

// Stats, levels, experience, life and floating texts of a hero (handed to the current FloatingTextSink).
class HeroDataUtils {
  public:
    static void setLevel(Hero& hero, int32_t exp);
    static int32_t getMaxBa(const Hero& hero);
    static int32_t getMaxBb(const Hero& hero);
    static int32_t getBa(const Hero& hero);
    static int32_t getBb(const Hero& hero);
    static int32_t getBc(const Hero& hero);
    static int32_t getBd(const Hero& hero);
    static int32_t getPa(const Hero& hero);
    static int32_t getPb(const Hero& hero);
    static int32_t getPc(const Hero& hero);
    static int32_t getPd(const Hero& hero);
    static bool subLife(Hero& hero, float x);
    static void addExp(Hero& hero, int32_t x);
    static void spawnTextAnim(Hero& hero, const GameObject* templ, const std::string& str, float delay);
    static void spawnText(Hero& hero, const GameObject* templ, const std::string& str, float time);
    static std::string heroDataString(const Hero& hero);
    static std::string heroCurActionString(const Hero& hero);

    // The definition a hero's curves come from (crew or enemy table); null when the index is outside it.
    static const HeroDef* defOf(const Hero& hero);
};
