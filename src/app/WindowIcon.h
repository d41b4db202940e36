#pragma once
#include <string>

struct SDL_Surface;
struct SDL_Window;

// The game's icon, drawn by the game itself: the boat's hull with its lit floors on a night-blue tile
// with a gold star. The window carries it, and `starboat --write-icon FILE` writes it as a PNG for the
// desktop entry.
class WindowIcon {
  public:
    static constexpr int kSize = 128;
    // A new RGBA surface the caller frees.
    static SDL_Surface* draw(int size = kSize);
    static void apply(SDL_Window* window);
    static bool writePng(const std::string& path, std::string& error);
};
