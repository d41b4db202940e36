#pragma once
#include <cstdint>

// One crew member, as kept in the save record. ba..pd are the permanent additions items gave.
struct HeroPo {
    int32_t prefabIdx = 0;       // crew template
    int32_t defIdx = 0;          // stat definition
    int32_t materialDefIdx = 0;  // appearance variant
    int32_t exp = 0;             // total experience
    int32_t curBa = 0;           // current life
    int32_t curBb = 0;           // current stamina
    int32_t ba = 0, bb = 0, bc = 0, bd = 0, pa = 0, pb = 0, pc = 0, pd = 0;

    template <class Self, class V>
    static void visitFields(Self& s, V&& v) {
        v("prefabIdx", s.prefabIdx);
        v("defIdx", s.defIdx);
        v("materialDefIdx", s.materialDefIdx);
        v("exp", s.exp);
        v("curBa", s.curBa);
        v("curBb", s.curBb);
        v("ba", s.ba);
        v("bb", s.bb);
        v("bc", s.bc);
        v("bd", s.bd);
        v("pa", s.pa);
        v("pb", s.pb);
        v("pc", s.pc);
        v("pd", s.pd);
    }
};
