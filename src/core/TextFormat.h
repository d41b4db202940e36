#pragma once
#include <cstdio>
#include <glm/vec3.hpp>
#include <string>

// Numbers and vectors as the diagnostic texts show them: the shortest form that reads back.
class TextFormat {
  public:
    static std::string number(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
        return buf;
    }
    static std::string vec(const glm::vec3& v) {
        return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")";
    }
    static const char* boolean(bool b) { return b ? "True" : "False"; }
};
