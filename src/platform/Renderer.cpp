/*
 * Owns the SDL renderer and what it draws on, either a window or an offscreen surface, and offers
 * the 2D drawing calls. With a window, beginFrame() directs drawing into a texture of the window's
 * size and endFrame() copies it to the screen, so the picture can still be read afterwards;
 * offscreen, drawing goes straight to the surface. A null window_ is how the methods tell the two
 * apart. Drawing belongs between beginFrame() and endFrame(), and readFrame() needs one finished
 * frame.
 */
#include "platform/Renderer.h"

#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "platform/FileErrors.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#if __has_include("platform/Font.h")
#include "platform/Font.h"
#define SB_HAVE_FONT 1
#endif

namespace {
Uint8 channel(float v) {
    // Values outside 0..1 are clamped first, and the 0.5 rounds to nearest: 0.25 gives 63.75 +
    // 0.5, stored as 64.
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

SDL_Color Renderer::toSdl(Color c) {
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Renderer::~Renderer() {
    close();
}

// Works from a half-opened state too: each handle is tested and then nulled, so the open methods
// call it both before starting and after a failure. The renderer goes before the surface or window
// it draws on.
void Renderer::close() {
    if (renderer_) {
        // Textures die with their renderer: forget them before it goes.
        Pictures::instance().clear();
#ifdef SB_HAVE_FONT
        Font::instance().clear();
#endif
        if (frame_) SDL_DestroyTexture(frame_);
        SDL_DestroyRenderer(renderer_);
    }
    frame_ = nullptr;
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // Only a start made by openWindow() is undone; an offscreen renderer never sets the flag.
    if (initedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    initedVideo_ = false;
    haveFrame_ = false;
    width_ = height_ = 0;
}

bool Renderer::openWindow(int w, int h, const std::string& title, std::string& error) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Set before anything else can fail, so close() on the error paths below stops the subsystem
    // again.
    initedVideo_ = true;
    // A software renderer hands its frames straight to the window system: SDL would otherwise put an
    // OpenGL layer (on a machine without a graphics driver, a CPU rasteriser with threads of its own)
    // between them, which costs more than drawing the frame. The environment may still say otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    // Frames wait for the display's refresh where the renderer can.
    renderer_ = SDL_CreateRenderer(window_, -1,
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    // Each attempt asks for less: first without waiting for the refresh, then in software.
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        Log::notice(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Asking for vsync does not guarantee it, so the flag is read back from the renderer that was
    // made.
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    refreshSize();
    return true;
}

bool Renderer::openOffscreen(int w, int h, std::string& error) {
    close();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return false;
    }
    // The renderer draws into surface_ without owning it, which is why close() frees the two
    // separately.
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The size is fixed from here on, as refreshSize() acts only on a window.
    width_ = w;
    height_ = h;
    return true;
}

void Renderer::refreshSize() {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        width_ = w;
        height_ = h;
    }
}

bool Renderer::ensureFrameTarget() {
    // Offscreen needs no texture, so there is nothing that could fail.
    if (!window_) return true;
    int tw = 0, th = 0;
    if (frame_) SDL_QueryTexture(frame_, nullptr, nullptr, &tw, &th);
    // The texture is kept from frame to frame and replaced only when the output size has changed.
    if (frame_ && tw == width_ && th == height_) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    // SDL refuses a texture with a zero side, hence the minimum of 1.
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                               std::max(1, width_), std::max(1, height_));
    if (!frame_) {
        Log::error(std::string("cannot make the frame texture, drawing straight to the window: ") +
                   SDL_GetError());
        // frame_ is null here, which sends this frame straight to the window; the next
        // beginFrame() tries again.
        return false;
    }
    return true;
}

void Renderer::beginFrame(Color clear) {
    if (!renderer_) return;
    refreshSize();
    // A window's own buffer is not dependable after it is presented, so the frame is kept in a
    // texture that readFrame() can return to.
    if (window_ && ensureFrameTarget() && frame_) SDL_SetRenderTarget(renderer_, frame_);
    // A clip left over from earlier drawing must not cut into the new frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = toSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Renderer::endFrame() {
    if (!renderer_) return;
    haveFrame_ = true;
    // Offscreen there is no window to copy to or present.
    if (!window_) return;
    if (frame_) {
        // The target goes back to the window and the clip is lifted, so that the copy covers all
        // of it.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

// The caller owns the returned surface and frees it with SDL_FreeSurface. On null, nothing is left
// to free.
SDL_Surface* Renderer::readFrame(std::string& error) {
    if (!renderer_) {
        error = "the renderer is not open";
        return nullptr;
    }
    if (!haveFrame_) {
        error = "no frame has been drawn yet";
        return nullptr;
    }
    // The conversion makes a copy, so a caller can change its pixels without touching the
    // offscreen frame.
    if (surface_) return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        error = SDL_GetError();
        return nullptr;
    }
    // Remembered and put back after reading, so a call in the middle of a frame does not redirect
    // the drawing that follows.
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
    SDL_SetRenderTarget(renderer_, old);
    if (rc != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool Renderer::saveScreenshot(const std::string& pngPath, std::string& error) {
    SDL_Surface* s = readFrame(error);
    if (!s) return false;
    // Screenshots are opaque: whatever alpha the frame holds is forced to full.
    if (SDL_LockSurface(s) == 0) {
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch, which may exceed 4 * w. RGBA32 stores its bytes in the
            // order R, G, B, A, so alpha is at offset 3.
            auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) row[x * 4 + 3] = 255;
        }
        SDL_UnlockSurface(s);
    }
    // Written through our own file, so a failure at the flush or the close (a full disk) is seen; a
    // partial file is removed rather than left looking like a picture.
    FILE* f = std::fopen(pngPath.c_str(), "wb");
    if (!f) {
        // Saved at once, because freeing the surface could overwrite errno.
        const int err = errno;
        SDL_FreeSurface(s);
        error = "cannot write the screenshot " + pngPath + ": " + FileErrors::describe(err);
        return false;
    }
    std::string why;
    // SDL_FALSE leaves f open when the wrapper is closed, so the flush, sync and close below can
    // still be checked.
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_FALSE);
    bool ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
    if (!ok) why = IMG_GetError();
    if (rw) SDL_RWclose(rw);  // leaves the file open
    SDL_FreeSurface(s);
    // The order matters: fflush hands the buffered bytes to the system, then fsync has them
    // written to the device.
    if (ok && (std::fflush(f) != 0 || std::ferror(f) || ::fsync(fileno(f)) != 0))
        ok = false, why = FileErrors::describe(errno);
    // fclose comes first in the condition so that it runs even after a failure. The reason found
    // earlier is then kept.
    if (std::fclose(f) != 0 && ok) ok = false, why = FileErrors::describe(errno);
    if (!ok) {
        struct stat st {};
        // Only a regular file is removed: a path such as /dev/null must survive a failed write.
        if (::stat(pngPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(pngPath.c_str());
        error = "cannot write the screenshot " + pngPath + ": " + why;
        return false;
    }
    return true;
}

void Renderer::toggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        // Read before the switch, since afterwards SDL would report the fullscreen size and
        // position.
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        windowed_.known = true;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        // A window manager would give the old size back; without one the window keeps the display's
        // size in SDL's eyes while the screen shows the old one, so both are set again here.
        if (windowed_.known) {
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }
    refreshSize();
}

void Renderer::fillRect(float x, float y, float w, float h, Color c) {
    if (!renderer_ || w <= 0 || h <= 0) return;
    const SDL_Color s = toSdl(c);
    // An opaque fill needs no blending. The mode is set back at the end because the other drawing
    // calls count on it.
    SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    const SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A centre cross of two rectangles and a fan in each corner.
void Renderer::fillRoundedRect(float x, float y, float w, float h, float radius, Color c) {
    if (!renderer_ || w <= 0 || h <= 0) return;
    // Corners may not meet past the middle: a 100 by 20 rectangle with radius 30 gets 10. Below
    // 0.75 pixel the rounding is skipped for a plain fill.
    radius = std::min({radius, w * 0.5f, h * 0.5f});
    if (radius < 0.75f) {
        fillRect(x, y, w, h, c);
        return;
    }
    const SDL_Color s = toSdl(c);
    constexpr int kSeg = 6;
    scratchV_.clear();
    scratchI_.clear();
    // Adds a vertex and returns its index, which the triangles below refer to.
    auto vert = [&](float vx, float vy) {
        scratchV_.push_back(SDL_Vertex{SDL_FPoint{vx, vy}, s, SDL_FPoint{0, 0}});
        return static_cast<int>(scratchV_.size()) - 1;
    };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        const int a = vert(x0, y0), b = vert(x1, y0), cc = vert(x1, y1), d = vert(x0, y1);
        scratchI_.insert(scratchI_.end(), {a, b, cc, a, cc, d});
    };
    // Pieces overlap by half a pixel so no seam shows between them.
    constexpr float o = 0.5f;
    // A full-height middle column, then a strip on each side between the corners. With x 0, w 100
    // and radius 10 the column runs from 9.5 to 90.5.
    quad(x + radius - o, y, x + w - radius + o, y + h);
    quad(x, y + radius - o, x + radius, y + h - radius + o);
    quad(x + w - radius, y + radius - o, x + w, y + h - radius + o);
    // Corners go top left, top right, bottom right, bottom left. As y points down, the quarter
    // turn from pi to 3 pi / 2 sweeps from the left edge to the top one, which is the first
    // corner.
    const float cx[4] = {x + radius, x + w - radius, x + w - radius, x + radius};
    const float cy[4] = {y + radius, y + radius, y + h - radius, y + h - radius};
    const float start[4] = {3.14159265f, 4.71238898f, 0.0f, 1.57079633f};
    for (int k = 0; k < 4; ++k) {
        const int centre = vert(cx[k], cy[k]);
        int prev = -1;
        // Seven rim points make six triangles; the first point only sets prev.
        for (int i = 0; i <= kSeg; ++i) {
            const float a = start[k] + 1.57079633f * static_cast<float>(i) / kSeg;
            const int v = vert(cx[k] + std::cos(a) * radius, cy[k] + std::sin(a) * radius);
            if (prev >= 0) scratchI_.insert(scratchI_.end(), {centre, prev, v});
            prev = v;
        }
    }
    drawGeometry(scratchV_.data(), static_cast<int>(scratchV_.size()), scratchI_.data(),
                 static_cast<int>(scratchI_.size()));
}

void Renderer::drawTexture(SDL_Texture* t, float x, float y, float w, float h, Color tint) {
    if (!renderer_ || !t || w <= 0 || h <= 0) return;
    const SDL_Color s = toSdl(tint);
    // SDL stores the tint in the texture itself, so it is set on each draw and a tint from an
    // earlier one does not carry over.
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
    const SDL_FRect r{x, y, w, h};
    SDL_RenderCopyF(renderer_, t, nullptr, &r);
}

void Renderer::drawGeometry(const SDL_Vertex* v, int n, const int* indices, int ni) {
    if (!renderer_ || n <= 0) return;
    // With no texture, the vertex colours and the current draw blend mode decide the result.
    SDL_RenderGeometry(renderer_, nullptr, v, n, indices, ni);
}

void Renderer::setClip(const SDL_Rect* r) {
    // A null rectangle turns clipping off. The clip stays until it is changed or beginFrame()
    // lifts it.
    if (renderer_) SDL_RenderSetClipRect(renderer_, r);
}
