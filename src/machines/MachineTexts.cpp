/*
 * Composes the display lines for a machine: what a cycle yields, how long it takes and what the
 * next level costs. Amounts come from the formulas, wording comes from GameTexts by key, and the
 * zh flag picks the language. attr puts the work time in front of the line from gain, while need
 * joins one piece per resource that is actually charged.
 */
#include "machines/MachineTexts.h"

#include <charconv>
#include <cstdint>

#include "core/Counter.h"
#include "core/GameTexts.h"
#include "core/MachineType.h"
#include "core/MyI18N.h"
#include "machines/Machine.h"
#include "machines/MachineFormulas.h"
#include "machines/MachineUtils.h"

namespace {
// The values go in by position, so their order must match the places in the text behind the key.
std::string fill(bool zh, const char* key, std::initializer_list<int32_t> values) {
    std::vector<std::string> args;
    for (int32_t v : values) args.push_back(std::to_string(v));
    return GameTexts::format(key, zh, args);
}

// A whole-number figure of a line (a threshold level, a percentage), made in 64 bits and held to the
// 32-bit range as the pay-out's own terms are.
int32_t figure(int64_t v) {
    return Counter::saturate(v);
}
}  // namespace

std::string MachineTexts::shortFloat(float v) {
    char buf[48];
    // Seven significant digits hide single-precision noise: 5.2f prints as "5.2" and 6.0f as "6".
    // The longest such text is far shorter than the buffer.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return std::string(buf, res.ptr);
}

std::string MachineTexts::gain(int32_t type, int32_t level, bool zh) {
    // The amounts are the pay-out's own (MachineFormulas), so the line and the wallet always agree.
    const int64_t L = level;
    switch (static_cast<MachineType>(type)) {
        case MachineType::m1_水晶: {
            // At level 25 a is 2, so the line gets 240 gold, 1 diamond, next step at level 50 and
            // 20 percent. The step and percentage are worked out again here, so a change to them
            // in MachineFormulas must be repeated in this switch.
            const int64_t a = L / 25 + 1;
            return fill(zh, "machine_gain_1",
                        {MachineFormulas::crystalGold(level), MachineFormulas::crystalDiamond(level), figure(25 * a),
                         figure(10 * a)});
        }
        case MachineType::m2_铁炉: {
            const int64_t c = 5 * (L / 25) + 5;
            return fill(zh, "machine_gain_2",
                        {MachineFormulas::ironAmount(level), figure(25 * (L / 25) + 25), figure(c)});
        }
        case MachineType::m3_床:
            return GameTexts::get("machine_gain_3", zh);
        case MachineType::m4_练功房: {
            // At level 30 the values are 4, 50 and 40.
            const int64_t c = 20 * (L / 25) + 20;
            return fill(zh, "machine_gain_4",
                        {MachineFormulas::strongAmount(level), figure(25 * (L / 25) + 25), figure(c)});
        }
        case MachineType::m5_图书馆: {
            // The training room's line, naming knowledge.
            const int64_t c = 8 * (L / 25) + 8;
            return fill(zh, "machine_gain_5",
                        {MachineFormulas::knowledgeAmount(level), figure(25 * (L / 25) + 25), figure(c)});
        }
        case MachineType::m7_太空网:
            // Fixed figures, since the level plays no part in what this kind catches.
            return fill(zh, "machine_gain_7", {60, 40, 1, 2, 2});
        case MachineType::m8_法阵: {
            const BonusStep s = MachineFormulas::calcFZ(level);
            // The share is passed three times because the machine adds the same share to three
            // totals.
            return fill(zh, "machine_gain_8", {s.i, s.i, s.i, s.up1, s.in1});
        }
        case MachineType::m9_供奉台: {
            const BonusStep s = MachineFormulas::calcGFT(level);
            return fill(zh, "machine_gain_9", {s.i, s.i, s.i, s.up1, s.in1});
        }
        // m6 ends here as well as unknown kinds, so its line carries no yield.
        default:
            return "";
    }
}

std::string MachineTexts::attr(const Machine& m, bool zh) {
    const float t = MachineUtils::calcSecond(m);
    const std::string yield = gain(static_cast<int32_t>(m.machineType), m.level(), zh);
    // A time of 0 marks a kind without a work cycle, so no time is shown.
    if (t == 0) return yield;
    return GameTexts::format("machine_work_time", zh, {shortFloat(t)}) + yield;
}

std::string MachineTexts::need(const Machine& m, bool zh) {
    int32_t gold = 0, diamond = 0, iron = 0;
    MachineUtils::upNeed(m, gold, diamond, iron);
    std::string text;
    if (gold > 0) text += fill(zh, "machine_need_gold", {gold});
    if (diamond > 0) text += fill(zh, "machine_need_diamond", {diamond});
    if (iron > 0) text += fill(zh, "machine_need_iron", {iron});
    // When nothing is charged the text is empty, and there is no comma to remove and no ending to
    // add.
    if (text.size() > 1) {
        // Each resource text must therefore end in a one-byte comma in both languages; a wider
        // character would be cut in the middle.
        text.pop_back();  // the final comma, one byte
        text += GameTexts::get("machine_need_end", zh);
    }
    return GameTexts::get("machine_need", zh) + text;
}
