#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/KeyValueStore.h"

// A store that lives only as long as the object: for tests and throw-away runs. Texts and integers are
// distinct kinds of value, as in the on-disk store: a text reads as an integer only when it is exactly
// a decimal integer in range, and an integer reads as its decimal text.
class MemoryKeyValueStore : public KeyValueStore {
  public:
    bool hasKey(const std::string& key) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    bool setString(const std::string& key, const std::string& value) override;
    // Keeps `make` until the text is read (hasKey does not make it).
    bool setStringMadeLater(const std::string& key, std::function<std::string()> make) override;
    bool textsMadeOnRead() const override { return true; }
    int32_t getInt(const std::string& key, int32_t fallback = 0) const override;
    void setInt(const std::string& key, int32_t value) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;

    size_t size() const { return values_.size(); }
    // Makes every text write fail with `f` until called again with None: tests of failing saves.
    void failWrites(WriteFailure f) { failing_ = f; }

  private:
    // A text still to be made, by its maker.
    using Later = std::function<std::string()>;
    // Makes the text of a value kept as its maker.
    void make(std::variant<std::string, int32_t, Later>& value) const;
    mutable std::map<std::string, std::variant<std::string, int32_t, Later>, std::less<>> values_;
    WriteFailure failing_ = WriteFailure::None;
};
