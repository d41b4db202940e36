#pragma once
// For tests that run the real program: a data directory of its own per test, emptied before and removed
// after, the screenshot directory (SB_SCREENSHOT_DIR, which CI keeps) and the state files that scripts
// write into the data directory read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "RunProgram.h"

class ScriptedRun : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(::testing::TempDir()) /
              ("sb_" + std::string(test->test_suite_name()) + "_" + test->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        shots = std::filesystem::path(SB_SCREENSHOT_DIR);
        std::filesystem::create_directories(shots);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The state file `name` a script wrote into the data directory.
    nlohmann::json state(const std::string& name) const {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in);
    }

    std::filesystem::path dir, shots;
};
