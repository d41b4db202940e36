#pragma once
#include <map>
#include <string>

#include "platform/Color.h"

// A named set of colours and float properties; the renderer reads them, the game sets them.
struct Material {
    std::string name;
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;

    void setFloat(const std::string& key, float v) { floats[key] = v; }
    float getFloat(const std::string& key) const {
        auto it = floats.find(key);
        return it == floats.end() ? 0.0f : it->second;
    }
};
