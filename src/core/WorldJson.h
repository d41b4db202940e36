#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/Color.h"

// Reads the values of one world data file and words what is wrong with them. Every failure fills the
// error with "<file>: <entry>: <what>" and returns false, so a caller can stop at the first bad value.
// Keys that are not asked for are never looked at.
class WorldJson {
  public:
    using json = nlohmann::json;

    WorldJson(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}

    const std::string& file() const { return file_; }

    // Parses the whole text; it must hold one JSON object.
    bool parse(const std::string& text, json& out);
    // Records "<file>: <where>: <what>" (or "<file>: <what>" when where is empty); always false.
    bool fail(const std::string& where, const std::string& what);

    // Required members of `obj`; `where` names the entry that holds them.
    bool list(const json& obj, const char* key, const std::string& where, const json*& out);
    bool object(const json& obj, const char* key, const std::string& where, const json*& out);
    bool number(const json& obj, const char* key, const std::string& where, float& out);
    bool integer(const json& obj, const char* key, const std::string& where, int32_t& out);
    bool text(const json& obj, const char* key, const std::string& where, std::string& out);
    bool vec2(const json& obj, const char* key, const std::string& where, glm::vec2& out);
    bool vec3(const json& obj, const char* key, const std::string& where, glm::vec3& out);
    // Two points [[x, y, z], [x, y, z]].
    bool box(const json& obj, const char* key, const std::string& where, glm::vec3& a, glm::vec3& b);
    bool color(const json& obj, const char* key, const std::string& where, Color& out);
    // An optional label: the text under `key`, or `fallback` when it is missing or not a text.
    static std::string label(const json& obj, const char* key, const std::string& fallback);

    // The same for a value that is already in hand (a list element); `where` names it.
    bool asVec3(const json& v, const std::string& where, glm::vec3& out);
    bool asBox(const json& v, const std::string& where, glm::vec3& a, glm::vec3& b);

    // "#RRGGBB" to a colour with alpha 1; false for anything else.
    static bool parseHexColor(const std::string& s, Color& out);
    // "floors[2]" and the like.
    static std::string at(const std::string& list, std::size_t i) {
        return list + "[" + std::to_string(i) + "]";
    }

  private:
    bool member(const json& obj, const char* key, const std::string& where, const json*& out);

    std::string file_;
    std::string& error_;
};
