#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

struct NavMeshSettings;

// Built navigation meshes kept for the next build of the same surfaces with the same settings: in the
// process's memory (every world of a test or benchmark run, a new game after the last) and in a file
// (the data directory's, so the next start of the game skips the build).
//
// A mesh is known by its key, a 64-bit FNV-1a hash of the surfaces' vertices and triangles, the build
// settings (the steering ones do not change the mesh and stay out) and the form of the data (the
// format's version, Detour's data version and structure sizes). The file holds one mesh: a magic line,
// the key, the data's length and its own hash, then the data. A file that is short, damaged or made for
// another key is not used; the mesh is built and the file written anew (atomically).
class NavMeshCache {
  public:
    static uint64_t key(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                        const NavMeshSettings& settings);

    // The mesh data kept in memory under `key`; false when there is none.
    static bool fromMemory(uint64_t key, std::vector<unsigned char>& data);
    static void keep(uint64_t key, const std::vector<unsigned char>& data);
    // Drops every mesh kept in memory (tests; data Detour refused).
    static void forget();

    // The mesh data of the file at `path` when it is whole and made under `key`. A file that is there but
    // unusable is named in the log, once per reason.
    static bool fromFile(const std::string& path, uint64_t key, std::vector<unsigned char>& data);
    // Writes the file; a failure (a read-only data directory) is logged, the game goes on without it.
    static bool toFile(const std::string& path, uint64_t key, const std::vector<unsigned char>& data);

    // The file's name in the data directory.
    static constexpr const char* kFileName = "navmesh.cache";
    // Meshes kept in memory at most (the oldest goes first).
    static constexpr std::size_t kMemorySlots = 4;
};
