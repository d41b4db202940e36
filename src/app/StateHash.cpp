/*
 * Folds the save record's JSON, then the status, action type, floor and position of each hero in
 * the boat's two lists, into one 64-bit FNV-1a value printed in hexadecimal.
 */
#include "app/StateHash.h"

#include <cstdio>
#include <cstring>

#include "core/Boat.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/SaveJson.h"
#include "crew/Hero.h"
#include "platform/GameObject.h"

namespace {
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    // Each byte is mixed in before the multiply, so the result depends on order: the same data fed
    // in another sequence gives another hash.
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void value(T v) {
        bytes(&v, sizeof v);
    }
};
}  // namespace

std::string StateHash::now() {
    const DataManager* dm = DataManager::instance;
    if (!dm || !dm->saveDataPo) return "none";
    Fnv f;
    const std::string record = SaveJson::write(*dm->saveDataPo);
    f.bytes(record.data(), record.size());
    if (const GameController* gc = GameController::instance; gc && gc->boat) {
        for (const auto* list : {&gc->boat->HeroList, &gc->boat->EnemyList})
            for (const Hero* h : *list) {
                f.value(static_cast<int32_t>(h->heroStatus));
                // An idle hero still feeds four bytes, here -1, so the fields after it keep their
                // place in the stream.
                f.value(h->curAction ? static_cast<int32_t>(h->curAction->type) : -1);
                f.value(h->floor);
                const glm::vec3 p = h->gameObject().position();
                f.value(p.x);
                f.value(p.y);
                f.value(p.z);
            }
    }
    // Sixteen digits and the terminating zero; %016llx pads small values with leading zeros.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(f.h));
    return out;
}
