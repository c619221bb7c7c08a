// A plug-in whose generator is not built yet: its title stands in the browser in its place, and
// its panel is one line saying so. It makes no points, so applying it (r) changes nothing, and
// it keeps no files: its line stands under the browser's title wherever that was left.
#pragma once
#include <string>
#include "plugins/plugin.h"
#include "widgets/label.h"

class unbuilt_plugin : public plugin {
 public:
  label note;  // "not built yet"

  explicit unbuilt_plugin(const std::string& title) { name = title; }
  // setup: the base's, with the note as the only control.
  void setup() override;
  void render() override {}
  // place_under: the note two text lines under the widget (the browser's title).
  void place_under(const widget& title);
};
