/*
 * Turns JSON text into checked numbers, texts, vectors and colours for a caller that stops at the
 * first bad value. parse comes first and yields the root object; the keyed readers then look up
 * their key through member, check its type and copy the value out, while list and object hand back
 * pointers into the parsed document. Problems are worded by fail, which writes to the one error
 * string the caller passed in. The keyed vec3 and box go through the same element readers that a
 * caller uses on list entries.
 */
#include "core/WorldJson.h"

#include <nlohmann/json.hpp>

namespace {
using json = nlohmann::json;

// The length must match exactly. Elements are written as they are read, so [1, "a", 3] leaves 1 in
// out[0] before returning false; callers pass a scratch array and copy it after success.
bool readNumbers(const json& v, std::size_t n, float* out) {
    if (!v.is_array() || v.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool WorldJson::parse(const std::string& text, json& out) {
    // With exceptions switched off, a syntax error gives a discarded value instead of a throw, so
    // it can be reported like any other failure.
    out = json::parse(text, nullptr, false);
    if (out.is_discarded()) return fail("", "not valid JSON");
    if (!out.is_object()) return fail("", "not a JSON object");
    return true;
}

bool WorldJson::fail(const std::string& where, const std::string& what) {
    // Replaces whatever the caller's string held. For file "a.json", where "hud" and what "max
    // must be above 0" it reads "a.json: hud: max must be above 0".
    error_ = where.empty() ? file_ + ": " + what : file_ + ": " + where + ": " + what;
    return false;
}

bool WorldJson::member(const json& obj, const char* key, const std::string& where, const json*& out) {
    // Without this test a non-object would be reported as lacking the key, since find simply
    // returns end() for it.
    if (!obj.is_object()) return fail(where, "expected an object");
    const auto it = obj.find(key);
    if (it == obj.end()) return fail(where, std::string("missing required key \"") + key + "\"");
    // Points into obj, so it holds as long as the document lives unchanged. A key whose value is
    // null counts as present and is left to the caller's type check.
    out = &*it;
    return true;
}

bool WorldJson::list(const json& obj, const char* key, const std::string& where, const json*& out) {
    if (!member(obj, key, where, out)) return false;
    if (!out->is_array()) return fail(where, std::string(key) + ": expected a list");
    return true;
}

bool WorldJson::object(const json& obj, const char* key, const std::string& where, const json*& out) {
    if (!member(obj, key, where, out)) return false;
    if (!out->is_object()) return fail(where, std::string(key) + ": expected an object");
    return true;
}

bool WorldJson::number(const json& obj, const char* key, const std::string& where, float& out) {
    const json* v = nullptr;
    if (!member(obj, key, where, v)) return false;
    // Whole numbers pass as well: 2 and 2.0 both give 2.0f.
    if (!v->is_number()) return fail(where, std::string(key) + ": expected a number");
    out = v->get<float>();
    return true;
}

bool WorldJson::integer(const json& obj, const char* key, const std::string& where, int32_t& out) {
    const json* v = nullptr;
    if (!member(obj, key, where, v)) return false;
    // The test is on how the number is written, so 3 passes and 3.0 is refused.
    if (!v->is_number_integer()) return fail(where, std::string(key) + ": expected a whole number");
    const auto n = v->get<int64_t>();
    // Compared in 64 bits before the narrowing cast, so 2147483648, one above INT32_MAX, is still
    // seen at its real value.
    if (n < INT32_MIN || n > INT32_MAX) return fail(where, std::string(key) + ": out of range");
    out = static_cast<int32_t>(n);
    return true;
}

bool WorldJson::text(const json& obj, const char* key, const std::string& where, std::string& out) {
    const json* v = nullptr;
    if (!member(obj, key, where, v)) return false;
    if (!v->is_string()) return fail(where, std::string(key) + ": expected a text");
    out = v->get<std::string>();
    return true;
}

bool WorldJson::vec2(const json& obj, const char* key, const std::string& where, glm::vec2& out) {
    const json* v = nullptr;
    if (!member(obj, key, where, v)) return false;
    float f[2];
    if (!readNumbers(*v, 2, f)) return fail(where, std::string(key) + ": expected [x, y]");
    out = {f[0], f[1]};
    return true;
}

bool WorldJson::vec3(const json& obj, const char* key, const std::string& where, glm::vec3& out) {
    const json* v = nullptr;
    if (!member(obj, key, where, v)) return false;
    // asVec3 does not know the key, so it is joined to the path here: "hud" and "offset" become
    // "hud.offset", and an empty where gives the bare key without a leading dot.
    return asVec3(*v, where.empty() ? key : where + "." + key, out);
}

bool WorldJson::box(const json& obj, const char* key, const std::string& where, glm::vec3& a, glm::vec3& b) {
    const json* v = nullptr;
    if (!member(obj, key, where, v)) return false;
    return asBox(*v, where.empty() ? key : where + "." + key, a, b);
}

bool WorldJson::color(const json& obj, const char* key, const std::string& where, Color& out) {
    std::string s;
    if (!text(obj, key, where, s)) return false;
    if (!parseHexColor(s, out))
        return fail(where, std::string(key) + ": expected a colour \"#RRGGBB\", found \"" + s + "\"");
    return true;
}

std::string WorldJson::label(const json& obj, const char* key, const std::string& fallback) {
    if (!obj.is_object()) return fallback;
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool WorldJson::asVec3(const json& v, const std::string& where, glm::vec3& out) {
    float f[3];
    if (!readNumbers(v, 3, f)) return fail(where, "expected [x, y, z]");
    out = {f[0], f[1], f[2]};
    return true;
}

bool WorldJson::asBox(const json& v, const std::string& where, glm::vec3& a, glm::vec3& b) {
    float f[3], g[3];
    // The size test has to come before v[0] and v[1] are touched. The two points are kept in file
    // order and not sorted into a lower and an upper corner.
    if (!v.is_array() || v.size() != 2 || !readNumbers(v[0], 3, f) || !readNumbers(v[1], 3, g))
        return fail(where, "expected two points [[x, y, z], [x, y, z]]");
    a = {f[0], f[1], f[2]};
    b = {g[0], g[1], g[2]};
    return true;
}

bool WorldJson::parseHexColor(const std::string& s, Color& out) {
    // One '#' and six digits; this length keeps the indices 1 to 6 below within the text.
    if (s.size() != 7 || s[0] != '#') return false;
    float ch[3];
    for (int i = 0; i < 3; ++i) {
        // Channel i uses characters 1 + 2i and 2 + 2i. "#FF8000" gives 255, 128 and 0, so 1.0,
        // about 0.502 and 0.
        const int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written after all six digits have passed, so a bad text leaves out as it was.
    out = Color{ch[0], ch[1], ch[2], 1.0f};
    return true;
}
