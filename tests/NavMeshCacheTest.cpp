// The built navigation mesh kept for the next build: in memory for the rest of the process, in a file for
// the next start; a damaged file or one made for another layout or other settings is built over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshCache.h"

namespace {
namespace fs = std::filesystem;

// Two 20 by 20 decks, one above the other, and an 8 by 20 strip that meets the lower one along z =
// 10. Only the upper deck's height follows `gap`, so decks(9.0f) differs from decks() in that one
// number and still has to count as another layout.
std::vector<std::pair<glm::vec3, glm::vec3>> decks(float gap = 8.0f) {
    return {{{-10, 0, -10}, {10, 0, 10}}, {{-10, gap, -10}, {10, gap, 10}}, {{-4, 0, 10}, {4, 0, 30}}};
}

// Binary mode keeps the bytes exact for comparison. A file that can't be opened reads as an empty
// string, so check that it exists where that matters.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class NavMeshCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        // The memory copy lasts as long as the process, so one left by an earlier test would turn
        // an expected Built into Memory.
        NavMeshCache::forget();
        // The process id separates test programs running side by side; tests within one process
        // share the folder, hence the removal before and after each.
        dir = fs::path(::testing::TempDir()) / ("sb_navmesh_cache_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / NavMeshCache::kFileName).string();
    }
    void TearDown() override {
        NavMeshCache::forget();
        fs::remove_all(dir);
        Log::setQuiet(false);
    }

    // A new mesh of `rects`, the way a new start of the game makes it: nothing in memory, the file as it is.
    NavMesh::Source buildFresh(const std::vector<std::pair<glm::vec3, glm::vec3>>& rects,
                               const NavMeshSettings& s = {}) {
        NavMeshCache::forget();
        return build(rects, s);
    }
    // Leaves the memory copy alone, so a repeat with the same input can report Memory. The new
    // mesh replaces the fixture's, and shape() then describes this latest build.
    NavMesh::Source build(const std::vector<std::pair<glm::vec3, glm::vec3>>& rects, const NavMeshSettings& s = {}) {
        mesh = std::make_unique<NavMesh>();
        mesh->setCacheFile(file);
        std::string error;
        EXPECT_TRUE(mesh->buildFromRects(rects, s, error)) << error;
        return mesh->source();
    }
    // What a mesh is, seen from outside: its polygons and where points snap on it.
    std::vector<float> shape() const {
        // Gives 17 floats: two counts, then three coordinates for each of five points. Some points
        // lie off the decks, such as x = -12 where the lower deck ends at -10. Callers compare the
        // lists exactly, without tolerance.
        std::vector<float> out{static_cast<float>(mesh->polygonCount()), static_cast<float>(mesh->surfaceCount())};
        for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(9.9f, 8, -9.9f), glm::vec3(3, 0, 25),
                                  glm::vec3(-12, 0, 0), glm::vec3(0, 7, 31)}) {
            glm::vec3 at(0);
            mesh->snap(p, at);
            out.insert(out.end(), {at.x, at.y, at.z});
        }
        return out;
    }

    fs::path dir;
    std::string file;
    std::unique_ptr<NavMesh> mesh;
};

TEST_F(NavMeshCacheTest, ABuiltMeshIsKeptInMemoryAndInTheFileAndTheSameMeshComesBack) {
    EXPECT_EQ(buildFresh(decks()), NavMesh::Source::Built);
    const std::vector<float> built = shape();
    ASSERT_TRUE(fs::exists(file));
    const std::string written = bytesOf(file);
    EXPECT_EQ(build(decks()), NavMesh::Source::Memory);
    EXPECT_EQ(shape(), built);
    EXPECT_EQ(buildFresh(decks()), NavMesh::Source::File);
    EXPECT_EQ(shape(), built);
    EXPECT_EQ(bytesOf(file), written) << "a mesh read from the file leaves it as it was";
    // Without a file, memory alone.
    fs::remove(file);
    NavMeshCache::forget();
    // No setCacheFile here, so the build after forget() has nothing to load and must leave no file
    // behind. The second build on this same object then finds the first one's result in memory.
    auto plain = std::make_unique<NavMesh>();
    std::string error;
    ASSERT_TRUE(plain->buildFromRects(decks(), {}, error)) << error;
    EXPECT_EQ(plain->source(), NavMesh::Source::Built);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(plain->buildFromRects(decks(), {}, error)) << error;
    EXPECT_EQ(plain->source(), NavMesh::Source::Memory);
}

TEST_F(NavMeshCacheTest, AnotherLayoutOrOtherBuildSettingsBuildAnewAndReplaceTheFile) {
    EXPECT_EQ(buildFresh(decks()), NavMesh::Source::Built);
    const std::string first = bytesOf(file);
    // The floors farther apart: another layout.
    EXPECT_EQ(buildFresh(decks(9.0f)), NavMesh::Source::Built);
    EXPECT_NE(bytesOf(file), first);
    // The file now answers for the 9.0 gap.
    EXPECT_EQ(buildFresh(decks(9.0f)), NavMesh::Source::File);
    // A wider agent shapes another mesh; steering settings do not.
    NavMeshSettings wide;
    wide.agentRadius = 0.6f;
    EXPECT_EQ(buildFresh(decks(9.0f), wide), NavMesh::Source::Built);
    const std::vector<float> wideShape = shape();
    // Copied from `wide` so the agent radius still matches the file; starting from default
    // settings would change the radius too and force a build.
    NavMeshSettings steering = wide;
    steering.collisionQueryRadii = 3.0f;
    steering.avoidanceQuality = 2;
    EXPECT_EQ(buildFresh(decks(9.0f), steering), NavMesh::Source::File);
    EXPECT_EQ(shape(), wideShape);
}

TEST_F(NavMeshCacheTest, ADamagedFileIsBuiltOverAndTheGameGoesOn) {
    EXPECT_EQ(buildFresh(decks()), NavMesh::Source::Built);
    const std::vector<float> built = shape();
    const std::string good = bytesOf(file);
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // XOR with a nonzero mask always changes the byte, whatever it was, and the file keeps its
    // length.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    std::string badLength = good;
    // Flips the lowest bit of the ninth byte after the first newline, leaving the total size as it
    // was.
    badLength[good.find('\n') + 9] = static_cast<char>(badLength[good.find('\n') + 9] ^ 1);
    const Damage cases[] = {{"empty", ""},
                            {"cut short", good.substr(0, good.size() - 7)},
                            {"only its head", good.substr(0, 30)},
                            {"one byte of the data changed", flipped},
                            {"its length field changed", badLength},
                            {"longer", good + "tail"},
                            {"not a mesh file", "PNG\r\n and so on, nothing of ours"}};
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // disk before the build reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes;
        // buildFresh matters here: with the memory copy still present, the damaged file would not
        // be what decides the result.
        EXPECT_EQ(buildFresh(decks()), NavMesh::Source::Built);
        EXPECT_EQ(shape(), built);
        // Comparing with `good` also requires that building the same input twice writes identical
        // bytes.
        EXPECT_EQ(bytesOf(file), good) << "the file is written whole again";
    }
}

TEST_F(NavMeshCacheTest, AnUnwritableDataDirectoryOnlyCostsTheBuild) {
    mesh = std::make_unique<NavMesh>();
    // The test never creates this folder. The build must still succeed and report Built, with a
    // mesh that has polygons.
    mesh->setCacheFile((dir / "no-such-folder" / NavMeshCache::kFileName).string());
    std::string error;
    NavMeshCache::forget();
    ASSERT_TRUE(mesh->buildFromRects(decks(), {}, error)) << error;
    EXPECT_EQ(mesh->source(), NavMesh::Source::Built);
    EXPECT_GT(mesh->polygonCount(), 0);
}

}  // namespace
