/*
 * Looks up and stores built mesh data under a key hashed from everything that shapes the mesh. The
 * caller computes the key once, then asks the memory list and the file with it, and hands a fresh
 * build to both. The memory list is shared by the whole process and guarded by one mutex, while
 * the file functions take no lock. Reading trusts no field of the file before the check that
 * covers it has passed.
 */
#include "platform/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"

namespace {

// The first bytes of the file; the digit is the layout of what follows.
constexpr char kMagic[] = "starboat navmesh 1\n";
// Without the closing zero of the literal, which is not written to the file.
constexpr std::size_t kMagicSize = sizeof(kMagic) - 1;
constexpr std::size_t kHeaderSize = kMagicSize + 3 * sizeof(uint64_t);
// Larger than any mesh of the game by far: a length field beyond it is damage.
constexpr uint64_t kMaxData = 64ull << 20;

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Feeding one call's result into the next hashes the pieces as one continuous run of bytes, so the
// order of calls is part of the result.
uint64_t fnv(uint64_t h, const void* bytes, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h;
}

// Hashes the value's raw memory, so T must have no padding and no pointers, or equal values could
// give different hashes.
template <typename T>
uint64_t fnvOf(uint64_t h, const T& value) {
    return fnv(h, &value, sizeof(value));
}

std::mutex g_mutex;
// Does not lock: callers hold g_mutex for as long as they use the returned list.
std::vector<std::pair<uint64_t, std::vector<unsigned char>>>& memory() {
    static std::vector<std::pair<uint64_t, std::vector<unsigned char>>> kept;
    return kept;
}

void putWord(std::string& out, uint64_t v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof(v));
}
// Copies rather than casts, since `at` need not be aligned. The caller makes sure eight bytes are
// there.
uint64_t getWord(const std::string& in, std::size_t at) {
    uint64_t v = 0;
    std::memcpy(&v, in.data() + at, sizeof(v));
    return v;
}

}  // namespace

uint64_t NavMeshCache::key(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                           const NavMeshSettings& s) {
    uint64_t h = fnv(kFnvOffset, kMagic, kMagicSize);
    // The form of the data: Detour's version and the sizes of what it lays out.
    h = fnvOf(h, static_cast<int>(DT_NAVMESH_VERSION));
    h = fnvOf(h, sizeof(dtMeshHeader));
    h = fnvOf(h, sizeof(dtPoly));
    h = fnvOf(h, sizeof(dtLink));
    h = fnvOf(h, sizeof(dtPolyRef));
    // What shapes the mesh.
    for (float f : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                    s.maxEdgeLength})
        h = fnvOf(h, f);
    // The counts keep the two lists apart: a vertex is 12 bytes, as are three ints, so without
    // them the same bytes split elsewhere would hash alike.
    h = fnvOf(h, vertices.size());
    if (!vertices.empty()) h = fnv(h, vertices.data(), vertices.size() * sizeof(glm::vec3));
    h = fnvOf(h, triangles.size());
    if (!triangles.empty()) h = fnv(h, triangles.data(), triangles.size() * sizeof(int));
    return h;
}

bool NavMeshCache::fromMemory(uint64_t key, std::vector<unsigned char>& data) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const auto& [k, d] : memory())
        if (k == key) {
            data = d;
            return true;
        }
    return false;
}

// Replacing a known key keeps its place in the queue, and reading does not renew it. With A, B, C
// and D kept, keeping E drops A.
void NavMeshCache::keep(uint64_t key, const std::vector<unsigned char>& data) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto& kept = memory();
    for (auto& [k, d] : kept)
        if (k == key) {
            d = data;
            return;
        }
    if (kept.size() >= kMemorySlots) kept.erase(kept.begin());
    kept.emplace_back(key, data);
}

void NavMeshCache::forget() {
    std::lock_guard<std::mutex> lock(g_mutex);
    memory().clear();
}

bool NavMeshCache::fromFile(const std::string& path, uint64_t key, std::vector<unsigned char>& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // none yet: nothing to say
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto unusable = [&](const char* why) {
        Log::notice("navigation: the cached mesh " + path + " " + why + "; the mesh is built anew");
        return false;
    };
    // Must come first: it guarantees that the three words can be read and that the size
    // subtraction below cannot wrap.
    if (bytes.size() < kHeaderSize || bytes.compare(0, kMagicSize, kMagic) != 0)
        return unusable("is not a mesh file of this version");
    // Tested before the hash, so an intact file for another layout is not reported as damaged.
    if (getWord(bytes, kMagicSize) != key) return unusable("was made for another layout or other settings");
    const uint64_t size = getWord(bytes, kMagicSize + 8);
    const uint64_t sum = getWord(bytes, kMagicSize + 16);
    if (size > kMaxData || bytes.size() - kHeaderSize != size) return unusable("is cut short or too long");
    if (fnv(kFnvOffset, bytes.data() + kHeaderSize, size) != sum) return unusable("is damaged");
    data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderSize), bytes.end());
    return true;
}

bool NavMeshCache::toFile(const std::string& path, uint64_t key, const std::vector<unsigned char>& data) {
    std::string out(kMagic, kMagicSize);
    // The order key, length, hash must match the offsets 0, 8 and 16 after the magic in fromFile.
    putWord(out, key);
    putWord(out, data.size());
    putWord(out, fnv(kFnvOffset, data.data(), data.size()));
    out.append(reinterpret_cast<const char*>(data.data()), data.size());
    std::string why;
    if (AtomicFile::write(path, out, why)) return true;
    Log::notice("navigation: the mesh cannot be kept in " + path + " (" + why + "); it is built at every start");
    return false;
}
