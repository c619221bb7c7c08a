// A user folder of the test's own, named after the test, emptied first, with a private log and
// no factory folder to restore damaged files from, for as long as the object lives.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "base/paths.h"
#include "sound_test_support.h"

struct scratch_folder {
  std::string dir;
  std::string saved_factory = factory_data_dir;
  sound_test::own_user_dir* user;
  sound_test::private_log* log;

  explicit scratch_folder(const std::string& prefix)
      : dir(prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    std::system(("rm -rf " + dir).c_str());
    user = new sound_test::own_user_dir(dir);
    log = new sound_test::private_log(dir + "/test");
    factory_data_dir = dir + "/no-factory/";
  }
  ~scratch_folder() {
    factory_data_dir = saved_factory;
    delete log;
    delete user;
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;

  std::string read(const std::string& name) const { return read_file(dir + "/" + name); }
  void write(const std::string& name, const std::string& text) const { sound_test::spit(dir + "/" + name, text); }
  std::string log_text() const { return log->text(); }
};
