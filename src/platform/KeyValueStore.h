#pragma once
#include <cstdint>
#include <string>

// Persistent settings and the save text: keys to texts or 32-bit integers.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual bool hasKey(const std::string& key) const = 0;
    // The text under `key`; `fallback` when absent. An integer value reads as its decimal text.
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // The integer under `key`; `fallback` when absent or not an integer.
    virtual int32_t getInt(const std::string& key, int32_t fallback = 0) const = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
};
