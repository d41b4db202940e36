#pragma once
#include <string>

struct SDL_Surface;
struct SDL_Window;

// The game's icon, drawn by the game itself: the boat's hull with its lit floors on a night-blue tile
// with a gold star. The window carries it, and `starboat --write-icon FILE` writes it as a PNG (any size)
// or an SVG for the desktop entry.
class WindowIcon {
  public:
    static constexpr int kSize = 128;
    // A new RGBA surface the caller frees.
    static SDL_Surface* draw(int size = kSize);
    static void apply(SDL_Window* window);
    static bool writePng(const std::string& path, std::string& error, int size = kSize);
    // The same picture as scalable vector graphics, for the desktop's scalable icon.
    static std::string svg();
    // `--write-icon FILE`: an SVG when FILE ends in ".svg", else a PNG of `size` pixels square.
    static bool write(const std::string& path, int size, std::string& error);
    static constexpr int kMinSize = 16, kMaxSize = 1024;
};
