#pragma once
#include <string>
#include <string_view>

#include "core/SaveDataPo.h"

// The save record's text form: compact JSON, keys in field order, every list written (as [] when empty),
// floats in the shortest form that reads back to the same 32-bit value. Reading keeps the constructor
// value of a missing key and ignores unknown keys; anything of the wrong shape or type fails as a whole.
class SaveJson {
  public:
    static std::string write(const SaveDataPo& record);
    static void writeTo(const SaveDataPo& record, std::string& out);
    // Fills `record` (which should be freshly constructed) from `text`. On failure returns false with a
    // one-line reason in `error`; `record` is then unspecified.
    static bool read(std::string_view text, SaveDataPo& record, std::string* error = nullptr);
    // True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
    static bool isValidUtf8(std::string_view text);
};
