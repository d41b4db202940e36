/*
 * Evaluates eight stat curves at a given level, each from its own a, b and p values. The accessors
 * only pick their triple and hand it to curve, which holds the arithmetic, so a change there
 * shifts all eight stats. Nothing is clamped or cached.
 */
#include "core/HeroDef.h"

// The parameters are all floats and matched by position, so two swapped arguments still compile.
HeroDef::HeroDef(float ba_a, float ba_b, float ba_p, float bb_a, float bb_b, float bb_p, float bc_a,
                 float bc_b, float bc_p, float bd_a, float bd_b, float bd_p, float pa_a, float pa_b,
                 float pa_p, float pb_a, float pb_b, float pb_p, float pc_a, float pc_b, float pc_p,
                 float pd_a, float pd_b, float pd_p)
    : ba_a(ba_a),
      ba_b(ba_b),
      ba_p(ba_p),
      bb_a(bb_a),
      bb_b(bb_b),
      bb_p(bb_p),
      bc_a(bc_a),
      bc_b(bc_b),
      bc_p(bc_p),
      bd_a(bd_a),
      bd_b(bd_b),
      bd_p(bd_p),
      pa_a(pa_a),
      pa_b(pa_b),
      pa_p(pa_p),
      pb_a(pb_a),
      pb_b(pb_b),
      pb_p(pb_p),
      pc_a(pc_a),
      pc_b(pc_b),
      pc_p(pc_p),
      pd_a(pd_a),
      pd_b(pd_b),
      pd_p(pd_p) {}

float HeroDef::curve(float a, float b, float p, int level) {
    // Each step is its own single-precision operation so the sum rounds exactly as the figures shown
    // to the player were worked out: base, then the per-level gain, then the per-25-levels gain.
    const float perLevel = a * static_cast<float>(level);
    // Integer division makes this a staircase: levels 0 to 24 add nothing, 25 to 49 add p once.
    // With a = 2, b = 10 and p = 5, level 60 gives 10 + 120 + 10 = 140.
    const float perStep = p * static_cast<float>(level / 25);
    float v = b;
    v = v + perLevel;
    v = v + perStep;
    return v;
}

float HeroDef::ba(int x) const {
    return curve(ba_a, ba_b, ba_p, x);
}
float HeroDef::bb(int x) const {
    return curve(bb_a, bb_b, bb_p, x);
}
float HeroDef::bc(int x) const {
    return curve(bc_a, bc_b, bc_p, x);
}
float HeroDef::bd(int x) const {
    return curve(bd_a, bd_b, bd_p, x);
}
float HeroDef::pa(int x) const {
    return curve(pa_a, pa_b, pa_p, x);
}
float HeroDef::pb(int x) const {
    return curve(pb_a, pb_b, pb_p, x);
}
float HeroDef::pc(int x) const {
    return curve(pc_a, pc_b, pc_p, x);
}
float HeroDef::pd(int x) const {
    return curve(pd_a, pd_b, pd_p, x);
}
