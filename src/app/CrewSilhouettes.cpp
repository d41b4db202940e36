#include "app/CrewSilhouettes.h"

namespace {
// A piece in the template's own units: models face -z, so +z is the back and x the sides.
PrimitiveConfig piece(PrimitiveShape shape, glm::vec3 pos, glm::vec3 size, Color color,
                      PrimitivePaint paint = PrimitivePaint::Fixed) {
    PrimitiveConfig p;
    p.shape = shape;
    p.pos = pos;
    p.size = size;
    p.color = color;
    p.paint = paint;
    return p;
}
PrimitiveConfig box(glm::vec3 pos, glm::vec3 size, Color color) {
    return piece(PrimitiveShape::Box, pos, size, color);
}
// A pair of pieces, the second the first's mirror across the figure's middle.
void pair(std::vector<PrimitiveConfig>& out, const PrimitiveConfig& p) {
    out.push_back(p);
    PrimitiveConfig m = p;
    m.pos.x = -m.pos.x;
    out.push_back(m);
}

const Color kSkin{0.95f, 0.79f, 0.63f, 1};
const Color kWood{0.48f, 0.31f, 0.19f, 1};
const Color kLeather{0.32f, 0.2f, 0.1f, 1};
const Color kSteel{0.62f, 0.66f, 0.7f, 1};
const Color kDark{0.12f, 0.12f, 0.15f, 1};
}  // namespace

CrewSilhouettes::CrewSilhouettes(const std::vector<HeroTemplateConfig>& crew) {
    for (const HeroTemplateConfig& h : crew) {
        std::vector<PrimitiveConfig> extra = pieces(h.name);
        if (extra.empty()) continue;
        std::vector<PrimitiveConfig> model = h.model;
        model.insert(model.end(), extra.begin(), extra.end());
        dressed_.emplace(h.name, std::move(model));
    }
}

const std::vector<PrimitiveConfig>& CrewSilhouettes::model(const HeroTemplateConfig& crew) const {
    auto it = dressed_.find(crew.name);
    return it == dressed_.end() ? crew.model : it->second;
}

std::vector<PrimitiveConfig> CrewSilhouettes::pieces(const std::string& name) {
    std::vector<PrimitiveConfig> out;
    if (name == "Abai") {
        // The traveller: a tall pack with a bedroll on top and an aerial.
        out.push_back(box({0, 1.1f, 0.3f}, {0.52f, 0.7f, 0.3f}, {0.36f, 0.42f, 0.24f, 1}));
        out.push_back(box({0, 1.52f, 0.32f}, {0.62f, 0.18f, 0.2f}, {0.7f, 0.5f, 0.3f, 1}));
        out.push_back(box({0.2f, 1.85f, 0.38f}, {0.04f, 0.55f, 0.04f}, kDark));
    } else if (name == "Little Red Riding Hood") {
        // A cape down the back from the hood, and the basket's handle.
        out.push_back(box({0, 1.0f, 0.3f}, {0.62f, 0.95f, 0.08f}, {0.72f, 0.1f, 0.12f, 1}));
        out.push_back(box({0.42f, 0.95f, -0.1f}, {0.05f, 0.26f, 0.05f}, kWood));
    } else if (name == "Baimei") {
        // The sage: a staff taller than he is with a golden knob, and a long beard.
        out.push_back(box({0.5f, 1.0f, -0.05f}, {0.07f, 2.0f, 0.07f}, kWood));
        out.push_back(piece(PrimitiveShape::Sphere, {0.5f, 2.05f, -0.05f}, {0.2f, 0.2f, 0.2f}, {0.95f, 0.8f, 0.3f, 1}));
        out.push_back(box({0, 1.02f, -0.22f}, {0.18f, 0.32f, 0.08f}, {0.96f, 0.96f, 0.96f, 1}));
    } else if (name == "dancer") {
        // Arms raised over the head, hands joined: a hoop above the tutu.
        pair(out, box({0.26f, 1.62f, 0}, {0.08f, 0.5f, 0.08f}, kSkin));
        out.push_back(box({0, 1.9f, 0}, {0.6f, 0.08f, 0.08f}, kSkin));
    } else if (name == "lady") {
        // A parasol held at her side.
        out.push_back(box({0.45f, 1.35f, 0}, {0.04f, 1.0f, 0.04f}, kWood));
        out.push_back(piece(PrimitiveShape::Cylinder, {0.45f, 1.85f, 0}, {0.95f, 0.1f, 0.95f}, {0.95f, 0.62f, 0.76f, 1}));
        out.push_back(piece(PrimitiveShape::Cone, {0.45f, 1.95f, 0}, {0.35f, 0.14f, 0.35f}, {0.95f, 0.62f, 0.76f, 1}));
    } else if (name == "cowboy") {
        // Broad in a poncho, boots and a holster on the hip.
        out.push_back(box({0, 1.3f, 0}, {0.9f, 0.14f, 0.44f}, {0.75f, 0.45f, 0.2f, 1}));
        out.push_back(box({0, 0.08f, -0.04f}, {0.58f, 0.16f, 0.42f}, kLeather));
        out.push_back(box({0.36f, 0.72f, 0}, {0.12f, 0.32f, 0.18f}, kLeather));
    } else if (name == "ninja") {
        // The sword's hilt and guard over the shoulder, and a second tail of the headband.
        out.push_back(box({0.15f, 1.85f, 0.2f}, {0.07f, 0.34f, 0.07f}, kDark));
        out.push_back(box({0.15f, 1.68f, 0.2f}, {0.2f, 0.04f, 0.2f}, {0.8f, 0.7f, 0.3f, 1}));
        out.push_back(piece(PrimitiveShape::Box, {-0.05f, 1.66f, 0.42f}, {0.1f, 0.06f, 0.42f}, {}, PrimitivePaint::Accent));
    } else if (name == "uncle") {
        // A flat cap with its peak forward and a toolbox in hand.
        out.push_back(box({0, 1.9f, -0.06f}, {0.52f, 0.1f, 0.6f}, {0.36f, 0.33f, 0.27f, 1}));
        out.push_back(box({0.52f, 0.42f, 0}, {0.24f, 0.24f, 0.46f}, {0.2f, 0.45f, 0.75f, 1}));
        out.push_back(box({0.52f, 0.6f, 0}, {0.05f, 0.1f, 0.24f}, kSteel));
    } else if (name == "dragon") {
        // Wings spread from the shoulders, spikes down the back and a tail that ends in a point.
        pair(out, piece(PrimitiveShape::Box, {0.62f, 1.15f, 0.25f}, {0.5f, 0.55f, 0.06f}, {}, PrimitivePaint::Accent));
        pair(out, piece(PrimitiveShape::Box, {0.85f, 1.5f, 0.28f}, {0.28f, 0.34f, 0.06f}, {}, PrimitivePaint::Accent));
        out.push_back(piece(PrimitiveShape::Cone, {0, 1.05f, 0.5f}, {0.16f, 0.26f, 0.16f}, {0.94f, 0.88f, 0.69f, 1}));
        out.push_back(piece(PrimitiveShape::Cone, {0, 0.3f, 0.98f}, {0.22f, 0.32f, 0.22f}, {}, PrimitivePaint::Accent));
    } else if (name == "penguin") {
        // Flippers held out and a yellow crest.
        pair(out, piece(PrimitiveShape::Box, {0.46f, 0.72f, 0}, {0.1f, 0.55f, 0.26f}, {}, PrimitivePaint::Body));
        out.push_back(box({0, 1.64f, 0.02f}, {0.07f, 0.2f, 0.22f}, {0.96f, 0.78f, 0.12f, 1}));
        pair(out, box({0.12f, 1.52f, 0.0f}, {0.16f, 0.05f, 0.2f}, {0.96f, 0.78f, 0.12f, 1}));
    }
    return out;
}
