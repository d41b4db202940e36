#pragma once
#include <SDL.h>

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/Color.h"

typedef struct _TTF_Font TTF_Font;

// The one typeface of the game, covering Chinese and Latin: SDL_ttf over WenQuanYi Micro Hei
// (/usr/share/fonts/truetype/wqy/wqy-microhei.ttc) or the file named by the environment variable
// STARBOAT_FONT. Text becomes textures, cached by everything that changes the pixels (text, size, colour,
// tags, wrap width, alignment), so a label that keeps its text is drawn without rendering it again. The
// cache keeps the most recently used textures up to a limit and drops the oldest beyond it.
//
// Textures belong to one SDL_Renderer: call clear() before that renderer is destroyed.
class Font {
  public:
    enum class Align { Left, Center, Right };  // how the lines of a wrapped text sit against each other

    static Font& instance();
    ~Font();

    // Opens the font file (TTF_Init first); the sizes are opened when first used. False with a message
    // naming the file and how to get it when it is missing or unreadable. Reopens after a failure.
    bool open(std::string& error);
    bool isOpen() const { return !fonts_.empty(); }
    const std::string& path() const { return path_; }
    // The file open() uses: STARBOAT_FONT when set, else the Debian path.
    static std::string defaultPath();

    // A texture of one line (or wrapped to maxWidth px when > 0) of UTF-8 text, rich-text tags applied when
    // `rich`; w/h in px. Null (w = h = 0) for an empty text or when the font cannot be opened.
    SDL_Texture* render(SDL_Renderer* r, const std::string& text, int px, Color color, bool rich,
                        int maxWidth, int& w, int& h, Align align = Align::Left);
    // The same picture as a new surface (ARGB8888) that the caller frees; null as above.
    SDL_Surface* renderSurface(const std::string& text, int px, Color color, bool rich, int maxWidth,
                               Align align = Align::Left);
    // The size render() would give, without drawing.
    bool measure(const std::string& text, int px, bool rich, int maxWidth, int& w, int& h);
    // Whether the font has a picture for this character (so it does not fall back to a box).
    bool hasGlyph(char32_t c);

    void clear();  // drop every cached texture (renderer change)

    struct Stats {
        long renders = 0;  // textures made
        long hits = 0;     // render() calls answered from the cache
    };
    const Stats& stats() const { return stats_; }
    std::size_t cachedCount() const { return lru_.size(); }
    void setCacheLimit(std::size_t n);
    static constexpr std::size_t kDefaultCacheLimit = 512;
    static constexpr int kMinPx = 4, kMaxPx = 256;

  private:
    friend class Host;
    Font() = default;
    struct Piece;
    struct Line;
    struct Entry {
        std::string key;
        SDL_Texture* texture;
        int w, h;
    };

    bool ensureOpen();
    TTF_Font* sized(int px);
    bool layout(const std::string& text, int px, Color color, bool rich, int maxWidth, std::list<Line>& lines,
                int& w, int& h);
    void evictOver(std::size_t limit);

    std::string path_;
    bool triedOpen_ = false;
    std::map<int, TTF_Font*> fonts_;
    SDL_Renderer* renderer_ = nullptr;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t limit_ = kDefaultCacheLimit;
    Stats stats_;
};
