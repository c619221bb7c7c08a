// Globals are destroyed in exactly the reverse order of their construction.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/lifetimes.h"

namespace {
// Shared by the recorders and the exit callback, so one list shows how their calls interleave.
std::vector<std::string> events;

struct recorder {
  std::string name;
  // The body reads the member, because n has already been moved from.
  explicit recorder(std::string n) : name(std::move(n)) { events.push_back("+" + name); }
  ~recorder() { events.push_back("-" + name); }
};

recorder *first = nullptr, *second = nullptr, *third = nullptr;

TEST(Lifetimes, DestroysInReverseAndClearsTheSlots) {
  events.clear();
  lifetimes l;
  make_global(l, "first", first, "first");
  l.on_exit("report", [] { events.push_back("report"); });
  make_global(l, "second", second, "second");
  make_global(l, "third", third, "third");
  EXPECT_EQ(l.names(), (std::vector<std::string>{"first", "report", "second", "third"}));
  l.run_all();
  // "report" was registered between first and second, so it runs after "-second" and before
  // "-first"; registering it logs nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"+first", "+second", "+third", "-third", "-second", "report",
                                              "-first"}));
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(third, nullptr);
  EXPECT_EQ(l.size(), 0u);
}

TEST(Lifetimes, ATeardownMayRegisterNothingAndRunAllIsIdempotent) {
  lifetimes l;
  l.run_all();
  l.on_exit("x", [] {});
  l.run_all();
  // "x" has already run, so this call meets an empty list, like the one on the fresh object.
  l.run_all();
  EXPECT_EQ(l.size(), 0u);
}
}  // namespace
