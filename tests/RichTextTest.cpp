/*
 * Checks how tagged text becomes coloured, bold and scaled runs, and how the font measures, wraps,
 * aligns, draws and caches that text. The parser tests need no font or renderer: they compare
 * runs, colours and stripped strings with tables or literals. The font tests share a fixture that
 * opens the font and makes a renderer for the texture tests, while the drawing tests count pixels
 * in surfaces. The font object outlives a test, so its cache and cache limit are reset before and
 * after each one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/RichText.h"

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGray{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
constexpr Color kMagenta{1, 0, 1, 1};

// One run the parser should return. The defaults let a row for regular text at the label's own
// size give just text and colour.
struct Expect {
    std::string text;
    Color color;
    bool bold = false;
    // Ratio to the label's size, not pixels: with a label of 24, a tag asking for 48 gives 2.
    float sizeScale = 1;
};

struct ParseCase {
    const char* input;
    std::vector<Expect> runs;
};

// The tolerance is finer than one step of an 8-bit channel (1/255, about 0.004), so a colour that
// is one step off still fails.
void expectColor(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, 1e-3f);
    EXPECT_NEAR(a.g, b.g, 1e-3f);
    EXPECT_NEAR(a.b, b.b, 1e-3f);
    EXPECT_NEAR(a.a, b.a, 1e-3f);
}

TEST(RichText, ParsesTagsIntoRuns) {
    // A tag with an unreadable colour still pairs with its own closer. In the "nonsense" row the
    // first closer ends that tag and not the red one, which is why the last "r" is still red and
    // all three pieces join into one run.
    const ParseCase cases[] = {
        {"plain text", {{"plain text", kWhite}}},
        {"", {}},
        {"<color=#FF0000>red</color> rest", {{"red", kRed}, {" rest", kWhite}}},
        {"<color=#ff000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}}}},
        {"<color=red>a</color><color=#f00>b</color>", {{"ab", kRed}}},  // same look: one run
        {"<color=\"#FF0000\">quoted</color>", {{"quoted", kRed}}},
        // Colours written the way some texts write them.
        {"<color=#gray>x</color>", {{"x", kGray}}},
        {"<color=gray>x</color>", {{"x", kGray}}},
        {"<color=ff00ff>x</color>", {{"x", kMagenta}}},
        {"<color=GREY>x</color>", {{"x", kGray}}},
        // Unreadable colour: the tag is hidden and the colour around it kept.
        {"a<color=#zzzzzz>b</color>c", {{"abc", kWhite}}},
        {"<color=red>r<color=nonsense>still r</color>r</color>", {{"rstill rr", kRed}}},
        // Nesting.
        {"<color=red>r<b>rb</b></color><b>b</b>", {{"r", kRed}, {"rb", kRed, true}, {"b", kWhite, true}}},
        {"<size=48>big</size><size=50%>half</size><size=+12>more</size>",
         {{"big", kWhite, false, 2}, {"half", kWhite, false, 0.5f}, {"more", kWhite, false, 1.5f}}},
        // Unclosed tags run to the end; stray closers are dropped.
        {"<b>bold to the end", {{"bold to the end", kWhite, true}}},
        {"</color>x</b>y", {{"xy", kWhite}}},
        // Angle brackets that are not our tags are text.
        {"a < b and c > d", {{"a < b and c > d", kWhite}}},
        {"<i>not ours</i>", {{"<i>not ours</i>", kWhite}}},
        {"x <color=red", {{"x <color=red", kWhite}}},
        {"<color=#00FF00>金币</color>+100", {{"金币", {0, 1, 0, 1}}, {"+100", kWhite}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // The size of 24 is what the expected scales rest on: 48 / 24 = 2, 50% = 0.5 and (24 + 12)
        // / 24 = 1.5.
        const auto runs = RichText::parse(c.input, kWhite, 24);
        // Must be an ASSERT: the loop below indexes both lists by the same i and would run past
        // the shorter one. It also ends the test, so later rows are not tried after a wrong count.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            expectColor(runs[i].color, c.runs[i].color);
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
            EXPECT_FLOAT_EQ(runs[i].sizeScale, c.runs[i].sizeScale);
        }
    }
}

// The name "red" brings no alpha, so the expected 0.5 can come only from the label's colour.
// Fading a label therefore fades its tagged words too.
TEST(RichText, TagColoursTakeTheLabelsAlpha) {
    const auto runs = RichText::parse("<color=red>r</color>", Color{1, 1, 1, 0.5f});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
}

TEST(RichText, ColourNames) {
    struct Case {
        const char* name;
        bool ok;
        Color color;
    };
    const Case cases[] = {
        {"#FFFFFF", true, kWhite},   {"#ff0000ff", true, kRed}, {"#F00", true, kRed},
        {"magenta", true, kMagenta}, {"#gray", true, kGray},    {"ff00ff", true, kMagenta},
        {"#12345", false, {}},       {"", false, {}},           {"#", false, {}},
        {"blurple", false, {}},      {"#GGGGGG", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a value that no row expects, so the check below also proves that a failed
        // lookup leaves the caller's colour untouched.
        Color out{0.25f, 0.25f, 0.25f, 0.25f};
        EXPECT_EQ(RichText::colorByName(c.name, out), c.ok);
        expectColor(out, c.ok ? c.color : Color{0.25f, 0.25f, 0.25f, 0.25f});
    }
}

TEST(RichText, StripLeavesOnlyText) {
    EXPECT_EQ(RichText::strip("<color=#gray>Lv.</color><b>3</b> <size=30>x</size>"), "Lv.3 x");
    EXPECT_EQ(RichText::strip("1 < 2"), "1 < 2");
}

// --- font ---

class FontTest : public ::testing::Test {
  protected:
    // The one shared instance, so a changed limit or a cached texture would carry over into the
    // next test.
    Font& font = Font::instance();
    SDL_Surface* target = nullptr;
    SDL_Renderer* r = nullptr;

    // Without a usable font the test is skipped, not failed. TearDown still runs after a skip or a
    // failed ASSERT here, with the pointers possibly null, hence its checks.
    void SetUp() override {
        std::string error;
        if (!font.open(error)) GTEST_SKIP() << error;
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        // A software renderer draws into a surface and needs no window. It uses the target until
        // it is destroyed, so TearDown frees the target after it.
        r = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        font.clear();
        font.setCacheLimit(Font::kDefaultCacheLimit);
    }
    void TearDown() override {
        font.clear();  // textures go before their renderer
        font.setCacheLimit(Font::kDefaultCacheLimit);
        if (r) SDL_DestroyRenderer(r);
        if (target) SDL_FreeSurface(target);
    }

    // With no pixel counted minX stays above maxX, which marks an empty range.
    struct Ink {
        int opaque = 0, reddish = 0, whitish = 0;
        int minX = 1 << 30, maxX = -1;
    };
    // Counts the visibly drawn pixels of a rendered text, and where they are.
    static Ink ink(SDL_Surface* s, int x0 = 0, int x1 = -1) {
        Ink k;
        // The range is x0 up to but not including x1; a negative x1 means the full width.
        if (x1 < 0) x1 = s->w;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = x0; x < x1; ++x) {
                // The pitch is in bytes and may include padding, so it is divided by the 4 bytes
                // of a pixel; this holds only for 32-bit surfaces.
                const Uint32 v = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
                Uint8 cr, cg, cb, ca;
                SDL_GetRGBA(v, s->format, &cr, &cg, &cb, &ca);
                // Skips the faint edge pixels of smoothed glyphs. A pixel that passes may still be
                // neither reddish nor whitish.
                if (ca < 128) continue;
                ++k.opaque;
                if (cr > 200 && cg < 60 && cb < 60) ++k.reddish;
                if (cr > 200 && cg > 200 && cb > 200) ++k.whitish;
                k.minX = std::min(k.minX, x);
                k.maxX = std::max(k.maxX, x);
            }
        SDL_UnlockSurface(s);
        return k;
    }
};

TEST_F(FontTest, RendersChineseAndLatin) {
    for (char32_t c : {U'中', U'金', U'币', U'A', U'z', U'9'})
        EXPECT_TRUE(font.hasGlyph(c)) << static_cast<int>(c);
    for (const char* text : {"温馨提示", "Insufficient balance", "Lv.3 金币 +100"}) {
        SCOPED_TRACE(text);
        SDL_Surface* s = font.renderSurface(text, 24, kWhite, true, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->w, 24);
        EXPECT_GE(s->h, 24);
        EXPECT_GT(ink(s).opaque, 20);
        SDL_FreeSurface(s);
    }
    // Empty text yields no surface at all, so callers must expect null.
    EXPECT_EQ(font.renderSurface("", 24, kWhite, true, 0), nullptr);
}

TEST_F(FontTest, RichTagsColourTheTextAndDoNotShow) {
    int plainW = 0, plainH = 0, richW = 0, richH = 0;
    // With rich text off the tags are measured as ordinary letters, which makes this width the
    // larger one.
    ASSERT_TRUE(font.measure("<color=#FF0000>WW</color>WW", 32, false, 0, plainW, plainH));
    ASSERT_TRUE(font.measure("<color=#FF0000>WW</color>WW", 32, true, 0, richW, richH));
    int wwW = 0, wwH = 0;
    ASSERT_TRUE(font.measure("WWWW", 32, false, 0, wwW, wwH));
    EXPECT_NEAR(richW, wwW, 2);  // the tags take no room (a pixel of kerning between the runs aside)
    EXPECT_GT(plainW, richW);

    SDL_Surface* s = font.renderSurface("<color=#FF0000>WW</color>WW", 32, kWhite, true, 0);
    ASSERT_NE(s, nullptr);
    // Four equal letters put the colour change at the middle, so each half should hold one colour
    // and none of the other.
    const Ink left = ink(s, 0, s->w / 2), right = ink(s, s->w / 2, s->w);
    EXPECT_GT(left.reddish, 10);
    EXPECT_EQ(left.whitish, 0);
    EXPECT_GT(right.whitish, 10);
    EXPECT_EQ(right.reddish, 0);
    SDL_FreeSurface(s);
}

// A maximum width of 0 turns wrapping off, but a line break in the text still starts a new line.
// The Chinese part has no spaces: 12 characters of about 24 pixels make some 288, so it fits into
// 200 only if lines may break between characters.
TEST_F(FontTest, WrapsToTheWidthAndAlignsLines) {
    const std::string text = "The ad is not ready, please try again later 广告没有准备好请稍后再试";
    int oneW = 0, oneH = 0, w = 0, h = 0;
    ASSERT_TRUE(font.measure(text, 24, true, 0, oneW, oneH));
    ASSERT_TRUE(font.measure(text, 24, true, 200, w, h));
    EXPECT_LE(w, 200);
    EXPECT_GE(h, 3 * oneH);
    ASSERT_TRUE(font.measure("a\nb", 24, true, 0, w, h));
    EXPECT_GE(h, 2 * oneH);

    // A short line under a long one: left-aligned it starts at the left edge, right-aligned it ends at
    // the right edge.
    SDL_Surface* left = font.renderSurface("WWWWWWWW\ni", 24, kWhite, false, 0, Font::Align::Left);
    SDL_Surface* right = font.renderSurface("WWWWWWWW\ni", 24, kWhite, false, 0, Font::Align::Right);
    ASSERT_TRUE(left && right);
    // Both texts have two lines, so the lower half of the surface holds just the "i".
    auto lastLine = [](SDL_Surface* s) {
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h / 2, 32, s->format->format);
        SDL_Rect src{0, s->h / 2, s->w, s->h / 2};
        // Copies the pixels with their alpha as they are; blending would mix them with the empty
        // destination.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, &src, part, nullptr);
        const Ink k = ink(part);
        SDL_FreeSurface(part);
        return k;
    };
    EXPECT_LT(lastLine(left).maxX, left->w / 4);
    EXPECT_GT(lastLine(right).minX, right->w * 3 / 4);
    SDL_FreeSurface(left);
    SDL_FreeSurface(right);
}

TEST_F(FontTest, CacheHitsDoNotRenderAgain) {
    int w = 0, h = 0;
    // Renders are compared with a starting count, so the test does not depend on the counter being
    // zero.
    const long before = font.stats().renders;
    SDL_Texture* t1 = font.render(r, "1000", 24, kWhite, true, 0, w, h);
    ASSERT_NE(t1, nullptr);
    EXPECT_GT(w, 0);
    int w2 = 0, h2 = 0;
    EXPECT_EQ(font.render(r, "1000", 24, kWhite, true, 0, w2, h2), t1);
    EXPECT_EQ(w2, w);
    EXPECT_EQ(h2, h);
    EXPECT_EQ(font.stats().renders, before + 1);
    // Any change of the picture renders anew.
    font.render(r, "1001", 24, kWhite, true, 0, w, h);
    font.render(r, "1000", 25, kWhite, true, 0, w, h);
    font.render(r, "1000", 24, kRed, true, 0, w, h);
    // One render for the first text and one each for the changed text, size and colour.
    EXPECT_EQ(font.stats().renders, before + 4);
}

TEST_F(FontTest, CacheIsBoundedAndDropsTheLeastRecentlyUsed) {
    font.setCacheLimit(3);
    int w = 0, h = 0;
    for (const char* t : {"a", "b", "c"}) font.render(r, t, 20, kWhite, false, 0, w, h);
    font.render(r, "a", 20, kWhite, false, 0, w, h);  // "a" used again: "b" is now the oldest
    const long renders = font.stats().renders;
    font.render(r, "d", 20, kWhite, false, 0, w, h);
    EXPECT_EQ(font.cachedCount(), 3u);
    // Dropping by age of creation would have lost "a" when "d" came in, and this call would render
    // it again.
    font.render(r, "a", 20, kWhite, false, 0, w, h);
    font.render(r, "c", 20, kWhite, false, 0, w, h);
    EXPECT_EQ(font.stats().renders, renders + 1);  // only "d"
    font.render(r, "b", 20, kWhite, false, 0, w, h);
    EXPECT_EQ(font.stats().renders, renders + 2);  // "b" was dropped
    for (int i = 0; i < 50; ++i) font.render(r, std::to_string(i), 20, kWhite, false, 0, w, h);
    EXPECT_EQ(font.cachedCount(), 3u);
}

}  // namespace
