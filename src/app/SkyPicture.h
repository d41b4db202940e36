#pragma once

class Renderer;

// The painted sky behind the ship, the deepest layer of the backdrop: a deep-space gradient with soft
// nebulae and a scatter of faint stars, made once per output size and stored as the picture `name`.
class SkyPicture {
  public:
    static bool make(Renderer& r, const char* name);
};
