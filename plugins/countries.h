// Countries turns the outline of one area of a country into a closed figure, keeping every
// step-th point of the outline. The outlines are text files in the country folder (user/country/),
// one per country and listed by its "index"; the user picks a country with the arrows of a list or
// by typing its name ("United Kingdom" finds United_Kingdom), an area of it with a second list,
// and the step with a spinner. Each country file is read once, when it is first asked for, and kept
// for the rest of the run; one that did not read is tried again the next time.
//
// Nothing in the folder is trusted: a name from the index is taken only when it is a plain file
// name, counts never size anything (points and areas are only kept as they are read), an area
// count that outruns the areas present counts the areas read whole, and a step below 1 takes 1.
#pragma once
#include <istream>
#include <map>
#include <string>
#include <vector>
#include "plugins/plugin.h"
#include "widgets/field.h"
#include "widgets/options_list.h"

// One area of a country: its outline points in order and the box the file gives it.
struct country_area {
  int count = 0;                  // the points read, all of them (at least 1)
  std::vector<float> x, y;        // point i is (x[i], y[i]), as the file has it
  float left = 0, bottom = 0, right = 0, top = 0;  // the file's box, ordered
};

// A country as its file gave it.
struct country {
  std::string name;               // the name it was read under
  std::vector<country_area> areas;
  int num_areas = 0;              // areas read whole; 0: not loaded
};

/*
 * read_country_index: a count, then that many names. Result: false when no count could be read.
 * names gets the plain file names among those read, in file order (at most the count, however
 * short the file); refused gets every other name, which no path may be made of.
 */
bool read_country_index(std::istream& in, std::vector<std::string>& names, std::vector<std::string>& refused);
/*
 * read_country: a header (a word, an area count; a count below 1 is passed over for the next
 * header), then the areas, each a word and a point count, a word and a box, and the points. Reading
 * ends after the header's areas, at the end, or at the first item that does not read (a count
 * below 1, a number that is not finite or past what a curve holds); only areas read whole are
 * kept, and num_areas is their number.
 */
void read_country(std::istream& in, country& c);
// country_outline: p0, then points 1, 1 + step, ... before the last, then p0 again; a step below
// 1 takes 1. An area without points gives none.
void country_outline(const country_area& a, int step, std::vector<xy>& out);

class countries : public plugin, public option_listener {
 public:
  int num_countries = 0;                       // names in country_names; 0 without an index
  std::vector<std::string> country_names;      // sorted byte-wise
  std::map<std::string, country> country_cache;  // grows only; num_areas 0: not loaded (yet)
  int country_id = -1;                         // into country_names; -1: none
  int area_id = 0;                             // into the current country's areas
  country* current_country = nullptr;          // inside country_cache; null until one loads
  label_field country_field;                   // "Country?"
  options_list country_list;                   // "Country = ", then the country's name
  options_list area_list;                      // "Area = ", then "Area 2 of 5"
  spinner<int> step_spinner{"Step"};
  int loaded_area = 0;                         // the parameter file's area
  float loaded_step = 1;                       // the parameter file's step, before truncation

  countries();

  // setup: the base's, the index, the controls, their positions, then the parameters, which
  // load the saved country at its saved area (the first figure).
  void setup() override;
  // load_index: the index into country_names, sorted. Side effects: "couldnt read from : PATH"
  // when it cannot be read; "!!! country name refused, not a plain file name: NAME !!!" for each
  // name no path may be made of.
  void load_index();
  /*
   * load_country: the named country becomes current at its first area, read from its file unless
   * it loaded before. Result: the record, or null (nothing else changed) when the file is missing
   * or holds no area. Side effects: "couldnt load from : PATH" or "!!! no area in country file:
   * PATH !!!"; the labels; the figure, applied with Auto apply on.
   */
  country* load_country(const std::string& name);
  // update_area: the area wrapped into the country's, its label, the figure, Auto apply.
  void update_area();
  // render: the current area's outline at the step, named after the country; nothing without a
  // current country.
  void render() override;
  // picked: the country arrows step through the names (wrapping), the area arrows the areas.
  void picked(label& l, int dir) override;
  using plugin::changed;
  // changed: a typed country (blanks as '_', looked up exactly; "Couldnt find the country NAME"
  // in red otherwise), or a new step.
  void changed(field& f) override;
  std::vector<plugin_param> params() override;
  void load_params() override;
  // save_params: "id N", "area_id N", "step N", a line each.
  void save_params() override;

  int step() const;  // the spinner's, at least 1
};
