/*
 * Keeps textures by name in one shared registry and destroys them when they are replaced or
 * cleared, so callers must not free what they put.
 */
#include "platform/Pictures.h"

#include "platform/Host.h"

Pictures& Pictures::instance() {
    return Host::shared<Pictures>();
}

void Pictures::put(const std::string& name, SDL_Texture* texture) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) {
        // Putting the same texture again must not destroy it, because the entry goes on using it.
        if (it->second && it->second != texture) SDL_DestroyTexture(it->second);
        if (texture)
            it->second = texture;
        else
            pictures_.erase(it);
        return;
    }
    if (texture) pictures_.emplace(name, texture);
}

SDL_Texture* Pictures::get(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

void Pictures::clear() {
    for (auto& [name, t] : pictures_)
        if (t) SDL_DestroyTexture(t);
    pictures_.clear();
}
