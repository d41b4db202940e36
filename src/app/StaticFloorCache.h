#pragma once
#include <SDL.h>

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/Render3D.h"

class Camera;
class GameObject;
class Renderer;

// The still part of the floor shown (the space behind it, the deck, the walls and the machines standing
// idle) drawn once into a picture of the output's size, and drawn again only when its key changes: the
// camera, the output size, the floor, or a machine (one placed, moved, removed or changed in look).
//
// A frame copies the picture, then draws what moves over it. Where a still piece stands in front of
// something moving (a wall before a crew member's feet, a machine before someone walking behind it), that
// piece is drawn again within the frame's own sorted pieces, so the frame looks as if nothing were cached:
// every still piece whose screen box meets a moving piece drawn before it (anything on the ground, or a
// solid piece farther away), or meets another still piece drawn again before it, goes in once more.
class StaticFloorCache {
  public:
    // What the picture shows. Machines by object, place, model and look (a number the scene makes of
    // whatever changes the machine's colours).
    struct Machine {
        const GameObject* object = nullptr;
        glm::vec3 position{0};
        const void* model = nullptr;
        int look = 0;
        bool operator==(const Machine&) const = default;
    };
    struct Key {
        glm::vec3 eye{0}, forward{0}, up{0};
        float fovDeg = 0;
        int width = 0, height = 0;
        int floor = -1;
        std::vector<Machine> machines;
        bool operator==(const Key&) const = default;
    };

    StaticFloorCache();
    ~StaticFloorCache();
    StaticFloorCache(const StaticFloorCache&) = delete;
    StaticFloorCache& operator=(const StaticFloorCache&) = delete;

    static Key keyFor(const Camera& camera, int floor);
    // Whether a machine belongs in the picture: every one but the machine being placed (drawn in the
    // placement colours, on its ring).
    static bool still(const GameObject& machine);

    // Whether the picture must be drawn again for this key (or the renderer's pictures were dropped).
    bool stale(const Key& key) const;
    // The pieces of a new picture: begun for the camera with items on; the scene submits its still
    // pieces, each object one item, then calls rebuild.
    Render3D& begin(const Camera& camera);
    // Draws the picture: `sky` (the space behind the ship), `under` (what lies under every piece, such as
    // the deck's base), both straight onto the picture, then the still pieces. `stars` are rectangles of
    // the sky (stars that twinkle) which the scene draws over the picture where nothing covers them.
    void rebuild(Renderer& r, const Key& key, const std::function<void(Renderer&)>& sky,
                 const std::function<void(Renderer&)>& under, const std::vector<SDL_FRect>& stars);
    // The picture onto the frame.
    void draw(Renderer& r) const;
    // Whether star rectangle `i` (of the last rebuild) shows bare sky in the picture.
    bool skyShows(std::size_t i) const { return i < skyShows_.size() && skyShows_[i]; }
    // Adds to the frame's pieces the still ones that stand in front of its moving ones (see above), and
    // every translucent still piece (those are drawn with the frame's own, after everything solid).
    void drawOver(Render3D& frame);

    int trianglesInPicture() const { return pictureTriangles_; }
    int redrawnLastFrame() const { return redrawn_; }
    long long rebuilds() const { return rebuilds_; }

    static constexpr const char* kPicture = "scene_static_floor";

  private:
    Render3D pieces_;
    Key key_;
    bool built_ = false;
    std::vector<int> order_;  // still items far to near
    std::vector<bool> skyShows_;
    std::vector<int> again_;
    int pictureTriangles_ = 0;
    int redrawn_ = 0;
    long long rebuilds_ = 0;
};
