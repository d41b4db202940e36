#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Color.h"

// The SDL2 window or an offscreen surface; everything else draws through it. 2D calls take window pixels
// with a TOP-LEFT origin (SDL's own).
//
// A window frame is drawn into a texture of the output size and copied to the screen at endFrame, so the
// last finished frame can always be read back for a screenshot. Closing a renderer drops the cached
// textures of the pictures and fonts, which belong to it.
class Renderer {
  public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A resizable window; SDL's accelerated renderer, its software renderer when there is none.
    bool openWindow(int w, int h, const std::string& title, std::string& error);
    // SDL's software renderer on an RGBA surface (headless screenshots, benches).
    bool openOffscreen(int w, int h, std::string& error);
    void close();

    bool isOpen() const { return renderer_ != nullptr; }
    bool isWindow() const { return window_ != nullptr; }
    // Whether presenting a frame waits for the display's refresh.
    bool vsync() const { return vsync_; }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // Output pixels per window point: 1 on an ordinary display, 2 on a doubled high-density one. The
    // window's events (pointer, sizes) are in points; drawing is in pixels.
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    // Output size in pixels (follows the window's size).
    int width() const { return width_; }
    int height() const { return height_; }

    void beginFrame(Color clear);
    // Presents the frame (window); offscreen keeps the pixels.
    void endFrame();
    // PNG of the last finished frame.
    bool saveScreenshot(const std::string& pngPath, std::string& error);
    // The last finished frame as an RGBA32 surface the caller frees (null when there is none).
    SDL_Surface* readFrame(std::string& error);
    // Into fullscreen on the window's display, or back: leaving gives the window the size and place it
    // had before, also where no window manager would restore them.
    void toggleFullscreen();
    bool fullscreen() const;

    void fillRect(float x, float y, float w, float h, Color c);
    void fillRoundedRect(float x, float y, float w, float h, float radius, Color c);
    // tint.a is the alpha.
    void drawTexture(SDL_Texture* t, float x, float y, float w, float h, Color tint);
    void drawGeometry(const SDL_Vertex* v, int n, const int* indices, int ni);
    // Null clears.
    void setClip(const SDL_Rect* r);

    static SDL_Color toSdl(Color c);

  private:
    bool ensureFrameTarget();
    SDL_Texture* discTexture(int radius);
    void refreshSize();

    SDL_Window* window_ = nullptr;
    bool vsync_ = false;
    float pixelsPerPoint_ = 1.0f;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen pixels
    SDL_Texture* frame_ = nullptr;    // a window's frame
    int width_ = 0, height_ = 0;
    bool initedVideo_ = false;
    bool haveFrame_ = false;
    // The window's size and place when it last went fullscreen.
    struct WindowedBounds {
        int x = 0, y = 0, w = 0, h = 0;
        bool known = false;
    } windowed_;
    // The corners of rounded rectangles, by radius in pixels.
    std::map<int, SDL_Texture*> discs_;
};
