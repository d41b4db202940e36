/*
 * Runs one game by tying the world assembly, its drawing and its taps together. build() has to
 * come first, since step(), render() and world taps all dereference the assembly it creates. After
 * that step() advances the world and render() draws what it left, making the renderer, the scene
 * and the pictures on first use. A tap is offered to the interface canvas in reference coordinates
 * and, when no widget takes it, becomes a ray into the world. renderer_ points either at a
 * window's renderer or at the session's own offscreen one.
 */
#include "app/GameSession.h"

#include <algorithm>

#include "app/KeyCommands.h"
#include "app/KeyFocus.h"
#include "app/PictureMaker.h"
#include "app/SceneRenderer.h"
#include "app/SettingsActions.h"
#include "core/panels/MoreSettingsPanel.h"
#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/GameController.h"
#include "core/WorldTemplates.h"
#include "crew/Hero.h"
#include "machines/Machine.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPainter.h"
#include "ui/OpenUI.h"

GameSession::GameSession() = default;

// Left alone, reverse declaration order would destroy the own renderer before the assembly. The
// resets let the scene and the world go first, while that renderer still exists.
GameSession::~GameSession() {
    scene_.reset();
    assembly_.reset();
    ownRenderer_.reset();
}

// The options are copied into the assembly here and nowhere else, so changing them afterwards has
// no effect on it. The settings page is wired without a renderer at this point; attachRenderer()
// wires it again once there is one.
bool GameSession::build(Clock& clock, std::string& error) {
    assembly_ = std::make_unique<WorldAssembly>();
    assembly_->headlessAudio = headless;
    assembly_->debugTools = debugTools;
    assembly_->crowdThreads = crowdThreads;
    if (!assembly_->build(clock, error)) return false;
    if (MoreSettingsPanel* page = MoreSettingsPanel::instance)
        SettingsActions::wire(*page, nullptr, [this] { askQuit(); });
    return true;
}

void GameSession::attachRenderer(Renderer* r) {
    renderer_ = r;
    // The window's switches need the window.
    if (MoreSettingsPanel* page = MoreSettingsPanel::instance; page && r)
        SettingsActions::wire(*page, r, [this] { askQuit(); });
    if (UiCanvas::instance && r) UiCanvas::instance->setWindowSize(r->width(), r->height());
}

int GameSession::width() const {
    return renderer_ ? renderer_->width() : 1280;
}
int GameSession::height() const {
    return renderer_ ? renderer_->height() : 720;
}

// Keys are applied before the world advances, so they count in this same frame, and the input is
// cleared last because clearing it sooner would lose it. Setting updated_ is what lets render()
// draw.
void GameSession::step(double dt) {
    KeyCommands::apply(*this);
    assembly_->frame(dt);
    updated_ = true;
    Input::endFrame();
}

// On failure the half-made renderer is dropped and renderer_ stays null, so the next call tries
// again.
bool GameSession::ensureRenderer(std::string& error) {
    if (renderer_) return true;
    ownRenderer_ = std::make_unique<Renderer>();
    if (!ownRenderer_->openOffscreen(1280, 720, error)) {
        ownRenderer_.reset();
        return false;
    }
    attachRenderer(ownRenderer_.get());
    return true;
}

bool GameSession::render(std::string& error) {
    // Before the world's first update every panel still stands as it was built, empty: such a frame is
    // never drawn, let alone shown.
    if (!updated_) {
        error = "nothing to draw before the world's first frame has run";
        return false;
    }
    if (!ensureRenderer(error)) return false;
    if (!scene_) scene_ = std::make_unique<SceneRenderer>(assembly_->config());
    if (!picturesMade_) {
        PictureMaker::makeAll(*renderer_, assembly_->config());
        picturesMade_ = true;
        // Labels and floating texts need the font; without it the game still runs and says why once.
        std::string why;
        if (!Font::instance().isOpen() && !Font::instance().open(why)) Log::error(why);
    }
    drawFrame(*assembly_, *scene_, *renderer_);
    return true;
}

void GameSession::drawFrame(WorldAssembly& assembly, SceneRenderer& scene, Renderer& r) {
    if (UiCanvas::instance) UiCanvas::instance->setWindowSize(r.width(), r.height());
    GameController& gc = assembly.controller();
    // Without a camera the frame is still cleared and the interface still drawn; only the scene is
    // left out.
    Camera* cam = gc.camera ? gc.camera->getComponent<Camera>() : nullptr;
    r.beginFrame(Color{0.01f, 0.01f, 0.04f, 1});
    if (cam) {
        cam->viewportW = r.width();
        cam->viewportH = r.height();
        scene.draw(assembly.world(), *cam, r);
    }
    if (UiCanvas::instance) UiPainter::draw(*UiCanvas::instance, r);
    KeyFocus::draw(r);
    r.endFrame();
}

bool GameSession::screenshot(const std::string& pngPath, std::string& error) {
    if (!render(error)) return false;
    return renderer_->saveScreenshot(pngPath, error);
}

bool GameSession::tapReference(glm::vec2 ref) {
    if (UiCanvas::instance && UiCanvas::instance->tap(ref)) return true;
    // Nothing of the interface there: the world under the point gets the tap.
    return tapWorld(referenceToScreen(ref));
}

// The canvas answers with a top-left origin, so y is turned over: in a window 720 high, 100 from
// the top becomes 620 from the bottom.
glm::vec2 GameSession::referenceToScreen(glm::vec2 ref) const {
    if (!UiCanvas::instance) return ref;
    const glm::vec2 tl = UiCanvas::instance->referenceToWindow(ref);
    return {tl.x, static_cast<float>(height()) - tl.y};
}

bool GameSession::tapWindow(glm::vec2 windowTopLeft) {
    // The pointer is in use: the keyboard's focus ring goes until a key brings it back.
    KeyFocus::clear();
    if (UiCanvas::instance) return tapReference(UiCanvas::instance->windowToReference(windowTopLeft));
    return tapWorld({windowTopLeft.x, static_cast<float>(height()) - windowTopLeft.y});
}

// Tries the ray's hits in the order given until one belongs to a Hero or a Machine; a hit with
// neither is passed over.
bool GameSession::tapWorld(glm::vec2 screen) {
    GameController& gc = assembly_->controller();
    Camera* cam = gc.camera ? gc.camera->getComponent<Camera>() : nullptr;
    if (!cam) return false;
    glm::vec3 origin, dir;
    cam->ScreenPointToRay(screen, origin, dir);
    // Only what stands on the floor shown can be tapped: the floor above lies between it and the camera.
    BoatFloor* f = gc.boat ? gc.boat->floorAt(gc.floor) : nullptr;
    const float deck = f ? f->gameObject().position().y : 0.0f;
    for (const RaycastHit& h :
         Physics::raycastAll(origin, dir, 1000.0f, {"hero", "build", WorldTemplates::kEnemyLayer})) {
        const float y = h.collider->gameObject().position().y;
        // With the deck at height 10, hits from 9 to 17 count. When no floor is found, height is
        // not checked at all.
        if (f && (y < deck - 1.0f || y > deck + 7.0f)) continue;
        // The collider may sit on a child object, so the walk goes up the parents and the nearest
        // Hero or Machine gets the click.
        for (GameObject* o = &h.collider->gameObject(); o; o = o->parent()) {
            if (Hero* hero = o->getComponent<Hero>()) {
                hero->onPointerClick();
                return true;
            }
            if (Machine* m = o->getComponent<Machine>()) {
                m->onPointerClick();
                return true;
            }
        }
    }
    return false;
}
