// Every shipped crew template is drawn with an outline of its own: its own pieces as the world files have
// them, then pieces found by its name that no other template shares.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/CrewSilhouettes.h"
#include "core/WorldConfig.h"

namespace {
// A piece as a comparable key: shape, place and size to a hundredth.
using PieceKey = std::tuple<int, int, int, int, int, int, int>;
PieceKey keyOf(const PrimitiveConfig& p) {
    auto c = [](float v) { return static_cast<int>(v * 100.0f + (v < 0 ? -0.5f : 0.5f)); };
    return {static_cast<int>(p.shape), c(p.pos.x), c(p.pos.y), c(p.pos.z), c(p.size.x), c(p.size.y), c(p.size.z)};
}
}  // namespace

TEST(CrewSilhouettesTest, EachCrewTemplateKeepsItsOwnPiecesAndGainsAnOutlineNoOtherHas) {
    WorldConfig config;
    std::string error;
    ASSERT_TRUE(config.load(error)) << error;
    ASSERT_EQ(config.templates.crew.size(), static_cast<std::size_t>(WorldTemplates::kCrewTemplates));
    const CrewSilhouettes looks(config.templates.crew);
    std::set<std::set<PieceKey>> outlines;
    for (const HeroTemplateConfig& h : config.templates.crew) {
        SCOPED_TRACE(h.name);
        const std::vector<PrimitiveConfig>& model = looks.model(h);
        const std::vector<PrimitiveConfig> extra = CrewSilhouettes::pieces(h.name);
        ASSERT_FALSE(extra.empty());
        ASSERT_EQ(model.size(), h.model.size() + extra.size());
        for (std::size_t i = 0; i < h.model.size(); ++i) EXPECT_EQ(keyOf(model[i]), keyOf(h.model[i])) << i;
        std::set<PieceKey> outline;
        for (const PrimitiveConfig& p : extra) {
            outline.insert(keyOf(p));
            // Within the figure's reach, under the bars over its head.
            EXPECT_LT(p.pos.y + p.size.y / 2, 2.3f);
            EXPECT_LT(std::abs(p.pos.x) + p.size.x / 2, 1.2f);
        }
        EXPECT_TRUE(outlines.insert(outline).second) << "the same outline as another template";
    }
    // A template the code does not know is drawn as the world files have it.
    HeroTemplateConfig stranger = config.templates.crew[0];
    stranger.name = "stranger";
    EXPECT_EQ(&looks.model(stranger), &stranger.model);
    EXPECT_TRUE(CrewSilhouettes::pieces("raider").empty());
}
