// The window's drawing rate: the settings page's choice, fewer frames once the player has been away, and
// the world stepping the same way whatever the rate.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/FramePacer.h"
#include "app/GameSession.h"
#include "app/PictureMaker.h"
#include "app/Scenario.h"
#include "app/SceneRenderer.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/SaveJson.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Trace.h"

using Rate = PlayerSettings::FrameRate;

TEST(FramePacerTest, DrawsAtTheChosenRateAndFewerOnceThePlayerIsAway) {
    struct Case {
        Rate rate;
        double sinceInput;
        double framesPerSecond;
    } cases[] = {
        {Rate::Fps60, 0, 60},        {Rate::Fps60, 29.9, 60},        {Rate::Fps60, 30, 30},
        {Rate::Fps60, 600, 30},      {Rate::Fps30, 0, 30},           {Rate::Fps30, 600, 30},
        {Rate::BatterySaver, 0, 30}, {Rate::BatterySaver, 29.9, 30}, {Rate::BatterySaver, 30, 15},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.rate, 100);
        EXPECT_DOUBLE_EQ(pacer.drawInterval(100 + c.sinceInput), 1.0 / c.framesPerSecond)
            << static_cast<int>(c.rate) << " after " << c.sinceInput << " s";
    }
    // Any input starts the quiet time again; a new choice on the settings page counts at once.
    FramePacer pacer(Rate::Fps60, 0);
    EXPECT_DOUBLE_EQ(pacer.drawInterval(45), 1.0 / 30);
    pacer.input(40);
    EXPECT_DOUBLE_EQ(pacer.drawInterval(45), 1.0 / 60);
    pacer.setRate(Rate::BatterySaver);
    EXPECT_DOUBLE_EQ(pacer.drawInterval(45), 1.0 / 30);
    EXPECT_DOUBLE_EQ(pacer.drawInterval(70), 1.0 / 15);
}

TEST(FramePacerTest, AFrameIsGivenToTheWorldInStepsOfItsOwnPace) {
    struct Case {
        double dt;
        std::vector<double> steps;
    } cases[] = {
        {1.0 / 60, {1.0 / 60}},
        {1.0 / 30, {1.0 / 60, 1.0 / 60}},
        {1.0 / 15, {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60}},
        {0.018, {0.018}},  // a frame a little late stays one step
        {0.05, {0.05 / 3, 0.05 / 3, 0.05 / 3}},
        {0.002, {0.002}},
        {0, {0}},
    };
    for (const Case& c : cases) {
        std::vector<double> got;
        const int n = FramePacer::stepFrame(c.dt, [&](double d) { got.push_back(d); });
        EXPECT_EQ(n, static_cast<int>(c.steps.size())) << c.dt;
        EXPECT_EQ(got, c.steps) << c.dt;
    }
}

namespace {
// A seeded run of `seconds` with 10 crew at work, drawn `drawRate` times a second (offscreen), its frames
// paced as the window paces them; the trace and the final record.
struct PacedRun {
    std::string trace, record;
};

PacedRun playAt(int drawRate, double seconds, Renderer& r) {
    PacedRun out;
    const std::string path = ::testing::TempDir() + "starboat_pacer_" + std::to_string(::getpid()) + "_" +
                             std::to_string(drawRate) + ".jsonl";
    EXPECT_TRUE(Trace::open(path));
    {
        Scenario::Setup setup;
        setup.seed = 11;
        setup.record = Scenario::crewAndMachines(10, 10);
        Scenario sc(setup);
        std::string error;
        EXPECT_TRUE(sc.build(error)) << error;
        PictureMaker::makeAll(r, sc.world().config());
        SceneRenderer scene(sc.world().config());
        sc.world().controller().floor = 1;
        const double dt = 1.0 / drawRate;
        const int frames = static_cast<int>(seconds * drawRate + 0.5);
        for (int i = 0; i < frames; ++i) {
            FramePacer::stepFrame(dt, [&](double d) {
                sc.clock().advance(d);
                sc.world().frame(d);
                Input::endFrame();
            });
            GameSession::drawFrame(sc.world(), scene, r);
        }
        if (DataManager::instance && DataManager::instance->saveDataPo)
            out.record = SaveJson::write(*DataManager::instance->saveDataPo);
    }
    Trace::close();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    out.trace = text.str();
    std::remove(path.c_str());
    return out;
}
}  // namespace

TEST(FramePacerTest, ASeededRunGivesTheSameTraceDrawnAt60And30FramesASecond) {
    Log::setQuiet(true);
    Renderer r;
    std::string error;
    ASSERT_TRUE(r.openOffscreen(640, 360, error)) << error;
    const PacedRun at60 = playAt(60, 40, r);
    const PacedRun at30 = playAt(30, 40, r);
    const PacedRun at15 = playAt(15, 40, r);
    Log::setQuiet(false);
    // The crew worked: there is something to compare.
    EXPECT_NE(at60.trace.find("\"finishWork\""), std::string::npos);
    EXPECT_GT(std::count(at60.trace.begin(), at60.trace.end(), '\n'), 10);
    EXPECT_EQ(at30.trace, at60.trace);
    EXPECT_EQ(at15.trace, at60.trace);
    EXPECT_FALSE(at60.record.empty());
    EXPECT_EQ(at30.record, at60.record);
}
