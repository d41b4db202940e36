#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// Persistent settings and the save text: keys to texts or 32-bit integers.
class KeyValueStore {
  public:
    // Why the last write did not happen, in kinds a caller can act on and put into words.
    // Moved: the file the store writes is no longer the one at its path (deleted or replaced under the
    // running game), or the data directory is no longer held, so a write would go nowhere a later start
    // finds.
    enum class WriteFailure { None, DiskFull, Busy, ReadOnly, Rejected, TooBig, Io, Moved, Other };

    virtual ~KeyValueStore() = default;
    virtual bool hasKey(const std::string& key) const = 0;
    // The text under `key`; `fallback` when absent. An integer value reads as its decimal text.
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
    // False when the value was not stored; lastWriteFailure() and lastWriteError() then say why.
    virtual bool setString(const std::string& key, const std::string& value) = 0;
    // Stores the text `make` gives, as setString(key, make()) does; `make` gives the same text whenever it
    // is called. A store whose texts only this process reads (textsMadeOnRead()) keeps `make` and calls
    // it when the text is first read: a text written again and again and seldom read (the save record of
    // a run in memory) is made once per read instead of once per write.
    virtual bool setStringMadeLater(const std::string& key, std::function<std::string()> make) {
        return setString(key, make());
    }
    virtual bool textsMadeOnRead() const { return false; }
    // The integer under `key`; `fallback` when absent or not an integer.
    virtual int32_t getInt(const std::string& key, int32_t fallback = 0) const = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;

    // The kind and the full text of the failure of the most recent write (None and "" after a success).
    WriteFailure lastWriteFailure() const { return lastFailure_; }
    const std::string& lastWriteError() const { return lastError_; }
    // A few words for a failure kind, such as "the disk is full".
    static const char* describe(WriteFailure f);
    // Whether a read since the last clearReadDamage() found the store damaged (a read that failed with
    // anything but "absent" gives its fallback, which must not be taken for a missing key).
    bool readDamaged() const { return readDamaged_; }
    void clearReadDamage() { readDamaged_ = false; }

  protected:
    void noteWrite(WriteFailure f, std::string error = "") {
        lastFailure_ = f;
        lastError_ = std::move(error);
    }

    void noteReadDamage() const { readDamaged_ = true; }

  private:
    mutable bool readDamaged_ = false;
    WriteFailure lastFailure_ = WriteFailure::None;
    std::string lastError_;
};
