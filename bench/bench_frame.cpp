// The time of one whole 1280×720 frame as the window makes it, with SDL's software renderer: the update,
// then the scene, the interface over it and the present to an offscreen target (GameSession::drawFrame),
// as fractions of the 16.7 ms budget of a 60 Hz display. One row per world and view: the floor view of the
// new-game world and of 100 crew members with 100 machines (and, for a look only, off the last line: the
// latter with the view being dragged about, and the former under the story's message box), as a player who
// has heard the story and signed in today sees it (no panel over the floor); then both worlds again with the
// whole-ship overview shown, its frame over the floor view's on the line
//   overview_vs_floor_view new=X c100=Y
// Each figure is the median of kWindows
// windows of kFramesPerWindow frames after a warm-up, each window's figure its median frame; the spread
// is the lowest and highest window. The last line is
//   frame_budget_fraction new=X c100=Y
// (one name=value per row, in the order of the rows). `bench_frame --pictures DIR` also keeps each row's
// last frame as DIR/NAME.png (the runs are seeded and simulated, so two builds' pictures compare).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/PictureMaker.h"
#include "app/Scenario.h"
#include "app/SceneRenderer.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/World.h"
#include "ui/OverviewPanel.h"
#if __has_include("platform/Font.h")
#include "platform/Font.h"
#define SB_HAVE_FONT 1
#endif

namespace {
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kWarmUpFrames = 30;
constexpr int kWindows = 5;
constexpr int kFramesPerWindow = 100;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spreadOf(const std::vector<double>& windows) {
    if (windows.empty()) return {};
    return {median(windows), *std::min_element(windows.begin(), windows.end()),
            *std::max_element(windows.begin(), windows.end())};
}

// One row of the table: a world, and how the view is set up once the world runs.
struct Row {
    std::string name;
    std::function<std::shared_ptr<SaveDataPo>()> record;
    std::function<void(WorldAssembly&, SceneRenderer&)> view;
    // Called before each frame is drawn (a camera that pans); may be empty.
    std::function<void(WorldAssembly&, int)> perFrame = nullptr;
    // Whether the row's figure goes on the last line (the targets' figures do).
    bool summary = true;
    // Whether the player has heard the ship's story; false, its message box (and the dimmed screen behind
    // it) stands over the floor.
    bool storyHeard = true;
    // Whether the whole-ship overview is shown instead of the floor view.
    bool overview = false;
};

// The floor view: floor 1 shown, the camera where the floor puts it.
void floorView(WorldAssembly& world, SceneRenderer& scene) {
    world.controller().floor = 1;
    scene.followFloorView = true;
}

// The record a new game starts with, as the game makes it on a first start.
std::shared_ptr<SaveDataPo> newGameRecord() {
    Scenario sc(Scenario::Setup{});
    std::string error;
    if (!sc.build(error) || (sc.run(1.0), !DataManager::instance) || !DataManager::instance->saveDataPo) {
        std::fprintf(stderr, "new game: %s\n", error.c_str());
        return nullptr;
    }
    return std::make_shared<SaveDataPo>(*DataManager::instance->saveDataPo);
}

// The camera drifting to and fro as under a dragging finger, a little every frame.
void panning(WorldAssembly& world, int frame) {
    GameController& gc = world.controller();
    if (!gc.camera) return;
    const float step = 0.15f * (frame / 60 % 2 == 0 ? 1.0f : -1.0f);
    gc.camera->setPosition(gc.camera->position() + glm::vec3(step, 0, 0));
}

bool measure(const Row& row, Renderer& r, Spread& out, const std::string& pictures) {
    Scenario::Setup setup;
    setup.record = row.record();
    if (!setup.record) return false;
    // The story told and today's sign-in taken: nothing opens over the floor.
    setup.record->isFirst = row.storyHeard ? 1 : 0;
    setup.record->sign_lastTime = setup.now;
    Scenario sc(setup);
    std::string error;
    if (!sc.build(error)) {
        std::fprintf(stderr, "%s: %s\n", row.name.c_str(), error.c_str());
        return false;
    }
    sc.run(3.0);  // the crew are about
    if (row.overview && OverviewPanel::instance) {
        OverviewPanel::instance->open();
        sc.run(1.0);  // faded in
    }
    PictureMaker::makeAll(r, sc.world().config());
    SceneRenderer scene(sc.world().config());
    row.view(sc.world(), scene);
    std::vector<double> update, draw, frame;
    std::vector<double> windowFrame, windowUpdate, windowDraw;
    for (int i = 0; i < kWarmUpFrames + kWindows * kFramesPerWindow; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        sc.run(Scenario::kFrame);
        if (row.perFrame) row.perFrame(sc.world(), i);
        const auto t1 = std::chrono::steady_clock::now();
        GameSession::drawFrame(sc.world(), scene, r);
        const auto t2 = std::chrono::steady_clock::now();
        if (i < kWarmUpFrames) continue;  // caches, textures
        update.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        frame.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        if (frame.size() == kFramesPerWindow) {
            windowUpdate.push_back(median(update));
            windowDraw.push_back(median(draw));
            windowFrame.push_back(median(frame));
            update.clear();
            draw.clear();
            frame.clear();
        }
    }
    out = spreadOf(windowFrame);
    if (!pictures.empty() && !r.saveScreenshot(pictures + "/" + row.name + ".png", error))
        std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("%-8s update %.3f ms  draw %.3f ms  frame %.3f ms (windows %.3f-%.3f)  %d triangles\n",
                row.name.c_str(), median(windowUpdate), median(windowDraw), out.median, out.low, out.high,
                scene.trianglesDrawn());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string pictures = argc > 2 && std::string(argv[1]) == "--pictures" ? argv[2] : "";
    Log::setQuiet(true);
    Renderer r;
    std::string error;
    if (!r.openOffscreen(1280, 720, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
#ifdef SB_HAVE_FONT
    if (!Font::instance().open(error)) std::fprintf(stderr, "texts not drawn: %s\n", error.c_str());
#endif
    const std::vector<Row> rows = {
        {"new", newGameRecord, floorView},
        {"c100", [] { return Scenario::crewAndMachines(100, 100); }, floorView},
        // The player dragging the view about: the floor's cached picture is made again every frame.
        {"c100_pan", [] { return Scenario::crewAndMachines(100, 100); }, floorView, panning, false},
        // A message box over the floor, the screen behind it dimmed.
        {"new_box", newGameRecord, floorView, nullptr, false, false},
        // The whole ship, every floor drawn, beside the floor view.
        {"new_overview", newGameRecord, floorView, nullptr, false, true, true},
        {"c100_overview", [] { return Scenario::crewAndMachines(100, 100); }, floorView, nullptr, false, true,
         true},
    };
    std::printf(
        "%d windows of %d frames after %d frames of warm-up; figures the median window, spread the "
        "lowest and highest\n",
        kWindows, kFramesPerWindow, kWarmUpFrames);
    std::string last = "frame_budget_fraction";
    std::map<std::string, double> medians;
    for (const Row& row : rows) {
        Spread s;
        if (!measure(row, r, s, pictures)) return 1;
        medians[row.name] = s.median;
        std::printf("%-8s frame_budget_fraction %.3f (%.3f-%.3f)\n", row.name.c_str(), s.median / kBudgetMs,
                    s.low / kBudgetMs, s.high / kBudgetMs);
        if (!row.summary) continue;
        char part[64];
        std::snprintf(part, sizeof part, " %s=%.3f", row.name.c_str(), s.median / kBudgetMs);
        last += part;
    }
    std::printf("overview_vs_floor_view new=%.3f c100=%.3f\n", medians["new_overview"] / medians["new"],
                medians["c100_overview"] / medians["c100"]);
    std::printf("%s\n", last.c_str());
    return 0;
}
