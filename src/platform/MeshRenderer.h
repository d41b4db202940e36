#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Material.h"

// A drawable model on an object: which model of the world data it shows and with which material.
// Skinned meshes are the ones whose material a hero's appearance variant replaces.
class MeshRenderer : public ComponentBase<MeshRenderer> {
  public:
    std::string model;
    bool skinned = false;
    std::shared_ptr<const Material> material;
};
