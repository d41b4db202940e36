/*
 * Checks the drawing code by rendering small scenes and reading single pixels back from the
 * finished frame. The camera tests need no renderer and compare the world, screen, ray and matrix
 * conversions with one another. The fixture's tests draw into a 320 by 180 offscreen frame between
 * beginFrame and endFrame, then read that frame as four-byte pixels with a top-left origin. Camera
 * screen points have a bottom-left origin, so their y is turned over before a pixel is looked up.
 * The last test draws one world through two scene renderers, with and without a cached floor, and
 * counts the differing pixels.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "app/PictureMaker.h"
#include "app/Scenario.h"
#include "app/SceneRenderer.h"
#include "core/GameController.h"
#include "crew/Hero.h"
#include "machines/Machine.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Render3D.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace {
// The channels are int rather than Uint8 so that pixelAt can answer -1, a value that no pixel read
// from a frame can equal.
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

// The pixel at (x, y), top-left origin, of the renderer's last frame.
Pixel pixelAt(Renderer& r, int x, int y) {
    // The whole frame is read back for one pixel, which is fine for a few probes. Tests that look
    // at many pixels read the surface once and index it themselves.
    std::string error;
    SDL_Surface* s = r.readFrame(error);
    EXPECT_NE(s, nullptr) << error;
    if (!s) return {-1, -1, -1};
    // The pitch is the length of a row in bytes and may exceed width * 4, so rows are stepped by
    // pitch and only columns by 4.
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    Pixel out{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return out;
}

// The returned pointer owns the object and the Camera on it. Callers must keep it in a variable
// for as long as they use a Camera reference taken from it. The default viewport matches the
// fixture's frame; a test that only converts points may pass any other size.
std::unique_ptr<GameObject> cameraAt(glm::vec3 pos, float pitch, float yaw, int w = 320, int h = 180) {
    auto o = World::makeDetached("camera");
    auto& c = o->addComponent<Camera>();
    c.pitchDeg = pitch;
    c.yawDeg = yaw;
    c.viewportW = w;
    c.viewportH = h;
    o->setPosition(pos);
    return o;
}

// Gives each test its own open renderer and keeps the log quiet while it runs.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use r without
        // checking that it opened.
        ASSERT_TRUE(r.openOffscreen(320, 180, error)) << error;
    }
    void TearDown() override { Log::setQuiet(false); }
    Renderer r;
};
}  // namespace

// Positive pitch looks down and yaw 0 looks along +z. The points were placed in front of the
// camera for their orientation: with yaw -120 the view goes towards -x and -z, and the point (-8,
// -2, -3) lies 9 units to the -x side of the camera. The 89 degree case looks almost straight
// down, where an up vector is close to degenerate.
TEST(CameraTest, WorldAndScreenPointsRoundTripForAnyOrientation) {
    struct Case {
        float pitch, yaw;
        glm::vec3 point;
    } cases[] = {{40, 0, {3, -5, 12}},
                 {0, 0, {-2, 1, 4}},
                 {60, 35, {1, -9, 6}},
                 {15, -120, {-8, -2, -3}},
                 {89, 0, {0.5f, -10, 0.2f}}};
    for (const Case& c : cases) {
        auto o = cameraAt({1, 2, -3}, c.pitch, c.yaw, 1280, 720);
        const Camera& cam = *o->getComponent<Camera>();
        const glm::vec3 s = cam.WorldToScreenPoint(c.point);
        // The third component is the depth in front of the camera. It must be positive here, and
        // it is also what lets ScreenToWorldPoint find the one point on the line of sight.
        ASSERT_GT(s.z, 0) << "pitch " << c.pitch << " yaw " << c.yaw;
        const glm::vec3 back = cam.ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::length(back - c.point), 0.0f, 1e-3f) << "pitch " << c.pitch << " yaw " << c.yaw;
    }
}

// Two separate routes to the same pixel: the matrices, and the direct screen conversion. If only
// one of them changes, this test shows it.
TEST(CameraTest, ViewAndProjectionMatricesAgreeWithTheScreenConversion) {
    auto o = cameraAt({4, 12, -15}, 40, 25, 1280, 720);
    const Camera& cam = *o->getComponent<Camera>();
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(6, 2, 3), glm::vec3(-5, -1, 8)}) {
        const glm::vec4 clip = cam.projection() * cam.view() * glm::vec4(p, 1.0f);
        const glm::vec3 s = cam.WorldToScreenPoint(p);
        // After the division by w, x runs from -1 to 1 over the viewport, so adding 1 and
        // multiplying by half the width gives pixels: 0 becomes 640 of 1280. The y line does the
        // same with 360 and needs no flip, as both count upwards.
        EXPECT_NEAR((clip.x / clip.w + 1) * 640, s.x, 1e-2);
        EXPECT_NEAR((clip.y / clip.w + 1) * 360, s.y, 1e-2);
        // The clip w of this projection is the plain distance along the view direction, the same
        // number that WorldToScreenPoint returns as z.
        EXPECT_NEAR(clip.w, s.z, 1e-3);
    }
}

TEST(CameraTest, ScreenAxesPointRightAndUpFromTheBottomLeft) {
    auto o = cameraAt({0, 10, -10}, 40, 0, 1280, 720);
    const Camera& cam = *o->getComponent<Camera>();
    // A point straight ahead must land in the middle of the viewport at its own distance, whatever
    // the pitch.
    const glm::vec3 ahead = o->position() + cam.forward() * 10.0f;
    const glm::vec3 centre = cam.WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 640, 1e-2);
    EXPECT_NEAR(centre.y, 360, 1e-2);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    EXPECT_GT(cam.WorldToScreenPoint(ahead + glm::vec3(1, 0, 0)).x, 640);  // +x is to the right at yaw 0
    EXPECT_GT(cam.WorldToScreenPoint(ahead + glm::vec3(0, 1, 0)).y, 360);  // up is up, origin bottom-left
    // Depth -1 mirrors through the camera: one unit behind it.
    const glm::vec3 behind = cam.ScreenToWorldPoint({640, 360, -1});
    // The tolerance is in world units: the mirrored point has to be the camera's position less one
    // forward vector.
    EXPECT_NEAR(glm::length(behind - (o->position() - cam.forward())), 0.0f, 1e-4f);
    // A point behind the camera still converts, but with a negative depth. Callers have to look at
    // z before they trust x and y.
    EXPECT_LT(cam.WorldToScreenPoint(o->position() - cam.forward() * 3.0f).z, 0);
}

// The ray starts on the near plane, not at the camera itself, and its direction has unit length.
// Both are checked before the hit, because the distance along the ray below relies on the unit
// length.
TEST(CameraTest, RayThroughTheScreenPointOfAPointHitsIt) {
    auto o = cameraAt({-96, -140, -3}, 40, 10, 1280, 720);
    const Camera& cam = *o->getComponent<Camera>();
    const glm::vec3 target(-90, -152.4f, 4);
    const glm::vec3 s = cam.WorldToScreenPoint(target);
    glm::vec3 origin, dir;
    cam.ScreenPointToRay({s.x, s.y}, origin, dir);
    EXPECT_NEAR(glm::length(dir), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(origin - o->position(), cam.forward()), cam.nearClip, 1e-4f);
    // With a unit direction the dot product is the distance from the origin to the point of the
    // ray closest to the target. If that point is the target itself, the ray passes through it.
    const float along = glm::dot(target - origin, dir);
    EXPECT_GT(along, 0);
    EXPECT_NEAR(glm::length(origin + dir * along - target), 0.0f, 1e-3f);
}

// The camera stands at z -10 and looks along +z, so the box around the origin fills the middle of
// the frame and the one at z -20 is behind it.
TEST_F(RenderTest, BoxInFrontIsDrawnWhereItProjectsAndABoxBehindIsNot) {
    auto camObj = cameraAt({0, 0, -10}, 0, 0);
    const Camera& cam = *camObj->getComponent<Camera>();
    Render3D r3;
    const Color clear{0, 0, 0, 1};
    r.beginFrame(clear);
    r3.begin(cam);
    // The face turned to the camera has the normal (0, 0, -1), the same as the light vector. That
    // is why the pixel can be compared exactly with pure red.
    r3.setLight({0, 0, -1}, 1.0f);  // fully lit: the face shows its own colour
    r3.shape(Render3D::Shape::Box, {0, 0, 0}, {2, 2, 2}, Color{1, 0, 0, 1});
    r3.shape(Render3D::Shape::Box, {0, 0, -20}, {2, 2, 2}, Color{0, 1, 0, 1});  // behind the camera
    // Shapes are collected after begin and reach the frame at flush, so flush has to come before
    // endFrame.
    r3.flush(r);
    r.endFrame();
    EXPECT_EQ(pixelAt(r, 160, 90), (Pixel{255, 0, 0}));
    EXPECT_EQ(pixelAt(r, 5, 5), (Pixel{0, 0, 0}));
    EXPECT_EQ(pixelAt(r, 300, 90), (Pixel{0, 0, 0}));
    // One face of the box seen square on: two triangles; the hidden faces and the box behind are dropped.
    EXPECT_EQ(r3.trianglesDrawn(), 2);
}

// The two shapes overlap on screen, with the cylinder six units farther along z. Giving them in
// both orders shows that depth decides what is seen, not the order of the calls.
TEST_F(RenderTest, NearerPiecesCoverFartherOnesWhateverTheOrderGiven) {
    auto camObj = cameraAt({0, 3, -10}, 15, 0);
    const Camera& cam = *camObj->getComponent<Camera>();
    Render3D r3;
    for (bool nearFirst : {true, false}) {
        r.beginFrame({0, 0, 0, 1});
        r3.begin(cam);
        r3.setLight({0, 0, -1}, 1.0f);
        const glm::vec3 nearPos(0, 0, 0), farPos(0.3f, 0.2f, 6);
        if (nearFirst) r3.shape(Render3D::Shape::Sphere, nearPos, {2, 2, 2}, Color{1, 0, 0, 1});
        r3.shape(Render3D::Shape::Cylinder, farPos, {4, 4, 4}, Color{0, 0, 1, 1});
        if (!nearFirst) r3.shape(Render3D::Shape::Sphere, nearPos, {2, 2, 2}, Color{1, 0, 0, 1});
        r3.flush(r);
        r.endFrame();
        const glm::vec3 s = cam.WorldToScreenPoint(nearPos);
        // 180 is the frame's height: screen points count y from the bottom, pixelAt from the top.
        const Pixel p = pixelAt(r, static_cast<int>(s.x), static_cast<int>(180 - s.y));
        // Loose bounds are enough here. The question is whether the red or the blue shape is on
        // top, not the exact shade on the curved surface.
        EXPECT_GT(p.r, 150) << (nearFirst ? "near given first" : "near given last");
        EXPECT_LT(p.b, 60);
    }
}

TEST_F(RenderTest, ScreenshotIsAReadablePngOfTheLastFrame) {
    std::string error;
    // In this build's scratch directory, under a name of this process: two checkouts or builds testing at
    // once never share the file.
    const std::string path = ::testing::TempDir() + "sb_render_test_shot_" + std::to_string(::getpid()) + ".png";
    std::filesystem::remove(path);
    EXPECT_FALSE(r.saveScreenshot(path, error)) << "no frame has been drawn yet";
    r.beginFrame({0.2f, 0.4f, 0.6f, 1});
    r.fillRect(0, 0, 10, 10, Color{1, 1, 0, 1});
    r.endFrame();
    ASSERT_TRUE(r.saveScreenshot(path, error)) << error;
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    // The PNG may load in another pixel layout. After the conversion the bytes in memory are red,
    // green, blue, alpha, so they can be read by index.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(img);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 320);
    EXPECT_EQ(rgba->h, 180);
    const auto* px = static_cast<const Uint8*>(rgba->pixels);
    EXPECT_EQ((Pixel{px[0], px[1], px[2]}), (Pixel{255, 255, 0}));
    const auto* mid = px + 90 * rgba->pitch + 160 * 4;
    // The clear colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153. The middle pixel
    // lies outside the 10 by 10 yellow square, so it shows the background.
    EXPECT_EQ((Pixel{mid[0], mid[1], mid[2]}), (Pixel{51, 102, 153}));
    EXPECT_EQ(mid[3], 255);
    SDL_FreeSurface(rgba);
    // A folder that does not exist must be reported as a failed save.
    EXPECT_FALSE(r.saveScreenshot("/nonexistent-dir/x/shot.png", error));
    std::filesystem::remove(path);
}

// A bare world with a bar sprite: drawn on the shown floor (1 when there is no controller) while active,
// hidden when its object is not, and not drawn at another floor's height.
TEST_F(RenderTest, SpritesAreDrawnOnlyOnTheShownFloorWhileActive) {
    // The shown floor falls back to 1 only without a controller, so one left over from another
    // test would make the cases below meaningless.
    ASSERT_EQ(GameController::instance, nullptr);
    WorldConfig config;
    std::string error;
    ASSERT_TRUE(config.load(error)) << error;
    const FloorConfig& f1 = config.floors[1];
    const glm::vec3 spot = f1.position + glm::vec3(0, 2, 0);
    // The camera stands halfway between the two corners of the floor's camera box, which are
    // offsets from the floor's own position.
    auto camObj =
        cameraAt(f1.position + (f1.cameraBoxPos1 + f1.cameraBoxPos2) * 0.5f, f1.cameraPitch, f1.cameraYaw);
    Camera& cam = *camObj->getComponent<Camera>();
    SceneRenderer scene(config);
    struct Case {
        const char* what;
        glm::vec3 pos;
        bool active, drawn;
    } cases[] = {{"active on floor 1", spot, true, true},
                 {"inactive", spot, false, false},
                 {"on floor 2", spot + glm::vec3(0, 8, 0), true, false}};
    // Each case gets a fresh World, so a sprite from one case cannot show up in the next.
    for (const Case& c : cases) {
        World world;
        GameObject& o = world.create("bar");
        auto& s = o.addComponent<Sprite>();
        s.size = {6, 3};
        s.color = Color{1, 0, 1, 1};
        o.setPosition(c.pos);
        o.setActive(c.active);
        r.beginFrame({0, 0, 0, 1});
        scene.draw(world, cam, r);
        r.endFrame();
        const glm::vec3 sp = cam.WorldToScreenPoint(spot);
        const Pixel p = pixelAt(r, static_cast<int>(sp.x), static_cast<int>(180 - sp.y));
        // One expectation covers both outcomes: the pixel must be the sprite's magenta exactly
        // when the case says it is drawn.
        EXPECT_EQ(p == (Pixel{255, 0, 255}), c.drawn) << c.what;
    }
}

// Uses a complete built game rather than a bare world, because the crew member needs its model,
// its Animator and a controller that names the shown floor.
TEST_F(RenderTest, WholeScenarioFrameDrawsTheCrewWithoutConsumingAttacks) {
    Scenario sc(Scenario::Setup{});
    std::string error;
    ASSERT_TRUE(sc.build(error)) << error;
    sc.run(3.0);
    GameController& gc = sc.world().controller();
    const WorldConfig& config = sc.world().config();
    Hero* crew = nullptr;
    World& world = sc.world().world();
    // Looks for the first active Hero that is no enemy and stands within half a unit of a deck's
    // height. The match also sets the controller's floor, since what stands on a floor that is not
    // shown is not drawn.
    for (int i = 0; i < world.rootCount(); ++i)
        if (Hero* h = world.root(i)->getComponent<Hero>();
            h && !h->isEnemy() && h->gameObject().activeInHierarchy()) {
            const float y = h->gameObject().position().y;
            for (int f = 0; f < static_cast<int>(config.floors.size()); ++f)
                if (std::fabs(y - config.floors[static_cast<std::size_t>(f)].position.y) < 0.5f) {
                    crew = h;
                    gc.floor = f;
                }
            if (crew) break;
        }
    ASSERT_NE(crew, nullptr) << "the new game has a crew member on a deck";
    const FloorConfig& fc = config.floors[static_cast<std::size_t>(gc.floor)];
    // Width and height stay at the defaults of 320 by 180, which the clamps in frameAtCrew depend
    // on.
    auto camObj = cameraAt(fc.position + (fc.cameraBoxPos1 + fc.cameraBoxPos2) * 0.5f, 40, 0);
    Camera& cam = *camObj->getComponent<Camera>();
    Animator* anim = crew->gameObject().child(0)->getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    // The trigger is set after the last sc.run, and the game does not step again in this test. If
    // it is gone after a draw, the drawing took it.
    anim->setTrigger("atk1");

    SceneRenderer scene(config);
    // Draws the scene with the crew member shown or hidden and returns the pixel one unit above
    // its position, about where the body is. The clamp keeps the lookup inside the frame's memory
    // if the point projects outside it.
    auto frameAtCrew = [&](bool shown) {
        crew->gameObject().setActive(shown);
        r.beginFrame({0, 0, 0, 1});
        scene.draw(sc.world().world(), cam, r);
        r.endFrame();
        const glm::vec3 s = cam.WorldToScreenPoint(crew->gameObject().position() + glm::vec3(0, 1.0f, 0));
        EXPECT_GT(s.z, 0);
        return pixelAt(r, std::clamp(static_cast<int>(s.x), 0, 319),
                       std::clamp(static_cast<int>(180 - s.y), 0, 179));
    };
    const Pixel with = frameAtCrew(true);
    EXPECT_GT(scene.trianglesDrawn(), 100);
    EXPECT_TRUE(anim->isTriggerSet("atk1"))
        << "drawing reads triggers, the game's state machine consumes them";
    // The world did not step between the two frames, so the hidden crew member is the only change
    // that can alter the pixel.
    const Pixel without = frameAtCrew(false);
    crew->gameObject().setActive(true);
    EXPECT_FALSE(with == without) << "the crew member's body covers its own spot";
}

// One picture is expected for each machine, crew and enemy template, plus one for each item kind.
TEST_F(RenderTest, PicturesAreMadeForEveryTemplateAndItemsLookDistinct) {
    WorldConfig config;
    std::string error;
    ASSERT_TRUE(config.load(error)) << error;
    const int made = PictureMaker::makeAll(r, config);
    const auto& t = config.templates;
    EXPECT_EQ(made, static_cast<int>(t.machines.size() + t.crew.size() + t.enemies.size()) +
                        WorldTemplates::kItemKinds);
    for (const auto& m : t.machines) EXPECT_NE(Pictures::instance().get(m.png), nullptr) << m.png;
    for (const auto& h : t.crew) EXPECT_NE(Pictures::instance().get(h.png), nullptr) << h.png;
    // Lay the item icons out in a row of 17 cells and compare what each cell shows.
    r.beginFrame({0, 0, 0, 1});
    // Cells are 18 pixels wide and are drawn at that size without gaps, so 17 of them take 306 of
    // the 320 columns.
    for (int i = 0; i < WorldTemplates::kItemKinds; ++i) {
        SDL_Texture* tex = Pictures::instance().get("item_" + std::to_string(i));
        ASSERT_NE(tex, nullptr) << i;
        r.drawTexture(tex, static_cast<float>(i * 18), 0, 18, 18, Color{});
    }
    SDL_Texture* machine = Pictures::instance().get(t.machines[0].png);
    // The picture covers x 0 to 127 and y 40 to 167, clear of the icons above it. Its centre is
    // therefore at (64, 104), and (1, 41) is one pixel in from its top left corner.
    r.drawTexture(machine, 0, 40, 128, 128, Color{});
    r.endFrame();
    SDL_Surface* s = r.readFrame(error);
    ASSERT_NE(s, nullptr) << error;
    // Holds the raw colour bytes of a cell, 18 * 18 * 3 = 972 of them. Equal cells collapse into
    // one entry, so the set reaches the number of item kinds only if no two icons look the same.
    std::set<std::vector<Uint8>> looks;
    for (int i = 0; i < WorldTemplates::kItemKinds; ++i) {
        std::vector<Uint8> cell;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + (i * 18 + x) * 4;
                cell.insert(cell.end(), {p[0], p[1], p[2]});
            }
        looks.insert(cell);
    }
    EXPECT_EQ(static_cast<int>(looks.size()), WorldTemplates::kItemKinds);
    // The machine's picture has its model in the middle and a transparent border.
    const auto* centre = static_cast<const Uint8*>(s->pixels) + 104 * s->pitch + 64 * 4;
    const auto* corner = static_cast<const Uint8*>(s->pixels) + 41 * s->pitch + 1 * 4;
    EXPECT_GT(centre[0] + centre[1] + centre[2], 30);
    // The frame was cleared to black, so a transparent border leaves exactly 0 here. An opaque
    // border of any other colour would not.
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
    SDL_FreeSurface(s);
    // Textures belong to the SDL renderer that made them and die with it. The collection must be
    // emptied at the same time, or it would hand out dead pointers.
    r.close();
    EXPECT_EQ(Pictures::instance().count(), 0) << "closing the renderer frees its pictures";
}

TEST_F(RenderTest, RoundedRectangleIsSolidInsideWithCutCorners) {
    r.beginFrame({0, 0, 0, 1});
    // The shape runs from 20.3 to 220.8 across and from 20.6 to 120.9 down. The fractions matter:
    // pieces that meet between pixels are where a seam would appear.
    r.fillRoundedRect(20.3f, 20.6f, 200.5f, 100.3f, 24.7f, Color{0, 1, 0, 1});  // off the pixel grid
    r.endFrame();
    std::string error;
    SDL_Surface* s = r.readFrame(error);
    ASSERT_NE(s, nullptr) << error;
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return Pixel{p[0], p[1], p[2]};
    };
    // Every pixel of a row and a column through the pieces' joins is filled: no seams between them.
    for (int x = 21; x < 219; ++x) ASSERT_EQ(at(x, 50), (Pixel{0, 255, 0})) << "x " << x;
    for (int y = 21; y < 119; ++y) ASSERT_EQ(at(50, y), (Pixel{0, 255, 0})) << "y " << y;
    // Inside the corner's arc but outside the square it cuts.
    EXPECT_EQ(at(30, 30), (Pixel{0, 255, 0}));
    // The top left arc has its centre at about (45, 45.3) and a radius of 24.7. The middle of
    // pixel (21, 21) is some 33 away and stays black, while that of (30, 30) is about 21 away and
    // is filled.
    EXPECT_EQ(at(21, 21), (Pixel{0, 0, 0}));
    EXPECT_EQ(at(218, 118), (Pixel{0, 0, 0}));
    EXPECT_EQ(at(120, 70), (Pixel{0, 255, 0}));
    SDL_FreeSurface(s);
}

// A window frame is kept in a texture, so it can be read back after it was presented.
TEST(RendererWindowTest, PresentedWindowFrameCanBeReadBack) {
    const char* was = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because a later setenv may overwrite the memory that getenv pointed to.
    // Afterwards the pointer is only tested for null.
    const std::string before = was ? was : "";
    // SDL's dummy driver opens a window without a display, so the test also runs on a machine that
    // has none. It must be set before the window is opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Log::setQuiet(true);
    Renderer r;
    std::string error;
    ASSERT_TRUE(r.openWindow(200, 120, "test", error)) << error;
    EXPECT_TRUE(r.isWindow());
    EXPECT_EQ(r.width(), 200);
    // Two frames in different colours show that the read gives the latest frame and not the first
    // one kept.
    for (Color c : {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}}) {
        r.beginFrame(c);
        r.endFrame();
        SDL_Surface* s = r.readFrame(error);
        ASSERT_NE(s, nullptr) << error;
        const auto* p = static_cast<const Uint8*>(s->pixels) + 60 * s->pitch + 100 * 4;
        EXPECT_EQ((Pixel{p[0], p[1], p[2]}), (Pixel{c.r > 0 ? 255 : 0, 0, c.b > 0 ? 255 : 0}));
        SDL_FreeSurface(s);
    }
    r.close();
    EXPECT_FALSE(r.isOpen());
    // A variable that was unset is removed again rather than set to an empty string, so later
    // tests find the environment as it was.
    if (was)
        setenv("SDL_VIDEODRIVER", before.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    Log::setQuiet(false);
}

TEST_F(RenderTest, TranslucentRoundedRectangleIsOneEvenShadeWithoutDarkerJoins) {
    r.beginFrame({0, 0, 0, 1});
    r.fillRoundedRect(20.3f, 20.6f, 200.5f, 100.3f, 24.7f, Color{1, 1, 1, 0.5f});
    r.endFrame();
    std::string error;
    SDL_Surface* s = r.readFrame(error);
    ASSERT_NE(s, nullptr) << error;
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return Pixel{p[0], p[1], p[2]};
    };
    const Pixel inside = at(120, 70);
    // White at half alpha over black gives about 128. A spot covered by two overlapping pieces
    // would be blended twice and come to about 191, outside these bounds.
    EXPECT_GT(inside.r, 100);
    EXPECT_LT(inside.r, 160);
    // Rows and columns through every join of the pieces: one shade, blended once.
    for (int y : {25, 35, 50, 105, 115})
        for (int x = 34; x < 207; ++x) ASSERT_EQ(at(x, y), inside) << x << "," << y;
    // The ranges keep clear of the arcs: at x 25 the filled part starts near y 30, so y 35 is well
    // inside. Every probe must equal the middle pixel exactly, as a join one step off would
    // already be visible.
    for (int x : {25, 35, 120, 205, 215})
        for (int y = 35; y < 106; ++y) ASSERT_EQ(at(x, y), inside) << x << "," << y;
    SDL_FreeSurface(s);
}

namespace {
// Pixels that differ between two frames of the same size.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    // Only red, green and blue count; alpha is ignored. Each surface is stepped by its own pitch,
    // and the loop bounds come from a, so b must not be smaller.
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const auto* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4;
            const auto* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4;
            if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++n;
        }
    return n;
}
}  // namespace

// The still floor comes from a cached picture; with what moves drawn over it, and the still pieces standing
// before moving ones drawn again, the frame is the one drawing everything would give.
TEST_F(RenderTest, TheCachedFloorLooksAsDrawingEverythingDoesAndIsRedrawnOnlyWhenItsKeyChanges) {
    std::string error;
    ASSERT_TRUE(r.openOffscreen(640, 360, error)) << error;
    Scenario::Setup setup;
    // A crowded ship, so that crew and machines overlap on screen and the drawing order between
    // them is really tried.
    setup.record = Scenario::crewAndMachines(60, 60);
    Scenario sc(setup);
    ASSERT_TRUE(sc.build(error)) << error;
    sc.run(3.0);
    GameController& gc = sc.world().controller();
    gc.floor = 1;
    Camera& cam = *gc.camera->getComponent<Camera>();
    SceneRenderer cached(sc.world().config()), plain(sc.world().config());
    // The reference: with the cache off this renderer draws the whole scene for every frame.
    plain.cacheFloor = false;
    // The caller owns the returned surface and frees it. The frame is read back at once, because
    // the next call draws over it in the same renderer.
    auto frame = [&](SceneRenderer& scene) {
        r.beginFrame({0, 0, 0, 1});
        scene.draw(sc.world().world(), cam, r);
        r.endFrame();
        return r.readFrame(error);
    };
    // Draws the same moment with both renderers, without a game step in between, so a difference
    // can only come from the cache. A call draws through the cached renderer once and can
    // therefore add at most one rebuild to its count.
    auto compare = [&](const std::string& what) {
        SDL_Surface* a = frame(cached);
        SDL_Surface* b = frame(plain);
        ASSERT_TRUE(a && b) << error;
        // A star partly behind the deck's edge may be missing over the picture (a near star is up to 5 px
        // square); nothing else differs.
        EXPECT_LE(differingPixels(a, b), 25) << what;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    };
    compare("first frame");
    // The later checks count from here, so they do not depend on how many rebuilds the first frame
    // took.
    const long long first = cached.floorCache().rebuilds();
    for (int i = 0; i < 40; ++i) {
        sc.run(Scenario::kFrame * 5);
        compare("crew walking, frame " + std::to_string(i));
    }
    EXPECT_EQ(cached.floorCache().rebuilds(), first) << "only the crew moved";

    World& world = sc.world().world();
    // Walks the object tree from the roots and returns the first active object that satisfies
    // wanted within one unit of the floor's deck height, or null. The std::function is there so
    // that the lambda can call itself for the children.
    auto findOn = [&](int floor, auto wanted) {
        GameObject* found = nullptr;
        const float deck = sc.world().config().floors[static_cast<std::size_t>(floor)].position.y;
        std::function<void(GameObject&)> look = [&](GameObject& o) {
            if (!found && wanted(o) && o.activeInHierarchy() && std::fabs(o.position().y - deck) < 1.0f)
                found = &o;
            for (int i = 0; i < o.childCount(); ++i) look(*o.child(i));
        };
        for (int i = 0; i < world.rootCount(); ++i) look(*world.root(i));
        return found;
    };
    auto isMachine = [](GameObject& o) { return o.getComponent<Machine>() != nullptr; };
    // A crew member just behind a machine, beside it and before it: the machine hides, or does not hide,
    // the same part of them as when everything is drawn.
    {
        // Any crew member will do (they gather where they work and sleep): brought to floor 1 for the look.
        GameObject* crew = nullptr;
        for (int f = 0; f < static_cast<int>(sc.world().config().floors.size()) && !crew; ++f)
            crew = findOn(f, [](GameObject& o) {
                const Hero* h = o.getComponent<Hero>();
                return h && !h->isEnemy();
            });
        GameObject* machine = findOn(1, isMachine);
        ASSERT_NE(crew, nullptr);
        ASSERT_NE(machine, nullptr);
        // The place is kept and given back at the end of the block, so the crew member does not
        // stay beside the machine for the checks that follow.
        const glm::vec3 keep = crew->position();
        int again = 0;
        for (const glm::vec3 d : {glm::vec3(0, 0, -1.6f), glm::vec3(0, 0, 1.6f), glm::vec3(1.6f, 0, 0),
                                  glm::vec3(0.4f, 0, -0.8f), glm::vec3(0, 0, -2.6f)}) {
            // The game is not stepped while these positions are tried, so nothing walks the crew
            // member away before the frame is drawn.
            crew->setPosition(machine->position() + d + glm::vec3(0, 0.1f, 0));
            compare("crew by a machine");
            // Read after compare, this is the count of the cached renderer's own last frame. It is
            // summed because only some of the positions put the crew member where a machine must
            // be drawn over it.
            again += cached.floorCache().redrawnLastFrame();
        }
        EXPECT_GT(again, 0) << "the machine is drawn again over the crew member behind it";
        crew->setPosition(keep);
    }

    // The camera pans: a new picture.
    cam.gameObject().setPosition(cam.gameObject().position() + glm::vec3(3, 0, 2));
    compare("camera moved");
    EXPECT_EQ(cached.floorCache().rebuilds(), first + 1);
    compare("camera still");
    // A second frame from the same new position reuses the picture, so the count follows changes
    // of the camera and not frames drawn.
    EXPECT_EQ(cached.floorCache().rebuilds(), first + 1);
    // Another floor, then a machine moved on it.
    gc.floor = 2;
    compare("floor 2");
    EXPECT_EQ(cached.floorCache().rebuilds(), first + 2);
    GameObject* machine = findOn(2, isMachine);
    ASSERT_NE(machine, nullptr);
    // A machine is part of the still picture, so moving it must make a new one. Without that it
    // would go on showing at its old place.
    machine->setPosition(machine->position() + glm::vec3(1.5f, 0, 0));
    compare("machine moved");
    EXPECT_EQ(cached.floorCache().rebuilds(), first + 3);
}
