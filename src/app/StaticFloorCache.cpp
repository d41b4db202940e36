/*
 * Keeps a picture of the unmoving scene and works out, frame by frame, which of its pieces must be
 * drawn again among the moving ones. A caller makes a key, adds its machines and asks stale(); if
 * so it calls begin(), submits the still pieces and calls rebuild(). Each frame then calls draw()
 * for the picture and drawOver() once the moving pieces are in the frame. The pieces stay in
 * pieces_ between rebuilds, because drawOver() copies from them, and order_ holds indices into
 * their item list.
 */
#include "app/StaticFloorCache.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "machines/Machine.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Pictures.h"
#include "platform/Renderer.h"

StaticFloorCache::StaticFloorCache() {
    pieces_.setItems(true);
}

StaticFloorCache::~StaticFloorCache() = default;

// Leaves the key's machines empty. They take part in the comparison, so the caller fills them in
// before stale() or rebuild() sees the key.
StaticFloorCache::Key StaticFloorCache::keyFor(const Camera& camera, int floor) {
    Key k;
    k.eye = camera.position();
    k.forward = camera.forward();
    k.up = camera.up();
    k.fovDeg = camera.fovDeg;
    k.width = camera.viewportW;
    k.height = camera.viewportH;
    k.floor = floor;
    return k;
}

bool StaticFloorCache::still(const GameObject& machine) {
    const GameController* gc = GameController::instance;
    if (!gc) return true;
    if (gc->isBuilding && gc->buildingObj && &gc->buildingObj->gameObject() == &machine) return false;
    // A machine wearing the controller's select material is left out too. The test for a null
    // material keeps a mesh without one from matching a null selectMaterial.
    const MeshRenderer* mesh = machine.getComponent<MeshRenderer>();
    return !(mesh && mesh->material && mesh->material == gc->selectMaterial);
}

// The texture is looked up as well as the key, since it lives in Pictures and can vanish while the
// key stays equal.
bool StaticFloorCache::stale(const Key& key) const {
    return !built_ || !(key == key_) || !Pictures::instance().get(kPicture);
}

Render3D& StaticFloorCache::begin(const Camera& camera) {
    pieces_.begin(camera);
    pieces_.setItems(true);
    return pieces_;
}

namespace {
// The pixels of some small rectangles of the current target, one after another.
std::vector<Uint32> readRects(Renderer& r, const std::vector<SDL_Rect>& rects) {
    std::vector<Uint32> out;
    for (const SDL_Rect& rc : rects) {
        std::vector<Uint32> px(static_cast<std::size_t>(std::max(0, rc.w * rc.h)), 0);
        // A failed read yields zeros rather than nothing, so each rectangle still takes w * h
        // entries and the offsets of later ones hold.
        if (!px.empty() &&
            SDL_RenderReadPixels(r.sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px.data(), rc.w * 4) != 0)
            std::fill(px.begin(), px.end(), 0);
        out.insert(out.end(), px.begin(), px.end());
    }
    return out;
}
}  // namespace

void StaticFloorCache::rebuild(Renderer& r, const Key& key, const std::function<void(Renderer&)>& sky,
                               const std::function<void(Renderer&)>& under,
                               const std::vector<SDL_FRect>& starsAt) {
    // Whole pixels around each star, a pixel to spare: a star partly covered counts as covered.
    std::vector<SDL_Rect> stars;
    for (const SDL_FRect& f : starsAt) {
        const int x = std::clamp(static_cast<int>(std::floor(f.x)), 0, std::max(0, r.width() - 1));
        const int y = std::clamp(static_cast<int>(std::floor(f.y)), 0, std::max(0, r.height() - 1));
        // With f.x = 10.6 and f.w = 3.2, x is 10 and w is 4 + 1 = 5: pixels 10 to 14, which hold
        // the star's right edge at 13.8. The min below then cuts the rectangle at the output's
        // edge.
        const int w = static_cast<int>(std::ceil(f.w)) + 1, h = static_cast<int>(std::ceil(f.h)) + 1;
        stars.push_back(SDL_Rect{x, y, std::min(w, r.width() - x), std::min(h, r.height() - y)});
    }
    key_ = key;
    built_ = true;
    ++rebuilds_;
    SDL_Texture* picture = Pictures::instance().get(kPicture);
    int tw = 0, th = 0;
    if (picture) SDL_QueryTexture(picture, nullptr, nullptr, &tw, &th);
    if (!picture || tw != r.width() || th != r.height()) {
        picture = SDL_CreateTexture(r.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                    std::max(1, r.width()), std::max(1, r.height()));
        if (!picture) {
            Log::error(std::string("scene: cannot make the floor's picture: ") + SDL_GetError());
            // The flag was set above, so it is taken back here; stale() then stays true and a
            // later frame tries again.
            built_ = false;
            return;
        }
        // The copy replaces the frame's pixels outright, whatever alpha the drawing left in the
        // picture.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        Pictures::instance().put(kPicture, picture);
    }
    // The caller's target and clip are put back after the drawing. The clip is lifted in between,
    // or parts of the picture could stay undrawn for as long as it is kept.
    SDL_Texture* target = SDL_GetRenderTarget(r.sdl());
    SDL_Rect clip;
    SDL_RenderGetClipRect(r.sdl(), &clip);
    const bool clipped = SDL_RenderIsClipEnabled(r.sdl());
    SDL_SetRenderTarget(r.sdl(), picture);
    SDL_RenderSetClipRect(r.sdl(), nullptr);
    SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
    SDL_RenderClear(r.sdl());
    sky(r);
    // Read after the sky and before anything covers it; the second read below is compared with
    // this one.
    const std::vector<Uint32> bare = readRects(r, stars);
    under(r);
    pieces_.drawOpaque(r);
    pictureTriangles_ = pieces_.trianglesDrawn();
    const std::vector<Uint32> covered = readRects(r, stars);
    SDL_SetRenderTarget(r.sdl(), target);
    SDL_RenderSetClipRect(r.sdl(), clipped ? &clip : nullptr);
    skyShows_.assign(stars.size(), true);
    std::size_t at = 0;
    // Both reads hold the rectangles back to back in the same order, so one offset serves both:
    // stars of 5×5 and 4×4 pixels use entries 0 to 24 and 25 to 40. A single differing pixel marks
    // the star as covered.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::size_t n = static_cast<std::size_t>(std::max(0, stars[i].w * stars[i].h));
        skyShows_[i] =
            std::equal(bare.begin() + static_cast<long>(at), bare.begin() + static_cast<long>(at + n),
                       covered.begin() + static_cast<long>(at));
        at += n;
    }
    // Far to near, the order the frame's sort would draw them in.
    const auto& items = pieces_.items();
    order_.clear();
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[static_cast<std::size_t>(i)].solidBegin < items[static_cast<std::size_t>(i)].solidEnd)
            order_.push_back(i);
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        return items[static_cast<std::size_t>(a)].farthest > items[static_cast<std::size_t>(b)].farthest;
    });
}

void StaticFloorCache::draw(Renderer& r) const {
    if (SDL_Texture* picture = Pictures::instance().get(kPicture))
        SDL_RenderCopy(r.sdl(), picture, nullptr, nullptr);
}

// Call it after the frame's moving pieces are submitted, since only those already in its items are
// tested. A wall spanning depths 4 to 5 is drawn again when a crew member reaching depth 6
// overlaps it on screen, because 6 > 4. A machine spanning 2 to 3 that overlaps that wall follows,
// because 5 > 2.
void StaticFloorCache::drawOver(Render3D& frame) {
    const auto& still = pieces_.items();
    const auto& moving = frame.items();
    again_.clear();
    for (int s : order_) {
        const Render3D::Item& it = still[static_cast<std::size_t>(s)];
        bool hit = false;
        for (const Render3D::Item& m : moving) {
            // The ground is drawn before every solid piece; a solid piece farther away before this one.
            if (it.solid.overlaps(m.ground) || (m.farthest > it.nearest && it.solid.overlaps(m.solid))) {
                hit = true;
                break;
            }
        }
        // One pass is enough: order_ runs from far to near by farthest depth, so the pieces
        // already in again_ reach at least as far as this one.
        for (std::size_t k = 0; !hit && k < again_.size(); ++k) {
            const Render3D::Item& o = still[static_cast<std::size_t>(again_[k])];
            hit = o.farthest > it.nearest && it.solid.overlaps(o.solid);
        }
        if (hit) again_.push_back(s);
    }
    redrawn_ = static_cast<int>(again_.size());
    // Appended only after all the tests, so the copies are never taken for moving pieces. Solid
    // parts go in for the chosen pieces, translucent parts for every still piece.
    for (int s : again_) frame.appendItem(pieces_, s, true, false);
    for (int i = 0; i < static_cast<int>(still.size()); ++i) frame.appendItem(pieces_, i, false, true);
}
