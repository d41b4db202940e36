#include "app/Snapshot.h"

#include <cstdio>
#include <fstream>

#include "app/WorldAssembly.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/SaveJson.h"

using ordered_json = nlohmann::ordered_json;

ordered_json Snapshot::make(WorldAssembly& world) {
    ordered_json out;
    out["saveDataPo"] = ordered_json::parse(SaveJson::write(*DataManager::instance->saveDataPo));

    GameController& gc = world.controller();
    ordered_json c;
    c["gameStatus"] = gameStatusName(gc.gameStatus);
    c["floor"] = gc.floor;
    c["m1"] = gc.m1;
    c["m2"] = gc.m2;
    c["m3"] = gc.m3;
    c["pa"] = gc.pa;
    c["pb"] = gc.pb;
    c["pc"] = gc.pc;
    c["pd"] = gc.pd;
    c["isBuilding"] = gc.isBuilding;
    c["isOpenWin"] = gc.isOpenWin;
    c["openStack"] = ordered_json::array();
    ordered_json buttons = ordered_json::array();
    for (const Button* b : gc.floorButtonList) buttons.push_back({{"name", b->name}, {"visible", b->visible}});
    c["floorButtonList"] = buttons;
    out["GameController"] = c;
    return out;
}

bool Snapshot::write(WorldAssembly& world, const std::string& file, std::string& error) {
    const std::string text = make(world).dump(2) + "\n";
    if (file == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    if (!out || !(out << text)) {
        error = "cannot write the state file " + file;
        return false;
    }
    return true;
}
