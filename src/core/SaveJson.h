#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveDataPo.h"

// The save record's text form: compact JSON, keys in field order, every list written (as [] when empty),
// floats in the shortest form that reads back to the same 32-bit value. Reading keeps the constructor
// value of a missing key and ignores unknown keys; anything of the wrong shape or type fails as a whole.
class SaveJson {
  public:
    // The text of the record's long lists (machines, crew, inventory) as last written, with the values
    // it was written from. A save writes a list again only when one of its entries changed since (the
    // values are compared byte for byte, far cheaper than writing them); otherwise it copies the text.
    // The output is the same as without the cache, always.
    class Cache {
      public:
        struct Part {
            bool valid = false;
            std::vector<unsigned char> values, scratch;
            std::string text;
        };
        Part machines, crew, bag;
        // Lists written again / copied from the cache, since the cache was made (for tests).
        int written = 0, reused = 0;
    };

    static std::string write(const SaveDataPo& record);
    static void writeTo(const SaveDataPo& record, std::string& out);
    // As writeTo, taking the unchanged lists' text from `cache` and leaving the new text there.
    static void writeTo(const SaveDataPo& record, std::string& out, Cache& cache);
    // Fills `record` (which should be freshly constructed) from `text`. On failure returns false with a
    // one-line reason in `error`; `record` is then unspecified.
    static bool read(std::string_view text, SaveDataPo& record, std::string* error = nullptr);
    // True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
    static bool isValidUtf8(std::string_view text);
};
