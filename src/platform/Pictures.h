#pragma once
#include <SDL.h>

#include <map>
#include <string>

// Named pictures: machines, crew and items rendered at start ("machine_0", "hero_3", "item_5"), drawn by the
// interface for an image's sprite. The registry owns its textures: put replaces (and frees) an older one
// of the same name, clear frees all. They belong to the open renderer, which clears them when it closes.
class Pictures {
  public:
    static Pictures& instance();
    void put(const std::string& name, SDL_Texture* texture);
    // Null when there is no picture of that name.
    SDL_Texture* get(const std::string& name) const;
    bool has(const std::string& name) const { return get(name) != nullptr; }
    int count() const { return static_cast<int>(pictures_.size()); }
    void clear();

  private:
    std::map<std::string, SDL_Texture*, std::less<>> pictures_;
};
