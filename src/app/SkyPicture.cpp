/*
 * Paints the sky pixel by pixel into a memory surface in two passes: a vertical gradient with
 * three blurred colour patches added, then random star dots over it. The surface is turned into a
 * texture and registered with Pictures under the caller's name. If the surface or the texture
 * cannot be created, the result is false and nothing is registered.
 */
#include "app/SkyPicture.h"

#include <SDL.h>

#include <algorithm>
#include <random>

#include "platform/Color.h"
#include "platform/Pictures.h"
#include "platform/Renderer.h"

namespace {
Color mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// A deep-space gradient with two soft nebulae and a scatter of stars, made once per output size and blitted
// opaque each frame.
bool SkyPicture::make(Renderer& r, const char* name) {
    const int w = r.width(), h = r.height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // Centre and radii are fractions of the output's width and height, so the patches stretch with
    // it.
    struct Blob {
        float x, y, rx, ry;
        Color c;
    } blobs[] = {{0.22f, 0.28f, 0.30f, 0.22f, {0.42f, 0.16f, 0.55f, 1}},
                 {0.78f, 0.18f, 0.26f, 0.18f, {0.10f, 0.36f, 0.58f, 1}},
                 {0.55f, 0.45f, 0.45f, 0.12f, {0.30f, 0.10f, 0.32f, 1}}};
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        const float fy = static_cast<float>(y) / static_cast<float>(h);
        const Color top{0.02f, 0.02f, 0.07f, 1}, bottom{0.06f, 0.04f, 0.13f, 1};
        const Color base = mix(top, bottom, fy);
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(w);
            float cr = base.r, cg = base.g, cb = base.b;
            for (const Blob& b : blobs) {
                const float dx = (fx - b.x) / b.rx, dy = (fy - b.y) / b.ry;
                // The glow falls with the fourth power of the scaled distance: 0.55 at the centre,
                // 0.55 / 4 = 0.1375 on the ellipse's edge, never quite zero.
                const float k = 0.55f / (1.0f + 3.0f * (dx * dx + dy * dy) * (dx * dx + dy * dy));
                cr += b.c.r * k;
                cg += b.c.g * k;
                cb += b.c.b * k;
            }
            row[x * 4] = static_cast<Uint8>(std::min(1.0f, cr) * 255);
            row[x * 4 + 1] = static_cast<Uint8>(std::min(1.0f, cg) * 255);
            row[x * 4 + 2] = static_cast<Uint8>(std::min(1.0f, cb) * 255);
            row[x * 4 + 3] = 255;
        }
    }
    // The seed is fixed, so remaking the picture at the same size repeats the same stars.
    std::mt19937 rng(7u);
    std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), bright(90, 255);
    // One star per 900 pixels: 1280 x 720 gives 1024.
    for (int i = 0; i < w * h / 900; ++i) {
        const int x = px(rng), y = py(rng), b = bright(rng);
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        // Keeping the brighter value means a star never darkens the nebula under it.
        p[0] = static_cast<Uint8>(std::max<int>(p[0], b));
        p[1] = static_cast<Uint8>(std::max<int>(p[1], b));
        p[2] = static_cast<Uint8>(std::max<int>(p[2], std::min(255, b + 20)));
    }
    SDL_UnlockSurface(s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r.sdl(), s);
    // Freed before the check so that both outcomes release it; the texture has its own copy of the
    // pixels.
    SDL_FreeSurface(s);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    Pictures::instance().put(name, t);
    return true;
}

