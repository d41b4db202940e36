#include "app/WindowIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace {
struct Rgba {
    float r, g, b, a;
};

void blend(SDL_Surface* s, int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h || c.a <= 0) return;
    auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    px[0] = static_cast<Uint8>(px[0] * (1 - a) + c.r * 255 * a);
    px[1] = static_cast<Uint8>(px[1] * (1 - a) + c.g * 255 * a);
    px[2] = static_cast<Uint8>(px[2] * (1 - a) + c.b * 255 * a);
    px[3] = static_cast<Uint8>(std::min(255.0f, px[3] + a * 255 * (1 - px[3] / 255.0f)));
}

// Coverage of a rounded rectangle at a pixel centre (1 inside, 0 outside, soft over one pixel).
float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
    const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}
}  // namespace

SDL_Surface* WindowIcon::draw(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    const float k = static_cast<float>(size) / 128.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / k, fy = (static_cast<float>(y) + 0.5f) / k;
            // The tile, night blue and a little lighter towards the top.
            const float tile = roundedBox(fx, fy, 64, 64, 62, 62, 22);
            blend(s, x, y, {0.05f + 0.05f * (1 - fy / 128), 0.09f + 0.06f * (1 - fy / 128), 0.22f, tile});
            // Three floors of the boat, stacked, the lowest the widest.
            const Rgba deck{0.32f, 0.55f, 0.95f, 1};
            for (int f = 0; f < 3; ++f) {
                const float cy = 92.0f - static_cast<float>(f) * 20.0f,
                            hw = 44.0f - static_cast<float>(f) * 8.0f;
                const float c = roundedBox(fx, fy, 64, cy, hw, 8, 5);
                blend(s, x, y, {deck.r, deck.g, deck.b, c * tile});
                // Lit windows along each floor.
                for (int w = -2; w <= 2; ++w) {
                    const float win =
                        roundedBox(fx, fy, 64 + static_cast<float>(w) * hw * 0.36f, cy, 3, 3, 1.5f);
                    blend(s, x, y, {1.0f, 0.86f, 0.45f, win * tile});
                }
            }
            // The gold star over the boat.
            const float dx = fx - 64, dy = fy - 26;
            const float ang = std::atan2(dy, dx), rad = std::hypot(dx, dy);
            const float edge = 6.0f + 6.0f * std::pow(std::abs(std::cos(2.5f * ang + 1.5708f)), 3.0f);
            blend(s, x, y, {1.0f, 0.76f, 0.16f, std::clamp(edge - rad + 0.5f, 0.0f, 1.0f) * tile});
        }
    return s;
}

void WindowIcon::apply(SDL_Window* window) {
    if (!window) return;
    SDL_Surface* s = draw(64);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

bool WindowIcon::writePng(const std::string& path, std::string& error) {
    SDL_Surface* s = draw();
    if (!s) {
        error = std::string("cannot draw the icon: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}
