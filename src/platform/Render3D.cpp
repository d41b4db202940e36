/*
 * Draws a 3D scene with SDL's 2D triangles, sorting by depth on the CPU instead of using a depth
 * buffer. After begin takes the camera, each shape, quad or billboard is moved to view space,
 * culled, lit and projected at once, and its screen triangles go into the ground, solid or overlay
 * batch with a depth key. Textured billboards and texts wait in a separate list. flush draws the
 * batches in that order, then the list, and empties everything; drawOpaque draws only ground and
 * solid and keeps them. Items record which keys a piece produced, so that appendItem can copy them
 * into another instance.
 */
#include "platform/Render3D.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#if __has_include("platform/Font.h")
#include "platform/Font.h"
// Without the font header the program still builds, and drawFlats passes over the texts.
#define SB_HAVE_FONT 1
#endif

namespace {
constexpr float kPi = 3.14159265358979f;
// Letters are rendered at one pixel size and scaled, so a text keeps one cached texture however far it is.
constexpr int kTextPx = 40;
// Pixels by which addTriangle moves each corner of an opaque triangle away from the triangle's
// centre.
constexpr float kGrow = 0.6f;

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Turns every triangle of a convex mesh centred on the origin so it is counter-clockwise from outside.
void orientOutward(std::vector<glm::vec3>& v, std::vector<int>& tri) {
    // The centre of a face lies outward from the origin, so a normal that points against it is
    // inward, and swapping two corners turns it. addTriangle's culling relies on this winding; the
    // makers can therefore list corners in either direction.
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        const glm::vec3 a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, (a + b + c) / 3.0f) < 0) std::swap(tri[i + 1], tri[i + 2]);
    }
}
}  // namespace

Render3D::Render3D() {
    meshes_[static_cast<int>(Shape::Box)] = makeBox();
    meshes_[static_cast<int>(Shape::Cylinder)] = makeCylinder(12, false);
    meshes_[static_cast<int>(Shape::Cone)] = makeCylinder(12, true);
    meshes_[static_cast<int>(Shape::Sphere)] = makeSphere(10, 6);
    solid_.verts.reserve(30000);
    solid_.keys.reserve(10000);
    ground_.verts.reserve(3000);
    ground_.keys.reserve(1000);
    overlay_.verts.reserve(3000);
    overlay_.keys.reserve(1000);
    flats_.reserve(128);
    setLight(lightWorld_, ambient_);
}

// Bits 0, 1 and 2 of a corner's index choose the positive side in x, y and z: corner 5 is (0.5,
// -0.5, 0.5). Each face lists its corners going round, so that it can be split along the diagonal
// from its first to its third corner.
Render3D::Mesh Render3D::makeBox() {
    Mesh m;
    for (int i = 0; i < 8; ++i)
        m.v.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) m.tri.insert(m.tri.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    orientOutward(m.v, m.tri);
    return m;
}

// Spans -0.5 to 0.5 on each axis, so a scale is the full size. Vertices 0 and 1 are the centres of
// the ends; the cone uses 1 as its tip.
Render3D::Mesh Render3D::makeCylinder(int sides, bool cone) {
    Mesh m;
    const int bottomCentre = 0, topCentre = 1;
    m.v.emplace_back(0, -0.5f, 0);
    m.v.emplace_back(0, 0.5f, 0);
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        m.v.emplace_back(0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a));
        if (!cone) m.v.emplace_back(0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a));
    }
    // A cylinder stores bottom and top rim points in pairs, a cone only the bottom ones. With 12
    // sides the last cylinder side has b0 = 2 + 11 * 2 = 24, and j wraps to 0, so b1 = 2 closes
    // the ring.
    const int stride = cone ? 1 : 2;
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        const int b0 = 2 + i * stride, b1 = 2 + j * stride;
        m.tri.insert(m.tri.end(), {bottomCentre, b0, b1});
        if (cone) {
            m.tri.insert(m.tri.end(), {b0, b1, topCentre});
        } else {
            const int t0 = b0 + 1, t1 = b1 + 1;
            m.tri.insert(m.tri.end(), {topCentre, t0, t1, b0, b1, t1, b0, t1, t0});
        }
    }
    orientOutward(m.v, m.tri);
    return m;
}

// The poles are single vertices, with stacks - 1 rings of `slices` points between them. For 10
// slices and 6 stacks that makes 1 + 5 * 10 + 1 = 52 vertices, and the top pole is number 51.
Render3D::Mesh Render3D::makeSphere(int slices, int stacks) {
    Mesh m;
    m.v.emplace_back(0, -0.5f, 0);
    for (int s = 1; s < stacks; ++s) {
        const float phi = kPi * static_cast<float>(s) / static_cast<float>(stacks) - kPi / 2;
        for (int i = 0; i < slices; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(slices);
            m.v.emplace_back(0.5f * std::cos(phi) * std::cos(a), 0.5f * std::sin(phi),
                             0.5f * std::cos(phi) * std::sin(a));
        }
    }
    m.v.emplace_back(0, 0.5f, 0);
    const int top = static_cast<int>(m.v.size()) - 1;
    // Rings count from 1, after the bottom pole at index 0. The modulo joins the last slice to the
    // first: with 10 slices, ring(2, 10) is ring(2, 0), index 11.
    auto ring = [&](int s, int i) { return 1 + (s - 1) * slices + (i % slices); };
    for (int i = 0; i < slices; ++i) {
        m.tri.insert(m.tri.end(), {0, ring(1, i), ring(1, i + 1)});
        m.tri.insert(m.tri.end(), {top, ring(stacks - 1, i), ring(stacks - 1, i + 1)});
        for (int s = 1; s + 1 < stacks; ++s)
            m.tri.insert(m.tri.end(), {ring(s, i), ring(s, i + 1), ring(s + 1, i + 1), ring(s, i),
                                       ring(s + 1, i + 1), ring(s + 1, i)});
    }
    orientOutward(m.v, m.tri);
    return m;
}

// Copies the camera's values, so moving the camera later has no effect until the next begin.
// Whatever was queued and not flushed is dropped.
void Render3D::begin(const Camera& camera) {
    eye_ = camera.position();
    right_ = camera.right();
    up_ = camera.up();
    fwd_ = camera.forward();
    // Half the vertical field of view in radians: 60 degrees gives tan(30 degrees), about 0.577.
    // The horizontal half is this times the aspect.
    tanHalf_ = std::tan(camera.fovDeg * kPi / 360.0f);
    aspect_ = camera.aspect();
    near_ = camera.nearClip;
    far_ = camera.farClip;
    w_ = static_cast<float>(camera.viewportW);
    h_ = static_cast<float>(camera.viewportH);
    ground_.clear();
    solid_.clear();
    overlay_.clear();
    flats_.clear();
    items_.clear();
    inItem_ = false;
    layer_ = Layer::Solid;
    // The light is kept in world space; its view-space form depends on the axes just set and has
    // to be worked out again.
    setLight(lightWorld_, ambient_);
}

// `towardLight` must not be zero, as it is normalised. Triangles are lit as they are added, so a
// change affects only those that follow.
void Render3D::setLight(const glm::vec3& towardLight, float ambient) {
    lightWorld_ = glm::normalize(towardLight);
    ambient_ = ambient;
    lightView_ = {glm::dot(lightWorld_, right_), glm::dot(lightWorld_, up_), glm::dot(lightWorld_, fwd_)};
}

glm::vec3 Render3D::toView(const glm::vec3& world) const {
    const glm::vec3 d = world - eye_;
    return {glm::dot(d, right_), glm::dot(d, up_), glm::dot(d, fwd_)};
}

// Gives screen x and y in pixels and the view depth in z. Only the divisor is kept away from zero;
// the returned depth is the real one, so a caller can tell a point behind the eye, whose x and y
// are mirrored.
glm::vec3 Render3D::project(const glm::vec3& p) const {
    const glm::vec3 v = toView(p);
    const float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
    return {w_ * 0.5f * (1.0f + v.x / (z * tanHalf_ * aspect_)), h_ * 0.5f * (1.0f - v.y / (z * tanHalf_)),
            v.z};
}

// v0..v2 in view space. Shaded flat, culled when facing away (unless two-sided), dropped when any corner is
// in front of the near plane or the whole triangle is off one side of the screen.
void Render3D::addTriangle(Batch& b, const glm::vec3& v0, const glm::vec3& v1, const glm::vec3& v2, Color c,
                           bool twoSided, float depth) {
    // Triangles are not clipped at the near plane, so a large one that reaches past the eye
    // disappears whole; big surfaces need to be given in smaller parts. The far plane drops a
    // triangle only when all three corners lie beyond it.
    if (v0.z < near_ || v1.z < near_ || v2.z < near_) return;
    if (v0.z > far_ && v1.z > far_ && v2.z > far_) return;
    glm::vec3 n = glm::cross(v1 - v0, v2 - v0);
    // The eye is the origin of view space, so v0 is also the direction of sight. A normal that
    // does not point against it belongs to a back face or one seen edge-on.
    const float facing = glm::dot(n, v0);
    if (facing >= 0) {
        if (!twoSided) return;
        n = -n;
    }
    const float len = glm::length(n);
    if (len <= 0) return;
    // Ambient is the floor and the light fills the rest: with ambient 0.4 and a cosine of 0.5 the
    // factor is 0.4 + 0.6 * 0.5 = 0.7.
    const float lit = ambient_ + (1.0f - ambient_) * std::max(0.0f, glm::dot(n, lightView_) / len);
    const float sx = w_ * 0.5f / (tanHalf_ * aspect_), sy = h_ * 0.5f / tanHalf_;
    SDL_FPoint p[3];
    const glm::vec3* vs[3] = {&v0, &v1, &v2};
    for (int i = 0; i < 3; ++i) {
        p[i].x = w_ * 0.5f + vs[i]->x / vs[i]->z * sx;
        p[i].y = h_ * 0.5f - vs[i]->y / vs[i]->z * sy;
    }
    // A corner just past the near plane but far to the side projects to a huge coordinate. Such
    // triangles are dropped; both axes use the width as their measure.
    const float lo = -8 * w_, hi = 8 * w_;
    for (const auto& q : p)
        if (q.x < lo || q.x > hi || q.y < lo || q.y > hi) return;
    if ((p[0].x < 0 && p[1].x < 0 && p[2].x < 0) || (p[0].x > w_ && p[1].x > w_ && p[2].x > w_) ||
        (p[0].y < 0 && p[1].y < 0 && p[2].y < 0) || (p[0].y > h_ && p[1].y > h_ && p[2].y > h_))
        return;
    const SDL_Color col{channel(c.r * lit), channel(c.g * lit), channel(c.b * lit), channel(c.a)};
    // Translucent triangles are not grown: overlapping neighbours would blend twice and show a
    // line along the shared edge.
    if (col.a < 255) {
        b.translucent = true;
    } else {
        // Software rasterising can leave hairline gaps along shared edges: opaque triangles grow by half a
        // pixel so neighbours overlap instead.
        const float cx = (p[0].x + p[1].x + p[2].x) / 3.0f, cy = (p[0].y + p[1].y + p[2].y) / 3.0f;
        for (auto& q : p) {
            const float dx = q.x - cx, dy = q.y - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d > 1e-3f) {
                q.x += dx / d * kGrow;
                q.y += dy / d * kGrow;
            }
        }
    }
    const int first = static_cast<int>(b.verts.size());
    for (const auto& q : p) b.verts.push_back(SDL_Vertex{q, col, SDL_FPoint{0, 0}});
    // A negative depth asks for a key from the corners, half the farthest and half the mean:
    // depths 4, 6 and 8 give 4 + 3 = 7.
    const float key = depth >= 0 ? depth : std::max({v0.z, v1.z, v2.z}) * 0.5f + (v0.z + v1.z + v2.z) / 6.0f;
    b.keys.push_back(Key{key, first});
    if (inItem_) track(b, p, key);
}

// The matrix scales first, then turns, then moves, so `size` is measured along the piece's own
// axes. An odd number of negative sizes would reverse the winding and make culling keep the wrong
// faces.
void Render3D::shape(Shape s, const glm::vec3& centre, const glm::vec3& size, Color c, float yawDeg) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    if (yawDeg != 0) m = glm::rotate(m, yawDeg * kPi / 180.0f, glm::vec3(0, 1, 0));
    shape(s, glm::scale(m, size), c);
}

void Render3D::shape(Shape s, const glm::mat4& model, Color c) {
    // With items on, a shape outside beginItem and endItem becomes an item of its own; inside, it
    // joins the open one.
    const bool own = itemsOn_ && !inItem_;
    if (own) openItem();
    shapeTriangles(s, model, c);
    if (own) closeItem();
}

void Render3D::shapeTriangles(Shape s, const glm::mat4& model, Color c) {
    const Mesh& mesh = meshes_[static_cast<int>(s)];
    // World to view as one affine map, folded into the piece's own.
    const glm::mat4 view(glm::vec4(right_.x, up_.x, fwd_.x, 0), glm::vec4(right_.y, up_.y, fwd_.y, 0),
                         glm::vec4(right_.z, up_.z, fwd_.z, 0),
                         glm::vec4(-glm::dot(right_, eye_), -glm::dot(up_, eye_), -glm::dot(fwd_, eye_), 1));
    const glm::mat4 mv = view * model;
    // Whole piece behind the camera or out of reach: skip it without touching its triangles.
    const glm::vec3 centre(mv[3]);
    // The sum of the scaled axis lengths is a generous bound, since the mesh reaches only 0.5
    // along each axis. A box of 2 by 2 by 2 gets 6, while its corners are about 1.73 from the
    // centre.
    const float reach =
        glm::length(glm::vec3(mv[0])) + glm::length(glm::vec3(mv[1])) + glm::length(glm::vec3(mv[2]));
    if (centre.z + reach < near_) return;
    // A piece sorts as one at its centre: its own faces never overlap (it is convex and faces turned away are
    // dropped), and touching pieces do not interleave their faces.
    const float pieceDepth = std::max(0.0f, centre.z);
    // Each vertex is transformed once and shared by its triangles: 8 for a box rather than 36. The
    // buffer is reused by the next piece.
    scratch_.resize(mesh.v.size());
    for (std::size_t i = 0; i < mesh.v.size(); ++i) scratch_[i] = glm::vec3(mv * glm::vec4(mesh.v[i], 1.0f));
    Batch& b = batchFor(c);
    for (std::size_t i = 0; i + 2 < mesh.tri.size(); i += 3)
        addTriangle(b, scratch_[mesh.tri[i]], scratch_[mesh.tri[i + 1]], scratch_[mesh.tri[i + 2]], c, false,
                    pieceDepth);
}

// The ground and overlay layers take any colour. Only the solid layer looks at alpha and sends
// translucent pieces to the overlay, which is drawn after every solid.
Render3D::Batch& Render3D::batchFor(Color c) {
    switch (layer_) {
        case Layer::Ground:
            return ground_;
        case Layer::Overlay:
            return overlay_;
        case Layer::Solid:
            break;
    }
    return c.a < 1.0f ? overlay_ : solid_;
}

// The corners must go round the outline, since the quad is split along a to c. Either direction
// works because both sides are shown.
void Render3D::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                    Color col) {
    const glm::vec3 va = toView(a), vb = toView(b), vc = toView(c), vd = toView(d);
    Batch& batch = batchFor(col);
    // Kept at 0 or above because addTriangle takes a negative depth as a request to work out its
    // own. Sharing one depth also keeps the two halves together in the sort.
    const float depth = std::max(0.0f, (va.z + vb.z + vc.z + vd.z) * 0.25f);
    const bool own = itemsOn_ && !inItem_;
    if (own) openItem();
    addTriangle(batch, va, vb, vc, col, true, depth);
    addTriangle(batch, va, vc, vd, col, true, depth);
    if (own) closeItem();
}

// The corners are offset in view space at a single depth, so the rectangle stays parallel to the
// screen. It goes to the overlay whatever the layer, and opens no item of its own.
void Render3D::billboard(const glm::vec3& centre, const glm::vec2& size, Color c, float depth) {
    const glm::vec3 v = toView(centre);
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    const glm::vec3 a(v.x - hw, v.y - hh, v.z), b(v.x + hw, v.y - hh, v.z), cc(v.x + hw, v.y + hh, v.z),
        d(v.x - hw, v.y + hh, v.z);
    Batch& batch = overlay_;
    // Faces the camera squarely: light it fully rather than by the sun.
    const float keep = ambient_;
    // At ambient 1 the light's share in addTriangle is zero and the factor is exactly 1. The old
    // value must be put back, or every later shape would lose its shading.
    ambient_ = 1.0f;
    addTriangle(batch, a, b, cc, c, true, depth);
    addTriangle(batch, a, cc, d, c, true, depth);
    ambient_ = keep;
}

// Only the pointer is queued, so the texture must live until flush. The near test also keeps
// drawFlats from dividing by a depth behind the eye.
void Render3D::billboardTexture(const glm::vec3& centre, const glm::vec2& size, SDL_Texture* t, Color tint) {
    if (!t) return;
    const float depth = toView(centre).z;
    if (depth < near_) return;
    flats_.push_back(Flat{centre, size, t, nullptr, tint, depth});
}

void Render3D::text(const glm::vec3& pos, const std::string& text, float height, Color c) {
    if (text.empty()) return;
    const float depth = toView(pos).z;
    if (depth < near_) return;
    // Stores the address of the caller's string, not its letters: the string must stay alive and
    // unchanged until flush. The width is left 0, as it comes from the rendered text.
    flats_.push_back(Flat{pos, glm::vec2(0, height), nullptr, &text, c, depth});
}

void Render3D::drawBatch(Renderer& r, Batch& b) {
    if (b.keys.empty()) return;
    // Sorted apart, so the keys stay in the order given (items point into them).
    sorted_ = b.keys;
    // Far to near, so nearer triangles paint over farther ones; equal depths keep the order they
    // were added in, which std::sort alone does not promise. The ground stays as given, so later
    // ground pieces cover earlier ones.
    if (&b != &ground_)
        std::sort(sorted_.begin(), sorted_.end(), [](const Key& x, const Key& y) {
            return x.depth > y.depth || (x.depth == y.depth && x.first < y.first);
        });
    // A triangle's three vertices are stored in a row, so sorting moves only indices: a key with
    // first = 6 becomes 6, 7, 8.
    b.indices.resize(sorted_.size() * 3);
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        b.indices[i * 3] = sorted_[i].first;
        b.indices[i * 3 + 1] = sorted_[i].first + 1;
        b.indices[i * 3 + 2] = sorted_[i].first + 2;
    }
    SDL_SetRenderDrawBlendMode(r.sdl(), b.translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    r.drawGeometry(b.verts.data(), static_cast<int>(b.verts.size()), b.indices.data(),
                   static_cast<int>(b.indices.size()));
    SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_BLEND);
    lastTriangles_ += static_cast<int>(b.keys.size());
}

void Render3D::drawFlats(Renderer& r) {
    if (flats_.empty()) return;
    std::sort(flats_.begin(), flats_.end(), [](const Flat& x, const Flat& y) { return x.depth > y.depth; });
    // Pixels per world unit at depth 1. With a height of 600 and tanHalf_ 0.5 it is 600, so one
    // unit at depth 10 covers 60 pixels.
    const float pxPerUnit = h_ * 0.5f / tanHalf_;
    for (const Flat& f : flats_) {
        const glm::vec3 s = project(f.centre);
        const float scale = pxPerUnit / f.depth;
        if (f.texture) {
            const float w = f.size.x * scale, h = f.size.y * scale;
            r.drawTexture(f.texture, s.x - w * 0.5f, s.y - h * 0.5f, w, h, f.color);
            continue;
        }
#ifdef SB_HAVE_FONT
        Font& font = Font::instance();
        if (!font.isOpen()) continue;
        int tw = 0, th = 0;
        // Rendered at full alpha; the text's own alpha is applied when drawing, so a fading text
        // asks for the same picture at every step.
        const Color base{f.color.r, f.color.g, f.color.b, 1.0f};
        SDL_Texture* t = font.render(r.sdl(), *f.text, kTextPx, base, true, 0, tw, th);
        if (!t || th <= 0) continue;
        const float h = f.size.y * scale;
        if (h < 3.0f) continue;
        // Scaled by the font size, not by the texture's height: a text meant to be 60 pixels high
        // is drawn at 60 / 40 = 1.5 times its texture.
        const float k = h / static_cast<float>(kTextPx);
        const float w = static_cast<float>(tw) * k, hh = static_cast<float>(th) * k;
        const float x = s.x - w * 0.5f, y = s.y - hh * 0.5f;
        // The shadow's shift is 6% of the height but at least one pixel, so small texts keep a
        // visible edge. It is drawn first to lie beneath the letters.
        const float off = std::max(1.0f, h * 0.06f);
        r.drawTexture(t, x + off, y + off, w, hh, Color{0, 0, 0, f.color.a * 0.8f});
        r.drawTexture(t, x, y, w, hh, Color{1, 1, 1, f.color.a});
#endif
    }
}

// Calls do not nest: a second beginItem is ignored, and the first endItem closes the item.
void Render3D::beginItem() {
    if (itemsOn_ && !inItem_) openItem();
}

void Render3D::endItem() {
    if (inItem_) closeItem();
}

// Ranges are half-open positions in each batch's keys, starting empty at the present end.
void Render3D::openItem() {
    Item it;
    it.groundBegin = it.groundEnd = static_cast<int>(ground_.keys.size());
    it.solidBegin = it.solidEnd = static_cast<int>(solid_.keys.size());
    it.overlayBegin = it.overlayEnd = static_cast<int>(overlay_.keys.size());
    items_.push_back(it);
    inItem_ = true;
}

void Render3D::closeItem() {
    inItem_ = false;
    Item& it = items_.back();
    it.groundEnd = static_cast<int>(ground_.keys.size());
    it.solidEnd = static_cast<int>(solid_.keys.size());
    it.overlayEnd = static_cast<int>(overlay_.keys.size());
    // A piece wholly out of sight leaves nothing to remember.
    if (it.groundBegin == it.groundEnd && it.solidBegin == it.solidEnd && it.overlayBegin == it.overlayEnd)
        items_.pop_back();
}

// Gets the corners after growing, so the box covers what is really painted. Overlay triangles
// count in the item's range but not in its box or depths.
void Render3D::track(const Batch& b, const SDL_FPoint* p, float depth) {
    Item& it = items_.back();
    if (&b == &overlay_) return;
    Box& box = &b == &ground_ ? it.ground : it.solid;
    for (int i = 0; i < 3; ++i) box.add(p[i].x, p[i].y);
    if (&b == &solid_) {
        it.nearest = std::min(it.nearest, depth);
        it.farthest = std::max(it.farthest, depth);
    }
}

// Clears nothing, so the items can still be copied with appendItem, and a later flush draws these
// batches again.
void Render3D::drawOpaque(Renderer& r) {
    lastTriangles_ = 0;
    if (!r.isOpen()) return;
    drawBatch(r, ground_);
    drawBatch(r, solid_);
}

// Copies finished screen triangles with their depths, so both instances must have begun with the
// same camera and viewport. `from` must be another instance, since a vector cannot insert a range
// of itself, and `item` is not checked. Ground triangles and flats are not copied.
void Render3D::appendItem(const Render3D& from, int item, bool solid, bool translucent) {
    const Item& it = from.items_[static_cast<std::size_t>(item)];
    auto copy = [](const Batch& src, Batch& dst, int begin, int end) {
        for (int k = begin; k < end; ++k) {
            const Key& key = src.keys[static_cast<std::size_t>(k)];
            // The vertices land elsewhere in this batch, so the key gets a new start: one with
            // first = 30 copied behind 12 vertices gets first = 12.
            const int first = static_cast<int>(dst.verts.size());
            dst.verts.insert(dst.verts.end(), src.verts.begin() + key.first,
                             src.verts.begin() + key.first + 3);
            dst.keys.push_back(Key{key.depth, first});
        }
    };
    if (solid) copy(from.solid_, solid_, it.solidBegin, it.solidEnd);
    if (translucent && it.overlayBegin < it.overlayEnd) {
        copy(from.overlay_, overlay_, it.overlayBegin, it.overlayEnd);
        // The flag covers the whole batch, so one translucent source makes this overlay blend;
        // without it the copied triangles would be drawn opaque.
        overlay_.translucent = overlay_.translucent || from.overlay_.translucent;
    }
}

void Render3D::flush(Renderer& r) {
    lastTriangles_ = 0;
    if (r.isOpen()) {
        drawBatch(r, ground_);
        drawBatch(r, solid_);
        drawBatch(r, overlay_);
        drawFlats(r);
    }
    // Emptied even when the renderer is closed, so skipped frames do not pile up and no text or
    // texture pointer outlives the call.
    ground_.clear();
    solid_.clear();
    overlay_.clear();
    flats_.clear();
    items_.clear();
    inItem_ = false;
}
