/*
 * Turns label text with inline tags into runs of one look each, and reads colour values. parse
 * walks from left to right: plain characters gather in a buffer, readTag judges each '<', and a
 * recognised tag first flushes the buffer, then changes the current colour, size or bold depth.
 * Colours and sizes are stacks whose bottom entry is never popped, so stray closing tags do no
 * harm. strip reuses the same pass.
 */
#include "platform/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr Color rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// Keys are lower case because colorByName lowers the name before comparing.
const std::array<NamedColor, 20> kNames{{
    {"black", rgb(0, 0, 0)},       {"white", rgb(255, 255, 255)},  {"red", rgb(255, 0, 0)},
    {"green", rgb(0, 128, 0)},     {"lime", rgb(0, 255, 0)},       {"blue", rgb(0, 0, 255)},
    {"yellow", rgb(255, 235, 4)},  {"cyan", rgb(0, 255, 255)},     {"aqua", rgb(0, 255, 255)},
    {"magenta", rgb(255, 0, 255)}, {"fuchsia", rgb(255, 0, 255)},  {"gray", rgb(128, 128, 128)},
    {"grey", rgb(128, 128, 128)},  {"orange", rgb(255, 165, 0)},   {"purple", rgb(128, 0, 128)},
    {"brown", rgb(165, 42, 42)},   {"silver", rgb(192, 192, 192)}, {"gold", rgb(255, 215, 0)},
    {"pink", rgb(255, 192, 203)},  {"navy", rgb(0, 0, 128)},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHex(std::string_view s, Color& out) {
    if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return false;
    for (char c : s)
        if (hexDigit(c) < 0) return false;
    auto channel = [&](std::size_t i) {
        // One digit stands for a doubled pair: 8 gives 8 * 17 = 136, the same as "88" (8 * 16 +
        // 8).
        if (s.size() <= 4) return hexDigit(s[i]) * 17 / 255.0f;
        return (hexDigit(s[2 * i]) * 16 + hexDigit(s[2 * i + 1])) / 255.0f;
    };
    const bool alpha = s.size() == 4 || s.size() == 8;
    out = {channel(0), channel(1), channel(2), alpha ? channel(3) : 1.0f};
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimQuotes(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    return s;
}

// Makes v a factor of basePx. With basePx 24, "36" gives 1.5, "50%" gives 0.5 and "+12" gives (24
// + 12) / 24 = 1.5. Percent outranks a leading sign, so "+50%" is also 0.5.
bool parseSize(std::string_view v, float basePx, float& scale) {
    v = trimQuotes(v);
    if (v.empty() || basePx <= 0) return false;
    bool percent = false, relative = false;
    if (v.back() == '%') {
        percent = true;
        v.remove_suffix(1);
    }
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) relative = true;
    // from_chars accepts a minus but no plus, so only the plus is cut; a minus stays and makes n
    // negative.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    float n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size()) return false;
    if (percent)
        scale = n / 100.0f;
    else if (relative)
        scale = (basePx + n) / basePx;
    else
        scale = n / basePx;
    return scale > 0;
}

enum class TagKind { None, ColorOpen, ColorClose, BoldOpen, BoldClose, SizeOpen, SizeClose };

struct Tag {
    TagKind kind = TagKind::None;
    std::string_view value;
    std::size_t length = 0;  // '<' to '>' inclusive
};

// The tag starting at text[i] == '<', or None when it is not one of ours.
Tag readTag(std::string_view text, std::size_t i) {
    // The first '>' closes, even one that belongs to a later tag: in "3 < 4 <b>" the body is " 4
    // <b", which matches no name, so the kind stays None.
    const auto close = text.find('>', i);
    if (close == std::string_view::npos) return {};
    std::string_view body = text.substr(i + 1, close - i - 1);
    Tag t;
    t.length = close - i + 1;
    const auto eq = body.find('=');
    const std::string name = lower(body.substr(0, eq));
    // With '=' only the two tags that take a value can match, so "<b=1>" stays text.
    if (eq != std::string_view::npos) {
        t.value = body.substr(eq + 1);
        if (name == "color") t.kind = TagKind::ColorOpen;
        if (name == "size") t.kind = TagKind::SizeOpen;
        return t;
    }
    if (name == "/color") t.kind = TagKind::ColorClose;
    if (name == "b") t.kind = TagKind::BoldOpen;
    if (name == "/b") t.kind = TagKind::BoldClose;
    if (name == "/size") t.kind = TagKind::SizeClose;
    return t;
}

}  // namespace

bool RichText::colorByName(std::string_view name, Color& out) {
    name = trimQuotes(name);
    if (name.empty()) return false;
    std::string_view bare = name.front() == '#' ? name.substr(1) : name;
    // Hex is tried before the names: "gray" has a valid length of 4 but fails on 'g' and goes on
    // to the table.
    if (parseHex(bare, out)) return true;
    const std::string key = lower(bare);
    for (const auto& n : kNames)
        if (n.name == key) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<RichText::Run> RichText::parse(const std::string& text, Color base, float basePx) {
    std::vector<Run> runs;
    std::vector<Color> colors{base};
    std::vector<float> sizes{1.0f};
    int bold = 0;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        Run r{std::move(pending), colors.back(), bold > 0, sizes.back()};
        pending.clear();
        // Tags that enclose nothing leave no seam: "a<b></b>c" gives the single run "ac".
        if (!runs.empty() && runs.back().color == r.color && runs.back().bold == r.bold &&
            runs.back().sizeScale == r.sizeScale)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
    };
    const std::string_view s = text;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] != '<') {
            pending += s[i++];
            continue;
        }
        const Tag t = readTag(s, i);
        if (t.kind == TagKind::None) {
            // Only the '<' goes out as text; the scan resumes right behind it, so a real tag
            // further on is still found.
            pending += s[i++];
            continue;
        }
        flush();
        switch (t.kind) {
            case TagKind::ColorOpen: {
                Color c = colors.back();
                // The label's alpha fades tag colours too: base alpha 0.5 and "red" give 0.5. An
                // unreadable colour keeps the surrounding one, which already includes base.a, and
                // is still pushed to pair with its closing tag.
                if (colorByName(t.value, c)) c.a *= base.a;
                colors.push_back(c);
                break;
            }
            case TagKind::ColorClose:
                if (colors.size() > 1) colors.pop_back();
                break;
            case TagKind::BoldOpen:
                ++bold;
                break;
            case TagKind::BoldClose:
                // Stopping at 0 keeps an extra </b> from cancelling a later <b>.
                bold = std::max(0, bold - 1);
                break;
            case TagKind::SizeOpen: {
                float k = sizes.back();
                parseSize(t.value, basePx, k);
                sizes.push_back(k);
                break;
            }
            case TagKind::SizeClose:
                if (sizes.size() > 1) sizes.pop_back();
                break;
            case TagKind::None:
                break;
        }
        i += t.length;
    }
    flush();
    return runs;
}

std::string RichText::strip(const std::string& text) {
    std::string out;
    for (const auto& r : parse(text, Color{})) out += r.text;
    return out;
}
