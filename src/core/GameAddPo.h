#pragma once

// Kept for the record's shape; nothing adds one.
struct GameAddPo {
    template <class Self, class V>
    static void visitFields(Self&, V&&) {}
};
