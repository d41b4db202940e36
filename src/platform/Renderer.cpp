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

void Renderer::close() {
    if (renderer_) {
        // Textures die with their renderer: forget them before it goes.
        Pictures::instance().clear();
#ifdef SB_HAVE_FONT
        Font::instance().clear();
#endif
        if (frame_) SDL_DestroyTexture(frame_);
        for (auto& [r, t] : discs_)
            if (t) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
    }
    frame_ = nullptr;
    discs_.clear();
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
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
    initedVideo_ = true;
    // A software renderer hands its frames straight to the window system: SDL would otherwise put an
    // OpenGL layer (on a machine without a graphics driver, a CPU rasteriser with threads of its own)
    // between them, which costs more than drawing the frame. The environment may still say otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    // Frames wait for the display's refresh where the renderer can.
    renderer_ = SDL_CreateRenderer(window_, -1,
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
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
        // Window events measure in the window's points; a high-density display has more pixels per point.
        int pw = 0, ph = 0;
        SDL_GetWindowSize(window_, &pw, &ph);
        pixelsPerPoint_ = pw > 0 && w > 0 ? static_cast<float>(w) / static_cast<float>(pw) : 1.0f;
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

bool Renderer::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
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

// A centre column and two side columns as rectangles, and a quarter of a cached disc in each corner: a few
// rectangle fills and copies, no triangles.
void Renderer::fillRoundedRect(float x, float y, float w, float h, float radius, Color c) {
    if (!renderer_ || w <= 0 || h <= 0) return;
    radius = std::min({radius, w * 0.5f, h * 0.5f});
    if (radius < 0.75f) {
        fillRect(x, y, w, h, c);
        return;
    }
    // Whole pixels, so the pieces meet edge to edge with neither a gap nor an overlap (which would show
    // twice as dark on a translucent panel).
    const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    const int x1 = static_cast<int>(std::lround(x + w)), y1 = static_cast<int>(std::lround(y + h));
    const int r = std::min({static_cast<int>(std::lround(radius)), (x1 - x0) / 2, (y1 - y0) / 2});
    SDL_Texture* disc = r > 0 ? discTexture(r) : nullptr;
    if (!disc) {
        fillRect(x, y, w, h, c);
        return;
    }
    const SDL_Color s = toSdl(c);
    SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    const SDL_Rect cross[3] = {{x0 + r, y0, x1 - x0 - 2 * r, y1 - y0},
                               {x0, y0 + r, r, y1 - y0 - 2 * r},
                               {x1 - r, y0 + r, r, y1 - y0 - 2 * r}};
    for (const SDL_Rect& part : cross)
        if (part.w > 0 && part.h > 0) SDL_RenderFillRect(renderer_, &part);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(disc, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(disc, s.a);
    const SDL_Rect from[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    const SDL_Rect to[4] = {{x0, y0, r, r}, {x1 - r, y0, r, r}, {x0, y1 - r, r, r}, {x1 - r, y1 - r, r, r}};
    for (int k = 0; k < 4; ++k) SDL_RenderCopy(renderer_, disc, &from[k], &to[k]);
}

// A white disc 2r pixels across on a clear ground, made once per radius: a pixel belongs to it when its
// centre lies within r of the disc's centre.
SDL_Texture* Renderer::discTexture(int r) {
    if (auto it = discs_.find(r); it != discs_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2 * r, 2 * r, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_LockSurface(s);
        const float rr = static_cast<float>(r) * static_cast<float>(r);
        for (int py = 0; py < 2 * r; ++py) {
            auto* row = static_cast<Uint8*>(s->pixels) + py * s->pitch;
            for (int px = 0; px < 2 * r; ++px) {
                const float dx = static_cast<float>(px) + 0.5f - static_cast<float>(r);
                const float dy = static_cast<float>(py) + 0.5f - static_cast<float>(r);
                const bool in = dx * dx + dy * dy <= rr;
                row[px * 4] = row[px * 4 + 1] = row[px * 4 + 2] = 255;
                row[px * 4 + 3] = in ? 255 : 0;
            }
        }
        SDL_UnlockSurface(s);
        t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    discs_[r] = t;  // a failure is remembered too: the corners are then square
    return t;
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
