// The lifetimes of the program's globals: each global is built into its slot and its teardown
// pushed on one stack, so destruction runs in exactly the reverse order of construction, on the
// normal exit and on a fatal start-up failure alike.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

class lifetimes {
 public:
  void on_exit(std::string name, std::function<void()> teardown) {
    stack.emplace_back(std::move(name), std::move(teardown));
  }
  // run_all: runs and forgets every teardown, the newest first.
  void run_all() {
    while (!stack.empty()) {
      auto entry = std::move(stack.back());
      stack.pop_back();
      entry.second();
    }
  }
  size_t size() const { return stack.size(); }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (auto& e : stack) n.push_back(e.first);
    return n;
  }

 private:
  std::vector<std::pair<std::string, std::function<void()>>> stack;
};

// make_global: constructs T into the slot and registers its deletion.
template <class T, class... A>
T* make_global(lifetimes& l, const char* name, T*& slot, A&&... args) {
  slot = new T(std::forward<A>(args)...);
  l.on_exit(name, [&slot] {
    delete slot;
    slot = nullptr;
  });
  return slot;
}
