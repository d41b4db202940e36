/*
 * Lays out text, draws it onto one surface and caches the resulting textures. Text is cut into
 * pieces of one look, the pieces are measured and gathered into lines, and both measuring and
 * drawing go through that same layout. Rendering looks in the cache first and draws only on a
 * miss. Font sizes are opened on demand and shared, so bold is switched on just around each use
 * and then reset.
 */
#include "platform/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/RichText.h"

namespace {

constexpr const char* kDebianPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The size opened to test the file; hasGlyph asks the same one.
constexpr int kOpenCheckPx = 24;

int clampPx(int px) {
    return std::clamp(px, Font::kMinPx, Font::kMaxPx);
}

// Clamps and rounds to the nearest step, so 0.5 becomes 128. The cache key uses the same rounding.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Bytes in the UTF-8 sequence starting with `c` (1 for a stray byte, so bad input still advances).
std::size_t utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

char32_t utf8Decode(std::string_view s) {
    const auto c = static_cast<unsigned char>(s[0]);
    // A sequence cut off by the end of the text is decoded from the bytes that are there. `s` must
    // not be empty.
    const std::size_t n = std::min(utf8Length(c), s.size());
    if (n == 1) return c;
    // Keeps the payload bits of the lead byte: for three bytes the mask is 0x3F >> 2 = 0x0F.
    char32_t cp = c & (0x3F >> (n - 1));
    for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// Chinese, Japanese and Korean characters (and their punctuation) may break a line anywhere.
bool breaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

}  // namespace

// A word, a run of spaces, one CJK character or a line break, with the look of its run.
struct Font::Piece {
    std::string text;
    SDL_Color color;
    int px;
    bool bold;
    bool space = false, newline = false, cjk = false;
    // Set by layout once the piece is measured.
    int w = 0;
};

// Ascent and height are the largest among the pieces, so mixed sizes share one baseline.
struct Font::Line {
    std::vector<Piece> pieces;
    int w = 0, ascent = 0, height = 0;
};

Font& Font::instance() {
    return Host::shared<Font>();
}

Font::~Font() {
    // Textures are left alone: their renderer may already be gone at exit.
    for (auto& [px, f] : fonts_) TTF_CloseFont(f);
}

std::string Font::defaultPath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("STARBOAT_FONT"); env && *env) return env;
    return kDebianPath;
}

bool Font::open(std::string& error) {
    // Set before anything can fail, so ensureOpen does not try again on each call; calling open
    // directly still does.
    triedOpen_ = true;
    if (isOpen()) return true;
    path_ = defaultPath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) {
        error = "font file not found: " + path_ + " (install fonts-wqy-microhei or set STARBOAT_FONT)";
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return false;
    }
    // Success puts the first entry into fonts_, which is what isOpen tests.
    if (!sized(kOpenCheckPx)) {
        error = "font file unreadable: " + path_ + " (" + TTF_GetError() + ")";
        return false;
    }
    return true;
}

bool Font::ensureOpen() {
    if (isOpen()) return true;
    if (triedOpen_) return false;  // the failure was logged once
    std::string error;
    if (open(error)) return true;
    Log::error("Font: " + error);
    return false;
}

TTF_Font* Font::sized(int px) {
    // Clamped before the lookup, so requests for 300 and 256 share one font.
    px = clampPx(px);
    if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[px] = f;
    return f;
}

bool Font::hasGlyph(char32_t c) {
    if (!ensureOpen()) return false;
    TTF_Font* f = sized(kOpenCheckPx);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
}

// Works in two passes: cut the runs into pieces, then measure them and fill lines greedily. False
// also when nothing visible remains, such as a text of spaces only.
bool Font::layout(const std::string& text, int px, Color color, bool rich, int maxWidth,
                  std::list<Line>& lines, int& w, int& h) {
    w = h = 0;
    if (text.empty() || !ensureOpen()) return false;
    px = clampPx(px);
    std::vector<RichText::Run> runs;
    if (rich)
        runs = RichText::parse(text, color, static_cast<float>(px));
    else
        runs.push_back({text, color, false, 1.0f});

    // Cut the runs into pieces.
    std::vector<Piece> pieces;
    for (const auto& run : runs) {
        const SDL_Color c{channel(run.color.r), channel(run.color.g), channel(run.color.b), 255};
        const int rpx = clampPx(static_cast<int>(std::lround(px * run.sizeScale)));
        const std::string_view s = run.text;
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
            const char32_t cp = utf8Decode(s.substr(i));
            const bool nl = cp == '\n', sp = cp == ' ' || cp == '\t', cjk = breaksAnywhere(cp);
            // Carriage returns are dropped, so "\r\n" breaks the line once.
            if (cp == '\r') {
                i += n;
                continue;
            }
            Piece* last = pieces.empty() ? nullptr : &pieces.back();
            // A character joins the last piece only when both are words or both are spaces and the
            // look is the same. A change of look inside a word therefore starts a new piece, and
            // the line may wrap there.
            const bool joins = last && !nl && !cjk && !last->newline && !last->cjk && last->space == sp &&
                               last->px == rpx && last->bold == run.bold && last->color.r == c.r &&
                               last->color.g == c.g && last->color.b == c.b;
            if (joins) {
                last->text.append(s.substr(i, n));
            } else {
                Piece p{std::string(s.substr(i, n)), c, rpx, run.bold};
                p.space = sp;
                p.newline = nl;
                p.cjk = cjk;
                pieces.push_back(std::move(p));
            }
            i += n;
        }
    }

    // Measure and break into lines.
    lines.emplace_back();
    auto finishLine = [&](Line& line) {
        TTF_Font* base = sized(px);
        // A line without pieces takes the height of the base font, so blank lines keep their room.
        if (line.height == 0 && base) {
            line.height = TTF_FontLineSkip(base);
            line.ascent = TTF_FontAscent(base);
        }
        // Trailing spaces leave the width, so centred and right-aligned lines are placed by their
        // visible part.
        while (!line.pieces.empty() && line.pieces.back().space) {
            line.w -= line.pieces.back().w;
            line.pieces.pop_back();
        }
    };
    for (auto& p : pieces) {
        Line* line = &lines.back();
        if (p.newline) {
            finishLine(*line);
            lines.emplace_back();
            continue;
        }
        TTF_Font* f = sized(p.px);
        if (!f) continue;
        TTF_SetFontStyle(f, p.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        int pw = 0, ph = 0;
        TTF_SizeUTF8(f, p.text.c_str(), &pw, &ph);
        p.w = pw;
        // With maxWidth 100 and 80 used, a piece of 30 moves to a new line. A piece wider than the
        // limit stays alone on its line, since an empty line never wraps. Spaces may hang over the
        // edge, as finishLine trims them.
        if (maxWidth > 0 && !line->pieces.empty() && line->w + pw > maxWidth && !p.space) {
            finishLine(*line);
            lines.emplace_back();
            line = &lines.back();
        }
        if (p.space && line->pieces.empty() && lines.size() > 1)
            continue;  // no spaces at the start of a wrap
        line->w += pw;
        line->ascent = std::max(line->ascent, TTF_FontAscent(f));
        line->height = std::max(line->height, TTF_FontLineSkip(f));
        TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
        line->pieces.push_back(std::move(p));
    }
    finishLine(lines.back());
    for (const auto& l : lines) {
        w = std::max(w, l.w);
        h += l.height;
    }
    return w > 0 && h > 0;
}

bool Font::measure(const std::string& text, int px, bool rich, int maxWidth, int& w, int& h) {
    std::list<Line> lines;
    return layout(text, px, Color{}, rich, maxWidth, lines, w, h);
}

SDL_Surface* Font::renderSurface(const std::string& text, int px, Color color, bool rich, int maxWidth,
                                 Align align) {
    std::list<Line> lines;
    int w = 0, h = 0;
    if (!layout(text, px, color, rich, maxWidth, lines, w, h)) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    int y = 0;
    for (const auto& line : lines) {
        // For a width of 100 and a line of 60, centred text starts at 20 and right-aligned text at
        // 40.
        int x = align == Align::Left ? 0 : align == Align::Center ? (w - line.w) / 2 : w - line.w;
        for (const auto& p : line.pieces) {
            if (p.space) {
                x += p.w;
                continue;
            }
            // Not null here: layout keeps only pieces whose font opened, and that font stays in
            // fonts_.
            TTF_Font* f = sized(p.px);
            TTF_SetFontStyle(f, p.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, p.text.c_str(), p.color);
            TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
            if (!glyphs) continue;
            // Pieces never overlap, so their pixels are copied as they are (alpha included).
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            // Lines up the baselines: with a line ascent of 30 and a font ascent of 20, the piece
            // is drawn 10 px lower.
            SDL_Rect dst{x, y + line.ascent - TTF_FontAscent(f), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, out, &dst);
            SDL_FreeSurface(glyphs);
            x += p.w;
        }
        y += line.height;
    }
    return out;
}

// The cache owns the returned texture. Callers must not destroy it, and a later render,
// setCacheLimit or clear may do so.
SDL_Texture* Font::render(SDL_Renderer* r, const std::string& text, int px, Color color, bool rich,
                          int maxWidth, int& w, int& h, Align align) {
    w = h = 0;
    if (!r || text.empty()) return nullptr;
    if (r != renderer_) {
        // Textures of another renderer cannot be drawn here; that renderer's owner clears them.
        lru_.clear();
        index_.clear();
        renderer_ = r;
    }
    // The key holds the values after clamping and rounding, so requests that come to the same
    // values share an entry; any negative maxWidth counts as 0.
    std::string key = text;
    key += '\x1f';
    key += std::to_string(clampPx(px)) + ',' + std::to_string(channel(color.r)) + ',' +
           std::to_string(channel(color.g)) + ',' + std::to_string(channel(color.b)) + ',' +
           std::to_string(channel(color.a)) + ',' + (rich ? 'r' : 'p') + ',' +
           std::to_string(std::max(0, maxWidth)) + ',' + std::to_string(static_cast<int>(align));
    if (auto it = index_.find(key); it != index_.end()) {
        // Moves the entry to the front without invalidating the iterators in index_.
        lru_.splice(lru_.begin(), lru_, it->second);
        ++stats_.hits;
        w = it->second->w;
        h = it->second->h;
        return it->second->texture;
    }
    SDL_Surface* s = renderSurface(text, px, color, rich, maxWidth, align);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (!t) {
        w = h = 0;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++stats_.renders;
    // The list copies the key before the next line moves it away.
    lru_.push_front({key, t, w, h});
    index_[std::move(key)] = lru_.begin();
    // The new entry is at the front and the limit is at least 1, so `t` survives this.
    evictOver(limit_);
    return t;
}

void Font::evictOver(std::size_t limit) {
    while (lru_.size() > limit) {
        SDL_DestroyTexture(lru_.back().texture);
        // The index is erased while the entry still exists, because its key is read from there.
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
}

void Font::setCacheLimit(std::size_t n) {
    // At least one entry must stay, or render would return a texture it had just destroyed.
    limit_ = std::max<std::size_t>(1, n);
    evictOver(limit_);
}

void Font::clear() {
    // Destroys the textures, unlike the renderer switch in render, which only forgets them.
    evictOver(0);
    renderer_ = nullptr;
}
