#pragma once

// One stat definition: eight curves of three floats each (a = gain per level, b = base, p = gain per 25
// levels). A curve's value at level L is b + a*L + p*(L div 25), summed in single precision in that order.
struct HeroDef {
    float ba_a = 0, ba_b = 0, ba_p = 0;  // life
    float bb_a = 0, bb_b = 0, bb_p = 0;  // stamina
    float bc_a = 0, bc_b = 0, bc_p = 0;  // attack
    float bd_a = 0, bd_b = 0, bd_p = 0;  // defence
    float pa_a = 0, pa_b = 0, pa_p = 0;  // diligence
    float pb_a = 0, pb_b = 0, pb_p = 0;  // strength
    float pc_a = 0, pc_b = 0, pc_p = 0;  // knowledge
    float pd_a = 0, pd_b = 0, pd_p = 0;  // luck

    HeroDef() = default;
    // The 24 values in field order.
    HeroDef(float ba_a, float ba_b, float ba_p, float bb_a, float bb_b, float bb_p, float bc_a, float bc_b,
            float bc_p, float bd_a, float bd_b, float bd_p, float pa_a, float pa_b, float pa_p, float pb_a,
            float pb_b, float pb_p, float pc_a, float pc_b, float pc_p, float pd_a, float pd_b, float pd_p);

    float ba(int x) const;
    float bb(int x) const;
    float bc(int x) const;
    float bd(int x) const;
    float pa(int x) const;
    float pb(int x) const;
    float pc(int x) const;
    float pd(int x) const;

    // b + a*L + p*(L div 25), one rounding per step.
    static float curve(float a, float b, float p, int level);
};
