#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"

// The tags labels understand: <color=X>...</color>, <b>...</b> and <size=N>...</size>, nested freely.
// X is #RRGGBB, #RRGGBBAA, #RGB, a colour name (red, gray, ...) or, as some texts write them, a name
// with a '#' ("#gray") or hex digits without one ("ff00ff"). A colour nothing can read keeps the colour
// around it; the tag never shows. N is a size in px, "N%" of the label's size, or "+N"/"-N" px added to it.
// Anything else between '<' and '>' is ordinary text.
class RichText {
  public:
    struct Run {
        std::string text;
        Color color;
        bool bold = false;
        float sizeScale = 1;  // against the label's size
    };
    // Runs of text with one look each, in order; neighbours with the same look are merged and empty ones
    // dropped. `basePx` is the label's size, against which <size=N> is taken.
    static std::vector<Run> parse(const std::string& text, Color base, float basePx = 24);
    // The text without its tags.
    static std::string strip(const std::string& text);
    // Reads a colour as a <color=...> tag does; false (out unchanged) when it cannot.
    static bool colorByName(std::string_view name, Color& out);
};
