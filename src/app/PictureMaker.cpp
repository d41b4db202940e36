/*
 * Paints the game's small pictures at run time, one texture each, for machines, crew, enemies and
 * items. Target redirects the renderer into a new texture for as long as it lives; within that
 * span a camera is framed, shapes are gathered in a Render3D and flush draws them. The finished
 * texture is then taken out of Target, whose destructor puts the previous target back. makeAll
 * runs this for the world's templates and files the results in Pictures by name, skipping and
 * logging those that fail.
 */
#include "app/PictureMaker.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/CrewSilhouettes.h"
#include "app/SceneRenderer.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Render3D.h"
#include "platform/Renderer.h"
#include "platform/World.h"

namespace {
// A target texture made current for the duration of one picture; the old target comes back after.
class Target {
  public:
    // Remembers the current target and clip before changing either. If the texture cannot be
    // created or selected, texture_ ends up null and ok() is false, and the destructor still
    // restores the old target.
    Target(Renderer& r, int size) : r_(r) {
        old_ = SDL_GetRenderTarget(r.sdl());
        SDL_RenderGetClipRect(r.sdl(), &oldClip_);
        texture_ = SDL_CreateTexture(r.sdl(), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, size, size);
        if (!texture_ || SDL_SetRenderTarget(r.sdl(), texture_) != 0) {
            Log::error(std::string("cannot draw a picture: ") + SDL_GetError());
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = nullptr;
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(r.sdl(), nullptr);
        SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_NONE);
        // Clears to zero alpha, so whatever the model does not cover stays transparent in the
        // finished picture.
        SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 0);
        SDL_RenderClear(r.sdl());
        SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_BLEND);
    }
    ~Target() {
        // The target goes back first, because the clip rectangle applies to whichever target is
        // current. SDL reports an empty rectangle when clipping is off, which is why that case
        // passes null.
        SDL_SetRenderTarget(r_.sdl(), old_);
        SDL_RenderSetClipRect(r_.sdl(), SDL_RectEmpty(&oldClip_) ? nullptr : &oldClip_);
    }
    // Hands the texture to the caller, who owns it from then on; ok() is false afterwards.
    SDL_Texture* take() {
        SDL_Texture* t = texture_;
        texture_ = nullptr;
        return t;
    }
    bool ok() const { return texture_ != nullptr; }

  private:
    Renderer& r_;
    SDL_Texture* old_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Rect oldClip_{0, 0, 0, 0};
};

// A camera looking down at the origin from the front-left, far enough to frame a model `reach` wide and
// `top` tall.
std::unique_ptr<GameObject> framingCamera(float reach, float top, int size) {
    // The camera belongs to the returned object, so the caller must hold on to that object while
    // the camera is in use.
    auto obj = World::makeDetached("pictureCamera");
    Camera& cam = obj->addComponent<Camera>();
    cam.pitchDeg = 22;
    cam.yawDeg = 28;
    cam.fovDeg = 30;
    cam.viewportW = cam.viewportH = size;
    // The floor of 0.5 keeps the camera off the aim point when a model is empty and both measures
    // are 0.
    const float extent = std::max({reach * 2.0f, top, 0.5f});
    // Half the extent over the tangent of half the view angle would fit exactly; 0.62 in place of
    // 0.5 leaves a margin, and adding reach allows for the model's near side. With reach 1 and top
    // 1 the extent is 2 and the distance about 4.63 + 1 = 5.63.
    const float dist = extent * 0.62f / std::tan(cam.fovDeg * 3.14159265f / 360.0f) + reach;
    const glm::vec3 aim(0, top * 0.5f, 0);
    // Backs away along the view direction, so pitch and yaw have to be set before this. The aim is
    // half the model's height, which centres it vertically.
    obj->setPosition(aim - cam.forward() * dist);
    return obj;
}

// Two pieces make an item: the first sits at the origin and the second at pb. renderItem indexes
// the table below by item type, so the order of its entries matters, and a new entry also means
// raising the 17 in the bounds check there.
struct ItemLook {
    Render3D::Shape a, b;
    Color ca, cb;
    glm::vec3 sa, sb, pb;  // sizes of the two pieces, offset of the second
};

// Each kind its own pairing of shapes and colours: dishes and drinks, pills, a chip, junk.
const ItemLook kItems[17] = {
    // book: a blue slab with pages
    {Render3D::Shape::Box,
     Render3D::Shape::Box,
     {0.2f, 0.35f, 0.85f, 1},
     {0.95f, 0.93f, 0.85f, 1},
     {1.0f, 1.3f, 0.3f},
     {0.9f, 1.2f, 0.32f},
     {0.06f, 0, 0}},
    // tin can
    {Render3D::Shape::Cylinder,
     Render3D::Shape::Cylinder,
     {0.75f, 0.75f, 0.8f, 1},
     {0.9f, 0.25f, 0.2f, 1},
     {0.9f, 1.1f, 0.9f},
     {0.92f, 0.5f, 0.92f},
     {0, 0, 0}},
    // steamed bun
    {Render3D::Shape::Sphere,
     Render3D::Shape::Cone,
     {0.97f, 0.95f, 0.88f, 1},
     {0.9f, 0.86f, 0.78f, 1},
     {1.2f, 0.8f, 1.2f},
     {0.4f, 0.3f, 0.4f},
     {0, 0.45f, 0}},
    // tofu pudding: a bowl with a white top
    {Render3D::Shape::Cylinder,
     Render3D::Shape::Cylinder,
     {0.55f, 0.35f, 0.2f, 1},
     {0.98f, 0.96f, 0.9f, 1},
     {1.3f, 0.5f, 1.3f},
     {1.1f, 0.1f, 1.1f},
     {0, 0.27f, 0}},
    // pumpkin pie
    {Render3D::Shape::Cylinder,
     Render3D::Shape::Sphere,
     {0.95f, 0.55f, 0.1f, 1},
     {0.6f, 0.4f, 0.15f, 1},
     {1.4f, 0.35f, 1.4f},
     {0.3f, 0.3f, 0.3f},
     {0, 0.3f, 0}},
    // stuffed flatbread
    {Render3D::Shape::Cylinder,
     Render3D::Shape::Box,
     {0.85f, 0.65f, 0.35f, 1},
     {0.6f, 0.2f, 0.15f, 1},
     {1.3f, 0.3f, 1.3f},
     {0.9f, 0.2f, 0.5f},
     {0, 0.2f, 0}},
    // mushroom casserole
    {Render3D::Shape::Cylinder,
     Render3D::Shape::Sphere,
     {0.35f, 0.3f, 0.3f, 1},
     {0.8f, 0.55f, 0.4f, 1},
     {1.2f, 0.6f, 1.2f},
     {0.8f, 0.5f, 0.8f},
     {0, 0.4f, 0}},
    // tea: a green cup
    {Render3D::Shape::Cylinder,
     Render3D::Shape::Cylinder,
     {0.3f, 0.7f, 0.4f, 1},
     {0.5f, 0.8f, 0.3f, 1},
     {0.8f, 1.0f, 0.8f},
     {0.65f, 0.05f, 0.65f},
     {0, 0.5f, 0}},
    // braised pork: a red-brown cube on a plate
    {Render3D::Shape::Cylinder,
     Render3D::Shape::Box,
     {0.9f, 0.9f, 0.92f, 1},
     {0.65f, 0.2f, 0.12f, 1},
     {1.5f, 0.12f, 1.5f},
     {0.8f, 0.7f, 0.8f},
     {0, 0.4f, 0}},
    // compressed biscuit
    {Render3D::Shape::Box,
     Render3D::Shape::Box,
     {0.85f, 0.75f, 0.45f, 1},
     {0.3f, 0.5f, 0.3f, 1},
     {1.3f, 0.35f, 0.9f},
     {1.32f, 0.12f, 0.5f},
     {0, 0.05f, 0}},
    // chip module
    {Render3D::Shape::Box,
     Render3D::Shape::Box,
     {0.1f, 0.45f, 0.25f, 1},
     {0.85f, 0.8f, 0.2f, 1},
     {1.3f, 0.15f, 1.3f},
     {0.6f, 0.2f, 0.6f},
     {0, 0.15f, 0}},
    // red pill
    {Render3D::Shape::Sphere,
     Render3D::Shape::Cylinder,
     {0.92f, 0.15f, 0.15f, 1},
     {0.95f, 0.95f, 0.95f, 1},
     {0.7f, 1.5f, 0.7f},
     {0.72f, 0.1f, 0.72f},
     {0, 0, 0}},
    // blue pill
    {Render3D::Shape::Sphere,
     Render3D::Shape::Cylinder,
     {0.15f, 0.4f, 0.95f, 1},
     {0.95f, 0.95f, 0.95f, 1},
     {0.7f, 1.5f, 0.7f},
     {0.72f, 0.1f, 0.72f},
     {0, 0, 0}},
    // green pill
    {Render3D::Shape::Sphere,
     Render3D::Shape::Cylinder,
     {0.2f, 0.85f, 0.3f, 1},
     {0.95f, 0.95f, 0.95f, 1},
     {0.7f, 1.5f, 0.7f},
     {0.72f, 0.1f, 0.72f},
     {0, 0, 0}},
    // space junk: a bent plate, a rusty cog, a broken cone
    {Render3D::Shape::Box,
     Render3D::Shape::Cylinder,
     {0.5f, 0.5f, 0.55f, 1},
     {0.3f, 0.3f, 0.35f, 1},
     {1.3f, 0.2f, 0.8f},
     {0.4f, 0.9f, 0.4f},
     {0.3f, 0.4f, 0}},
    {Render3D::Shape::Cylinder,
     Render3D::Shape::Box,
     {0.6f, 0.35f, 0.2f, 1},
     {0.45f, 0.3f, 0.2f, 1},
     {1.2f, 0.3f, 1.2f},
     {0.4f, 0.5f, 1.4f},
     {0, 0.2f, 0}},
    {Render3D::Shape::Cone,
     Render3D::Shape::Sphere,
     {0.4f, 0.45f, 0.4f, 1},
     {0.9f, 0.5f, 0.1f, 1},
     {1.1f, 1.2f, 1.1f},
     {0.35f, 0.35f, 0.35f},
     {0.4f, -0.3f, 0.2f}},
};

// Indexed by item quality, 0 to 2.
const Color kQualityTile[3] = {{0.25f, 0.38f, 0.52f, 1}, {0.46f, 0.26f, 0.6f, 1}, {0.75f, 0.52f, 0.12f, 1}};
}  // namespace

// Returns a texture the caller owns, or null when the renderer is closed or the target cannot be
// set up. The model is drawn unmoved at the origin, where the camera expects it.
SDL_Texture* PictureMaker::renderModel(Renderer& r, const std::vector<PrimitiveConfig>& model, Color body,
                                       Color accent, int size) {
    if (!r.isOpen()) return nullptr;
    // Has to exist before flush, since flush draws to whatever target the renderer has at that
    // moment.
    Target target(r, size);
    if (!target.ok()) return nullptr;
    auto camObj = framingCamera(WorldTemplates::modelReach(model), WorldTemplates::modelTop(model), size);
    Render3D r3;
    r3.begin(*camObj->getComponent<Camera>());
    r3.setLight({-0.5f, 0.8f, -0.6f}, 0.5f);
    SceneRenderer::drawModel(r3, model, glm::mat4(1.0f), body, accent);
    r3.flush(r);
    // The texture is taken before target is destroyed, so the caller receives it with the old
    // render target already restored.
    return target.take();
}

SDL_Texture* PictureMaker::renderItem(Renderer& r, int itemType, int itemQuality, int size) {
    // Types outside the table give null instead of reading past its end.
    if (!r.isOpen() || itemType < 0 || itemType >= 17) return nullptr;
    Target target(r, size);
    if (!target.ok()) return nullptr;
    const float s = static_cast<float>(size);
    // Qualities out of range use the nearest tile: -1 gets the first and 7 the last.
    const Color tile = kQualityTile[std::clamp(itemQuality, 0, 2)];
    // A darker tile lies under a slightly smaller one, leaving a border of 4 percent: at size 100
    // the outer spans 4 to 96 and the inner 8 to 92. Both are drawn before the item is flushed, so
    // it appears on top.
    r.fillRoundedRect(s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f, s * 0.16f,
                      Color{tile.r * 0.5f, tile.g * 0.5f, tile.b * 0.5f, 1});
    r.fillRoundedRect(s * 0.08f, s * 0.08f, s * 0.84f, s * 0.84f, s * 0.13f, tile);
    auto camObj = framingCamera(0.9f, 1.6f, size);
    // framingCamera aims at half of 1.6, a height of 0.8, but items are centred on the origin;
    // lowering the camera by 0.8 brings its aim down to them.
    camObj->setPosition(camObj->position() - glm::vec3(0, 0.8f, 0));
    Render3D r3;
    r3.begin(*camObj->getComponent<Camera>());
    r3.setLight({-0.5f, 0.8f, -0.6f}, 0.5f);
    const ItemLook& k = kItems[itemType];
    r3.shape(k.a, glm::vec3(0), k.sa, k.ca, 20);
    r3.shape(k.b, k.pb, k.sb, k.cb, 20);
    r3.flush(r);
    return target.take();
}

// Returns how many pictures were made. Templates with an empty png name are passed over, and a
// failed drawing is logged without stopping the rest.
int PictureMaker::makeAll(Renderer& r, const WorldConfig& config) {
    int made = 0;
    const WorldTemplates& t = config.templates;
    auto keep = [&](const std::string& name, SDL_Texture* tex) {
        if (!tex) {
            Log::error("the picture " + name + " could not be drawn");
            return;
        }
        Pictures::instance().put(name, tex);
        ++made;
    };
    for (const MachineTemplateConfig& m : t.machines)
        if (!m.png.empty()) keep(m.png, renderModel(r, m.model, Color{}, Color{}));
    // Crew pictures wear the ship's own uniform when the world has one.
    Color body{0.18f, 0.5f, 0.78f, 1}, accent{0.95f, 0.69f, 0.12f, 1};
    // The third material is preferred; with only one or two the first is used, and with none the
    // blue and amber above remain.
    if (t.materials.size() > 2) {
        body = t.materials[2].body;
        accent = t.materials[2].accent;
    } else if (!t.materials.empty()) {
        body = t.materials[0].body;
        accent = t.materials[0].accent;
    }
    // Crew are drawn from these silhouettes rather than from the template's own model, as in the
    // ship overview, so a crew member has the same shape in both.
    const CrewSilhouettes looks(t.crew);
    for (const HeroTemplateConfig& h : t.crew)
        if (!h.png.empty()) keep(h.png, renderModel(r, looks.model(h), body, accent));
    // Enemies use their template's model directly, in the same red and bone colours the overview
    // falls back on.
    for (const HeroTemplateConfig& h : t.enemies)
        if (!h.png.empty())
            keep(h.png, renderModel(r, h.model, Color{0.55f, 0.1f, 0.1f, 1}, Color{0.85f, 0.82f, 0.75f, 1}));
    // Each kind gets a picture even when no template mentions it, with quality 0. If several
    // templates share a kind, the last one decides the tile.
    for (int i = 0; i < WorldTemplates::kItemKinds; ++i) {
        int quality = 0;
        std::string name = "item_" + std::to_string(i);
        for (const ItemTemplateConfig& it : t.items)
            if (it.itemType == i) quality = it.itemQuality;
        keep(name, renderItem(r, i, quality));
    }
    return made;
}
