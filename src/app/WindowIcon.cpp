/*
 * Computes the icon's picture pixel by pixel from distance formulas, and writes the same shapes
 * out again as SVG text. draw() works in a 128-unit square whatever the pixel size, asking
 * roundedBox() for coverage and handing it to blend() as alpha. apply() gives the result to a
 * window, while writePng() encodes it into a string before anything goes to disk. write() picks
 * the format by the file name. The shapes' numbers stand in both draw() and svg(), so a change to
 * one must be repeated in the other.
 */
#include "app/WindowIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/OutputFile.h"

namespace {
struct Rgba {
    float r, g, b, a;
};

// Lays the colour over the pixel, weighted by its alpha, so a shape painted later covers the
// earlier ones. Alpha builds up: half coverage on an empty pixel stores 127, full coverage 255.
// The surface must have the four-byte R, G, B, A layout that draw() asks for.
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
    // The signed distance d is negative inside the outline. At the tile's centre qx and qy are 0 -
    // (62 - 22) = -40, so d is -40 - 22 = -62 and the coverage 1; on the outline d is 0 and the
    // coverage one half.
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
            // Pixel centres in the 128-unit square: at size 64 k is 0.5, so pixel 0 lies at unit 1
            // and pixel 63 at unit 127.
            const float fx = (static_cast<float>(x) + 0.5f) / k, fy = (static_cast<float>(y) + 0.5f) / k;
            // The tile, night blue and a little lighter towards the top.
            const float tile = roundedBox(fx, fy, 64, 64, 62, 62, 22);
            blend(s, x, y, {0.05f + 0.05f * (1 - fy / 128), 0.09f + 0.06f * (1 - fy / 128), 0.22f, tile});
            // Three floors of the boat, stacked, the lowest the widest.
            const Rgba deck{0.32f, 0.55f, 0.95f, 1};
            for (int f = 0; f < 3; ++f) {
                // Centres 92, 72 and 52 with half-widths 44, 36 and 28; each floor is 16 high,
                // which leaves a gap of 4 between them.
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
            // The absolute cosine repeats every 72 degrees, which makes five points: the radius is
            // 6 at angle 0 and 12 at 36 degrees. Cubing it narrows the points.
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
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(s);
}

namespace {
// An SDL stream that collects what is written into a string, so the PNG is whole in memory before a
// byte of it reaches the file.
Sint64 sizeOf(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 seekIn(SDL_RWops* rw, Sint64 offset, int whence) {
    // Writes only append, so the position is always the string's end. Asking for it (offset 0 from
    // the current place) works; a real move fails.
    return whence == RW_SEEK_CUR && offset == 0 ? sizeOf(rw) : -1;
}
size_t writeInto(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
size_t readNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int closeNothing(SDL_RWops* rw) {
    // Frees the stream alone; the string belongs to writePng() and is read after the close.
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

bool WindowIcon::writePng(const std::string& path, std::string& error, int size) {
    SDL_Surface* s = draw(size);
    if (!s) {
        error = std::string("cannot draw the icon: ") + SDL_GetError();
        return false;
    }
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = rw != nullptr;
    if (rw) {
        rw->size = sizeOf;
        rw->seek = seekIn;
        rw->read = readNothing;
        rw->write = writeInto;
        rw->close = closeNothing;
        rw->hidden.unknown.data1 = &png;
        // The last argument makes the call close the stream, which ends in closeNothing(), so rw
        // must not be used or freed afterwards.
        ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    }
    SDL_FreeSurface(s);
    if (!ok) {
        error = std::string("cannot make the icon: ") + IMG_GetError();
        return false;
    }
    return OutputFile::write(path, png, error);
}

std::string WindowIcon::svg() {
    // The shapes of draw(), in its 128-unit square.
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n"
      << "<defs><linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      << "<stop offset=\"0\" stop-color=\"#1a2638\"/><stop offset=\"1\" stop-color=\"#0d1738\"/>"
      << "</linearGradient></defs>\n"
      << "<rect x=\"2\" y=\"2\" width=\"124\" height=\"124\" rx=\"22\" fill=\"url(#tile)\"/>\n";
    // The gradient's ends are the tile's colour at the top and the bottom of draw().
    char buf[160];
    for (int f = 0; f < 3; ++f) {
        const float cy = 92.0f - static_cast<float>(f) * 20.0f, hw = 44.0f - static_cast<float>(f) * 8.0f;
        // A rectangle here starts at its corner, not its centre: the lowest floor becomes x 20, y
        // 84, width 88.
        std::snprintf(buf, sizeof buf, "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"16\" rx=\"5\" fill=\"#528cf2\"/>\n",
                      64 - hw, cy - 8, 2 * hw);
        o << buf;
        for (int w = -2; w <= 2; ++w) {
            const float wx = 64 + static_cast<float>(w) * hw * 0.36f;
            std::snprintf(buf, sizeof buf,
                          "<rect x=\"%.2f\" y=\"%g\" width=\"6\" height=\"6\" rx=\"1.5\" fill=\"#ffdb73\"/>\n",
                          wx - 3, cy - 3);
            o << buf;
        }
    }
    // The star's outline: radius 6 + 6·|cos(2.5·a + π/2)|³ around (64, 26).
    o << "<polygon fill=\"#ffc229\" points=\"";
    // One point every 2 degrees, so the tips at 36, 108, 180, 252 and 324 degrees fall exactly on
    // points.
    for (int i = 0; i < 180; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 180.0f;
        const float r = 6.0f + 6.0f * std::pow(std::abs(std::cos(2.5f * a + 1.5708f)), 3.0f);
        std::snprintf(buf, sizeof buf, "%s%.2f,%.2f", i ? " " : "", 64 + r * std::cos(a), 26 + r * std::sin(a));
        o << buf;
    }
    o << "\"/>\n</svg>\n";
    return o.str();
}

bool WindowIcon::write(const std::string& path, int size, std::string& error) {
    // The length test comes first because size() - 4 would wrap round on a shorter path. The match
    // is case-sensitive, and an SVG ignores the size.
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0) {
        return OutputFile::write(path, svg(), error);
    }
    if (size < kMinSize || size > kMaxSize) {
        error = "the icon size must be from " + std::to_string(kMinSize) + " to " + std::to_string(kMaxSize) +
                " pixels";
        return false;
    }
    return writePng(path, error, size);
}
