// The countries plug-in and the reading of its folder.
#include "plugins/countries.h"
#include <algorithm>
#include <cmath>
#include <sstream>
#include "base/checked_number.h"
#include "base/console_sink.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"

bool read_country_index(std::istream& in, std::vector<std::string>& names, std::vector<std::string>& refused) {
  names.clear();
  refused.clear();
  long long count = 0;
  std::string word;
  if (!(in >> word) || !parse_int(word, 0, INT32_MAX, count)) return false;
  // the count bounds the names read, never what is allocated: a short file gives what it has
  for (long long i = 0; i < count && in >> word; ++i) {
    // "index" names the index itself
    if (plain_file_name(word) && word != "index")
      names.push_back(word);
    else
      refused.push_back(word);
  }
  return true;
}

// read_header: the first header whose area count is at least 1. False at the end or at an item
// that does not read.
static bool read_header(std::istream& in, int& areas) {
  std::string word;
  while (in >> word) {
    if (!read_int(in, INT32_MIN, INT32_MAX, areas)) return false;
    if (areas >= 1) return true;
  }
  return false;
}

// read_area: one area whole into a. False (a as it stands, to be dropped) at the first item that
// does not read.
static bool read_area(std::istream& in, country_area& a) {
  const double big = max_curve_coordinate;
  std::string word;
  int count = 0;
  float x1, y1, x2, y2;
  if (!(in >> word) || !read_int(in, 1, INT32_MAX, count)) return false;
  if (!(in >> word && read_float(in, -big, big, x1) && read_float(in, -big, big, y1) &&
        read_float(in, -big, big, x2) && read_float(in, -big, big, y2)))
    return false;
  a.left = std::min(x1, x2);
  a.right = std::max(x1, x2);
  a.bottom = std::min(y1, y2);
  a.top = std::max(y1, y2);
  // grown as the points come, so a count larger than the file allocates nothing it does not hold
  for (int i = 0; i < count; ++i) {
    float x, y;
    if (!read_float(in, -big, big, x) || !read_float(in, -big, big, y)) return false;
    a.x.push_back(x);
    a.y.push_back(y);
  }
  a.count = count;
  return true;
}

void read_country(std::istream& in, country& c) {
  c.areas.clear();
  c.num_areas = 0;
  int declared = 0;
  if (!read_header(in, declared)) return;
  for (int i = 0; i < declared; ++i) {
    country_area a;
    if (!read_area(in, a)) break;
    c.areas.push_back(std::move(a));
  }
  // the areas there are, not the header's count: the area arrows wrap on this
  c.num_areas = static_cast<int>(c.areas.size());
}

void country_outline(const country_area& a, int step, std::vector<xy>& out) {
  out.clear();
  int n = std::min({a.count, static_cast<int>(a.x.size()), static_cast<int>(a.y.size())});
  if (n < 1) return;
  // a step of 0 would take point 1 for ever
  if (step < 1) step = 1;
  xy p0{a.x[0], a.y[0]};
  out.push_back(p0);
  for (long long i = 1; i < n - 1; i += step) out.push_back({a.x[i], a.y[i]});
  out.push_back(p0);
}

countries::countries() {
  name = "Countries";
  layout_word = "countries";
}

void countries::setup() {
  plugin::setup();
  load_index();
  add_ctrls({&country_list, &area_list, &step_spinner, &country_field});
  take_color({&country_list, &area_list, &step_spinner, &country_field});
  country_field.label.set_text("Country?");
  country_field.set_name("Country?");
  country_field.field.change_listener = this;
  country_list.set_text("Country = ");
  area_list.set_text("Area = ");
  for (options_list* o : {&country_list, &area_list}) {
    o->option_listener = this;
    o->left.repeat = o->right.repeat = 1;
  }
  set_up_spinner(*this, step_spinner, "Step", 1, max_plugin_points, 1, 1);
  load_widgets(layout_file(), ctrls);
  load_params();
  if (country_id >= 0 && country_id < num_countries) country_field.field.set_text(country_names[country_id]);
}

void countries::load_index() {
  std::string path = country_data_dir + "index";
  std::istringstream in;
  std::vector<std::string> names, refused;
  if (open_file_text(path, in) != file_status::ok || !read_country_index(in, names, refused)) {
    log_file << "couldnt read from : " << path << std::endl;
    return;
  }
  for (const std::string& r : refused)
    log_file << "!!! country name refused, not a plain file name: " << r << " !!!" << std::endl;
  std::sort(names.begin(), names.end());
  country_names = std::move(names);
  num_countries = static_cast<int>(country_names.size());
}

country* countries::load_country(const std::string& wanted) {
  country& c = country_cache[wanted];
  if (c.num_areas == 0) {
    std::string path = country_data_dir + wanted;
    std::istringstream in;
    // only names of the index come here, and the index keeps plain file names alone
    if (!plain_file_name(wanted) || open_file_text(path, in) != file_status::ok) {
      log_file << "couldnt load from : " << path << std::endl;
      return nullptr;
    }
    c.name = wanted;
    read_country(in, c);
    if (c.num_areas == 0) {
      log_file << "!!! no area in country file: " << path << " !!!" << std::endl;
      return nullptr;
    }
  }
  current_country = &c;
  country_list.set_text(wanted);
  area_id = 0;
  update_area();
  return &c;
}

void countries::update_area() {
  if (!current_country || current_country->num_areas < 1) return;
  int n = current_country->num_areas;
  if (area_id < 0)
    area_id = n - 1;
  else if (area_id >= n)
    area_id = 0;
  area_list.set_text("Area " + std::to_string(area_id + 1) + " of " + std::to_string(n));
  render();
  apply_if_auto();
}

int countries::step() const { return std::max(1, step_spinner.value_field.to_int()); }

void countries::render() {
  if (!current_country || area_id < 0 || area_id >= current_country->num_areas) return;
  country_outline(current_country->areas[area_id], step(), points);
  set_out_name(current_country->name);
}

void countries::picked(label& l, int dir) {
  if (&l == &country_list.option) {
    if (num_countries < 1) return;
    country_id += dir;
    if (country_id < 0)
      country_id = num_countries - 1;
    else if (country_id >= num_countries)
      country_id = 0;
    std::string wanted = country_names[country_id];
    load_country(wanted);
  } else if (&l == &area_list.option) {
    if (!current_country) return;
    area_id += dir;
    update_area();
  }
}

void countries::changed(field& f) {
  if (&f != &country_field.field) {
    render();
    apply_if_auto();
    return;
  }
  std::string wanted = f.text;
  std::replace(wanted.begin(), wanted.end(), ' ', '_');
  auto at = std::find(country_names.begin(), country_names.end(), wanted);
  if (at != country_names.end()) {
    country_id = static_cast<int>(at - country_names.begin());
    load_country(wanted);
    return;
  }
  console_print("Couldnt find the country " + wanted, console_sink::red);
  if (wanted.empty() && country_id >= 0 && country_id < num_countries) f.set_text(country_names[country_id]);
}

std::vector<plugin_param> countries::params() {
  return {{"id", &country_id, nullptr}, {"area_id", &loaded_area, nullptr}, {"step", nullptr, &loaded_step}};
}

/*
 * load_params: the saved country, area and step. Side effects: the spinner; the saved country
 * loaded (its file's log lines) and its saved area shown, which makes the first figure.
 */
void countries::load_params() {
  plugin::load_params();
  // truncated toward zero, then held to what the spinner takes: a missing file's step is 1
  float s = std::trunc(loaded_step);
  step_spinner.set_value(static_cast<int>(std::clamp(s, 1.0f, static_cast<float>(max_plugin_points))));
  if (country_id < 0 || country_id >= num_countries) return;
  std::string wanted = country_names[country_id];
  if (load_country(wanted)) {
    area_id = loaded_area;
    update_area();
  }
}

void countries::save_params() {
  save_atomically(user_data_dir + param_file(), [this](std::ostream& out) {
    out << "id " << country_id << "\narea_id " << area_id << "\nstep " << step_spinner.value_field.to_int() << '\n';
  });
}
