// A fresh, empty folder for the running test: every test that writes files writes them in its
// own, since ctest runs test processes side by side and two runs may share one machine.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <string>

namespace test_folder {

// Made empty under the test temp folder, named for the suite, the test and the process; the
// caller removes it when done.
inline std::filesystem::path Fresh() {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& ch : name)
        if (ch == '/') ch = '_';
    const fs::path root =
        fs::path(::testing::TempDir()) / ("wl_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

} // namespace test_folder
