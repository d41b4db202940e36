#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "core/WorldConfig.h"

class Renderer;

// Renders the pictures the interface shows at start: every machine, crew and raider template from its model
// (registered in Pictures under the template's png name, "machine_0", "hero_3", "enemy_1") and one icon per
// item kind ("item_<n>", a quality-coloured tile with a shape of its own).
class PictureMaker {
  public:
    static constexpr int kSize = 128;
    // Number of pictures made; failures are logged one line each and skipped.
    static int makeAll(Renderer& r, const WorldConfig& config);
    // One model on a transparent square of `size` pixels; null on failure. The caller owns the texture.
    static SDL_Texture* renderModel(Renderer& r, const std::vector<PrimitiveConfig>& model, Color body,
                                    Color accent, int size = kSize);
    static SDL_Texture* renderItem(Renderer& r, int itemType, int itemQuality, int size = kSize);
};
