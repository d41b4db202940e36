#pragma once
#include <SDL.h>

#include <algorithm>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/Color.h"

class Camera;
class Renderer;

// A tiny 3D layer over SDL_RenderGeometry. Between begin() and flush() the caller submits solid pieces
// (unit meshes built once per shape, transformed on the CPU), flat quads, camera-facing sprites and text;
// flush() shades every triangle flat from one directional light, drops those facing away or crossing the
// near plane, sorts them back to front and draws them in one batch. Overlay pieces (bars above heads) come
// after the solid batch, sorted among themselves, then textured sprites and text.
//
// Buffers are kept between frames, so a steady frame allocates nothing.
class Render3D {
  public:
    enum class Shape { Box, Cylinder, Cone, Sphere };
    // Ground pieces (the deck and what lies flat on it) are drawn first in the order given, then the sorted
    // solid pieces, then overlays. Translucent solid pieces go with the overlays.
    enum class Layer { Ground, Solid, Overlay };

    Render3D();

    // Starts a frame for this camera; its viewport is the target's size in pixels.
    void begin(const Camera& camera);
    // Direction toward the light (normalised here) and the share of light every face gets.
    void setLight(const glm::vec3& towardLight, float ambient = 0.45f);
    // Where the following pieces and quads go; begin() resets it to Solid.
    void setLayer(Layer layer) { layer_ = layer; }

    // An upright piece: centre, full extent on each axis (cylinders, cones and spheres span size.x by
    // size.z and are size.y tall; cones point up), turned `yawDeg` about the vertical.
    void shape(Shape s, const glm::vec3& centre, const glm::vec3& size, Color c, float yawDeg = 0);
    // The unit piece (centred on the origin, 1 across on every axis) placed by `model`.
    void shape(Shape s, const glm::mat4& model, Color c);
    // A flat four-cornered face seen from both sides, shaded by its normal.
    void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, Color col);
    // A w × h rectangle facing the camera, centred on `centre`, always on the overlay layer; it sorts at
    // `depth` when given (>= 0) rather than its own, so one group of sprites stays together.
    void billboard(const glm::vec3& centre, const glm::vec2& size, Color c, float depth = -1);
    // A texture on a camera-facing rectangle of `size` world units, drawn after the models.
    void billboardTexture(const glm::vec3& centre, const glm::vec2& size, SDL_Texture* t, Color tint);
    // A line of text (rich-text tags allowed) centred at `pos`, letters `height` world units tall, with a
    // dark shadow. `text` must stay alive until flush().
    void text(const glm::vec3& pos, const std::string& text, float height, Color c);

    void flush(Renderer& r);

    // Items: what one object draws, kept apart so a cached picture of the still part of a scene can be
    // told which of its pieces stand in front of what moves. Between beginItem() and endItem() every
    // triangle belongs to one item; with items on, each piece submitted outside one is an item of its own.
    struct Box {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        bool empty() const { return x1 < x0; }
        bool overlaps(const Box& o) const {
            return !empty() && !o.empty() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
        }
        void add(float x, float y) {
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    };
    struct Item {
        Box ground, solid;                         // screen extents of its ground and solid triangles
        float nearest = 1e30f, farthest = -1e30f;  // sort depths of its solid triangles
        int groundBegin = 0, groundEnd = 0, solidBegin = 0, solidEnd = 0, overlayBegin = 0, overlayEnd = 0;
    };
    void setItems(bool on) { itemsOn_ = on; }
    void beginItem();
    void endItem();
    const std::vector<Item>& items() const { return items_; }
    // Draws the ground and solid layers and keeps everything (a picture of them is being made); flush()
    // or begin() ends the frame.
    void drawOpaque(Renderer& r);
    // Copies triangles of an item of `from` (submitted for the same camera) into this frame: its solid ones
    // (sorted with the rest), its translucent ones, or both.
    void appendItem(const Render3D& from, int item, bool solid, bool translucent);

    // Screen position (top-left origin, pixels) and depth of a world point under the current camera.
    glm::vec3 project(const glm::vec3& p) const;
    int trianglesDrawn() const { return lastTriangles_; }

  private:
    struct Mesh {
        std::vector<glm::vec3> v;
        std::vector<int> tri;  // counter-clockwise seen from outside
    };
    struct Key {
        float depth;
        int first;  // index of its first vertex
    };
    struct Flat {
        glm::vec3 centre;
        glm::vec2 size;
        SDL_Texture* texture;
        const std::string* text;
        Color color;
        float depth;
    };
    struct Batch {
        std::vector<SDL_Vertex> verts;
        std::vector<Key> keys;
        std::vector<int> indices;
        bool translucent = false;
        void clear() {
            verts.clear();
            keys.clear();
            translucent = false;
        }
    };

    static Mesh makeBox();
    static Mesh makeCylinder(int sides, bool cone);
    static Mesh makeSphere(int slices, int stacks);

    glm::vec3 toView(const glm::vec3& world) const;
    void shapeTriangles(Shape s, const glm::mat4& model, Color c);
    void addTriangle(Batch& b, const glm::vec3& v0, const glm::vec3& v1, const glm::vec3& v2, Color c,
                     bool twoSided, float depth = -1);
    void drawBatch(Renderer& r, Batch& b);
    void drawFlats(Renderer& r);

    Mesh meshes_[4];
    std::vector<glm::vec3> scratch_;
    Batch& batchFor(Color c);

    Batch ground_, solid_, overlay_;
    Layer layer_ = Layer::Solid;
    std::vector<Flat> flats_;
    std::vector<Key> sorted_;
    bool itemsOn_ = false, inItem_ = false;
    std::vector<Item> items_;
    void openItem();
    void closeItem();
    void track(const Batch& b, const SDL_FPoint* p, float depth);

    // The camera of this frame, as a view basis.
    glm::vec3 eye_{0}, right_{1, 0, 0}, up_{0, 1, 0}, fwd_{0, 0, 1};
    float tanHalf_ = 0.466f, aspect_ = 16.0f / 9.0f, near_ = 0.3f, far_ = 1000.0f;
    float w_ = 1280, h_ = 720;
    glm::vec3 lightView_{0, 1, 0};
    glm::vec3 lightWorld_{0.35f, 0.85f, -0.4f};
    float ambient_ = 0.45f;
    int lastTriangles_ = 0;
};
