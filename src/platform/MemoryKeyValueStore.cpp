/*
 * Keeps every value in one map, as a text, an integer or a maker not yet called. Whichever getter
 * first reads a maker's key runs it and puts the text in its place, so later reads find a plain
 * text. Only the text writes consult the failure set by failWrites().
 */
#include "platform/MemoryKeyValueStore.h"

#include <charconv>

namespace {
// Whole text must be an optional minus sign and digits, within the 32-bit range.
bool parseDecimal(const std::string& text, int32_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last) return false;
    const auto [end, ec] = std::from_chars(first, last, out);
    // "12x" stops at the x, so `end` falls short of `last`; "2147483648" gives a range error. Both
    // fail, though the first has already put 12 in `out`.
    return ec == std::errc() && end == last;
}
}  // namespace

bool MemoryKeyValueStore::hasKey(const std::string& key) const {
    return values_.find(key) != values_.end();
}

void MemoryKeyValueStore::make(std::variant<std::string, int32_t, Later>& value) const {
    if (auto* later = std::get_if<Later>(&value)) {
        std::string text = (*later)();
        // This destroys the maker `later` points at, so its text is finished first.
        value = std::move(text);
    }
}

std::string MemoryKeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    make(it->second);
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::to_string(std::get<int32_t>(it->second));
}

bool MemoryKeyValueStore::setString(const std::string& key, const std::string& value) {
    // A refused write leaves the key's earlier value in place.
    if (failing_ != WriteFailure::None) {
        noteWrite(failing_, std::string("write of \"") + key + "\" failed: " + describe(failing_));
        return false;
    }
    values_[key] = value;
    noteWrite(WriteFailure::None);
    return true;
}

bool MemoryKeyValueStore::setStringMadeLater(const std::string& key, std::function<std::string()> make) {
    if (failing_ != WriteFailure::None) {
        noteWrite(failing_, std::string("write of \"") + key + "\" failed: " + describe(failing_));
        return false;
    }
    // The maker runs at the first read, so whatever it refers to must live until then.
    values_[key] = Later(std::move(make));
    noteWrite(WriteFailure::None);
    return true;
}

int32_t MemoryKeyValueStore::getInt(const std::string& key, int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* number = std::get_if<int32_t>(&it->second)) return *number;
    // Integers have returned above, so a text is certain from here and std::get cannot throw.
    make(it->second);
    int32_t parsed = 0;
    return parseDecimal(std::get<std::string>(it->second), parsed) ? parsed : fallback;
}

void MemoryKeyValueStore::setInt(const std::string& key, int32_t value) {
    values_[key] = value;
}

void MemoryKeyValueStore::deleteKey(const std::string& key) {
    values_.erase(key);
}

void MemoryKeyValueStore::deleteAll() {
    values_.clear();
}
