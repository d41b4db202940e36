// Median time of one whole 1280×720 frame as the window makes it, with SDL's software renderer: the update,
// then the scene, the interface over it and the present to an offscreen target (GameSession::drawFrame),
// for the new-game world and for 100 crew members with 100 machines, as fractions of the 16.7 ms budget
// of a 60 Hz display, then the same with the whole-ship overview shown, and the overview's draw time over
// the floor view's. The last line is `frame_budget_fraction new=X c100=Y`.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/PictureMaker.h"
#include "app/Scenario.h"
#include "app/SceneRenderer.h"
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
constexpr int kFrames = 300;

struct Result {
    double updateMs = 0, drawMs = 0, frameMs = 0;
    int triangles = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool measure(const char* label, std::shared_ptr<SaveDataPo> record, Renderer& r, Result& out,
             bool overview = false) {
    Scenario::Setup setup;
    setup.record = std::move(record);
    Scenario sc(setup);
    std::string error;
    if (!sc.build(error)) {
        std::fprintf(stderr, "%s: %s\n", label, error.c_str());
        return false;
    }
    sc.run(3.0);  // floor 1 is shown and the crew are about
    GameController& gc = sc.world().controller();
    gc.floor = 1;
    if (overview && OverviewPanel::instance) {
        OverviewPanel::instance->open();
        sc.run(1.0);  // faded in
    }
    PictureMaker::makeAll(r, sc.world().config());
    SceneRenderer scene(sc.world().config());
    std::vector<double> update, draw, total;
    for (int i = 0; i < kFrames + 20; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        sc.run(Scenario::kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        GameSession::drawFrame(sc.world(), scene, r);
        const auto t2 = std::chrono::steady_clock::now();
        if (i < 20) continue;  // warm-up: caches, textures
        update.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        total.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    out.updateMs = median(update);
    out.drawMs = median(draw);
    out.frameMs = median(total);
    out.triangles = scene.trianglesDrawn();
    std::printf("%-13s update %.3f ms  draw %.3f ms  frame %.3f ms  (%d triangles)\n", label, out.updateMs,
                out.drawMs, out.frameMs, out.triangles);
    return true;
}
}  // namespace

int main() {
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
    Result fresh, crowd, freshAll, crowdAll;
    if (!measure("new", nullptr, r, fresh)) return 1;
    if (!measure("c100", Scenario::crewAndMachines(100, 100), r, crowd)) return 1;
    // The whole-ship overview beside the floor view: the same worlds, every floor drawn.
    if (!measure("new-overview", nullptr, r, freshAll, true)) return 1;
    if (!measure("c100-overview", Scenario::crewAndMachines(100, 100), r, crowdAll, true)) return 1;
    std::printf("overview_vs_floor_view draw new=%.3f c100=%.3f\n", freshAll.drawMs / fresh.drawMs,
                crowdAll.drawMs / crowd.drawMs);
    std::printf("frame_budget_fraction new=%.3f c100=%.3f\n", fresh.frameMs / kBudgetMs,
                crowd.frameMs / kBudgetMs);
    return 0;
}
