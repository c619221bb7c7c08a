// Names of files and folders of the running test's own: the unit tests run side by side in one
// working folder.
#pragma once
#include <gtest/gtest.h>
#include <string>

// test_name: prefix + the running test's suite and name.
inline std::string test_name(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return prefix + info->test_suite_name() + "_" + info->name();
}
