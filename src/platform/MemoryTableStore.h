#pragma once
#include <map>
#include <string>

#include "platform/TableStore.h"

// Tables in memory: nothing outlives the process. Report runs (`--store memory`) and tests.
class MemoryTableStore : public TableStore {
  public:
    bool prepare(const std::string& table, std::string& why) override;
    bool rows(const std::string& table, std::vector<Row>& out, std::string& why) override;
    bool apply(const std::vector<Change>& changes, std::string& why) override;

    // The bytes of every key and text held, for size checks.
    std::size_t bytes() const;

  private:
    std::map<std::string, std::map<int64_t, std::string>> tables_;
};
