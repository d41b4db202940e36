#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AchiDataPo.h"
#include "core/AchiPo.h"
#include "core/BagItemPo.h"
#include "core/BuildPanelPo.h"
#include "core/BuildPo.h"
#include "core/GameAddPo.h"
#include "core/HeroPo.h"

// The whole game state that survives a restart. Field order is the key order of the stored JSON.
// Machines and crew members keep pointers to their own BuildPo and HeroPo, which are the very entries of
// these lists, so the lists hold shared pointers and an entry never moves when the list grows.
struct SaveDataPo {
    std::string playerName;
    std::string playerId;
    int32_t isFirst = 0;
    std::string sign_lastTime;
    int32_t sign_times = 0;
    int32_t save_lastTime = 0;
    std::string deviceUniqueIdentifier;
    int32_t isVip = 1;
    int32_t money = 1000;
    int32_t diamond = 0;
    int32_t iron = 0;
    int32_t boatMaxFloor = 2;
    std::vector<std::shared_ptr<BuildPo>> buildPoList;
    std::vector<BuildPanelPo> buildPanelPoList;
    std::vector<std::shared_ptr<HeroPo>> heroPoList;
    std::vector<GameAddPo> gameAddPoList;
    std::vector<BagItemPo> bagItemPoList;
    ::AchiDataPo AchiDataPo;
    std::vector<AchiPo> AchiPoList;

    template <class Self, class V>
    static void visitFields(Self& s, V&& v) {
        v("playerName", s.playerName);
        v("playerId", s.playerId);
        v("isFirst", s.isFirst);
        v("sign_lastTime", s.sign_lastTime);
        v("sign_times", s.sign_times);
        v("save_lastTime", s.save_lastTime);
        v("deviceUniqueIdentifier", s.deviceUniqueIdentifier);
        v("isVip", s.isVip);
        v("money", s.money);
        v("diamond", s.diamond);
        v("iron", s.iron);
        v("boatMaxFloor", s.boatMaxFloor);
        v("buildPoList", s.buildPoList);
        v("buildPanelPoList", s.buildPanelPoList);
        v("heroPoList", s.heroPoList);
        v("gameAddPoList", s.gameAddPoList);
        v("bagItemPoList", s.bagItemPoList);
        v("AchiDataPo", s.AchiDataPo);
        v("AchiPoList", s.AchiPoList);
    }
};
