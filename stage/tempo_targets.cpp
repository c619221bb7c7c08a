// The named tempo targets: a handful of names, looked up by a short walk.
#include "stage/tempo_targets.h"
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, beat2value*>>& targets() {
  static std::vector<std::pair<std::string, beat2value*>> t;
  return t;
}

}  // namespace

void place_tempo_target(const std::string& name, beat2value* modulator) {
  for (auto& t : targets())
    if (t.first == name) {
      t.second = modulator;
      return;
    }
  targets().emplace_back(name, modulator);
}

beat2value* find_tempo_target(const std::string& name) {
  for (auto& t : targets())
    if (t.first == name) return t.second;
  return nullptr;
}
