#pragma once
#include <cstdio>
#include <glm/vec3.hpp>
#include <initializer_list>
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

    // A text pattern with numbered holes "{0}", "{1}", ... filled in order of `args`; a hole without an
    // argument stays as written.
    static std::string fill(const std::string& pattern, std::initializer_list<std::string> args) {
        std::string out;
        out.reserve(pattern.size() + 16);
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '{') {
                const std::size_t close = pattern.find('}', i + 1);
                if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                    const std::string digits = pattern.substr(i + 1, close - i - 1);
                    if (digits.find_first_not_of("0123456789") == std::string::npos) {
                        const std::size_t n = std::stoul(digits);
                        if (n < args.size()) {
                            out += *(args.begin() + n);
                            i = close;
                            continue;
                        }
                    }
                }
            }
            out += pattern[i];
        }
        return out;
    }
};
