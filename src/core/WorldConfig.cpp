#include "core/WorldConfig.h"

#include <nlohmann/json.hpp>

#include "platform/Assets.h"

namespace {
using json = nlohmann::json;

bool readVec3(const json& j, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!j[static_cast<std::size_t>(i)].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

bool readBox(const json& j, glm::vec3& a, glm::vec3& b) {
    return j.is_array() && j.size() == 2 && readVec3(j[0], a) && readVec3(j[1], b);
}
}  // namespace

bool WorldConfig::load(std::string& error) {
    const auto text = Assets::readText(kShipFile);
    if (!text) {
        error = Assets::path(kShipFile) + ": cannot be read";
        return false;
    }
    return loadFromText(*text, Assets::path(kShipFile), error);
}

bool WorldConfig::loadFromText(const std::string& text, const std::string& file, std::string& error) {
    floors.clear();
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    if (!doc.contains("floors") || !doc["floors"].is_array()) {
        error = file + ": floors: expected a list of floors";
        return false;
    }
    const json& list = doc["floors"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = file + ": floors[" + std::to_string(i) + "]";
        const json& f = list[i];
        if (!f.is_object()) {
            error = where + ": expected an object";
            return false;
        }
        FloorConfig fc;
        fc.name = f.value("name", "floor" + std::to_string(i));
        if (!f.contains("position") || !readVec3(f["position"], fc.position)) {
            error = where + ".position: expected [x, y, z]";
            return false;
        }
        if (!f.contains("buildBox") || !readBox(f["buildBox"], fc.buildBoxPos1, fc.buildBoxPos2)) {
            error = where + ".buildBox: expected two points [[x, y, z], [x, y, z]]";
            return false;
        }
        if (!f.contains("cameraBox") || !readBox(f["cameraBox"], fc.cameraBoxPos1, fc.cameraBoxPos2)) {
            error = where + ".cameraBox: expected two points [[x, y, z], [x, y, z]]";
            return false;
        }
        // A floor may come without an exit (the floor itself then says so when it is made).
        fc.hasExit = f.contains("exit");
        if (fc.hasExit && !readVec3(f["exit"], fc.exit)) {
            error = where + ".exit: expected [x, y, z]";
            return false;
        }
        floors.push_back(fc);
    }
    if (static_cast<int>(floors.size()) < kMinFloors) {
        error = file + ": floors: the ship needs " + std::to_string(kMinFloors) + " floors, found " +
                std::to_string(floors.size());
        return false;
    }
    return true;
}
