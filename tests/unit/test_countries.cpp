// Countries: its folder read without trust (the index's names, the outline files' counts), the
// outline it takes one point in a step from, the names typed and stepped through, the areas, the
// cache, its parameter file, and the shipped folder read whole by the plug-in's own reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include "base/paths.h"
#include "plugin_fixture.h"
#include "plugins/countries.h"

using namespace plugin_test;

namespace {

// The result of read_country is not looked at, so the cases judge a reading only by what it left
// in the country.
country read_text(const std::string& text) {
  std::istringstream in(text);
  country c;
  read_country(in, c);
  return c;
}

std::vector<int> counts(const country& c) {
  std::vector<int> n;
  for (const country_area& a : c.areas) n.push_back(a.count);
  return n;
}

// A closed ring of 4 points whose last repeats the first. Its box is given with the larger corner
// first and its blanks are uneven, so reading it also shows that the box is put in order and that
// line ends do not matter.
const char* const triangle = "num_points 4\nbbox 1 1 0 0\n0 0  1 0\n1 1\n0 0\n";

TEST(CountryFile, EveryAreaReadWholeAndNoMore) {
  struct {
    const char* label;
    std::string text;
    std::vector<int> areas;
  } cases[] = {
      {"one area", std::string("num_areas 1\n") + triangle, {4}},
      {"blanks, tabs and line ends alike, and a trailing run", std::string("num_areas\t2 ") + triangle + " " +
                                                                   "num_points 2 bbox 0 0 1 1 0.5 0.5 0.25 0.25\n\n  \t",
       {4, 2}},
      {"headers below 1 passed over", std::string("num_areas 0 num_areas -3 num_areas 1 ") + triangle, {4}},
      {"the header's areas only", std::string("num_areas 1 ") + triangle + triangle, {4}},
      {"an area count past the areas present", std::string("num_areas 5 ") + triangle + triangle, {4, 4}},
      {"a point count past the points present", std::string("num_areas 2 ") + triangle + "num_points 9 bbox 0 0 1 1 0 0 1 1",
       {4}},
      {"a number that is not one", std::string("num_areas 2 ") + triangle + "num_points 2 bbox 0 0 1 1 0 nan 1 1", {4}},
      {"a point past what a curve holds", std::string("num_areas 1 num_points 1 bbox 0 0 1 1 2e6 0"), {}},
      {"a point count of 0", std::string("num_areas 2 ") + triangle + "num_points 0 bbox 0 0 1 1", {4}},
      {"no header at all", "", {}},
      {"a header without its count", "num_areas", {}},
      {"garbage", "\x01\x02 zz 17 ?? 3", {}},
  };
  // An area that does not read whole is dropped and ends the reading, while the areas before it
  // stay. With "num_points 9" and only two points behind it, the triangle alone is kept. A header
  // count below 1 does not end the search: the next usable header is taken.
  for (auto& c : cases) {
    country got = read_text(c.text);
    EXPECT_EQ(counts(got), c.areas) << c.label;
    // The header's count is only an upper limit. For a header of 5 with two areas behind it,
    // num_areas has to end as 2, so that code stepping through the areas never goes past the
    // vector.
    EXPECT_EQ(got.num_areas, static_cast<int>(c.areas.size())) << c.label << ": the areas there are";
    for (const country_area& a : got.areas) {
      EXPECT_EQ(a.x.size(), static_cast<size_t>(a.count)) << c.label;
      EXPECT_EQ(a.y.size(), static_cast<size_t>(a.count)) << c.label;
    }
  }
  country t = read_text(std::string("num_areas 1 ") + triangle);
  const country_area& a = t.areas[0];
  EXPECT_EQ(std::vector<float>({a.left, a.bottom, a.right, a.top}), std::vector<float>({0, 0, 1, 1}))
      << "the box ordered";
  EXPECT_EQ(a.x, std::vector<float>({0, 1, 1, 0}));
  EXPECT_EQ(a.y, std::vector<float>({0, 0, 1, 0}));
}

TEST(CountryFile, TheIndexKeepsPlainNamesAndNoMoreThanItsCount) {
  struct {
    const char* text;
    bool read;
    std::vector<std::string> names, refused;
  } cases[] = {
      {"3\nItaly\nFrance\nUnited_Kingdom\n", true, {"Italy", "France", "United_Kingdom"}, {}},
      {"5 Italy France", true, {"Italy", "France"}, {}},
      {"1 Italy France", true, {"Italy"}, {}},
      {"4 ../../etc/passwd a/b .. index", true, {}, {"../../etc/passwd", "a/b", "..", "index"}},
      {"2 Italy \x01" "Bad", true, {"Italy"}, {"\x01" "Bad"}},
      {"0 Italy", true, {}, {}},
      {"-1 Italy", false, {}, {}},
      {"many Italy", false, {}, {}},
      {"", false, {}, {}},
  };
  for (auto& c : cases) {
    std::istringstream in(c.text);
    std::vector<std::string> names, refused;
    // The read fails only when the count is negative or no number; 0 is a valid empty index, and
    // fewer names than counted is accepted. Refused names are handed back apart from the good
    // ones. The name "index" is refused too, since it is the index's own file in the folder.
    EXPECT_EQ(read_country_index(in, names, refused), c.read) << c.text;
    EXPECT_EQ(names, c.names) << c.text;
    EXPECT_EQ(refused, c.refused) << c.text;
  }
}

country_area area_of(int n) {
  country_area a;
  for (int i = 0; i < n; ++i) {
    // The x of a point is its own number and the y is ten times that, so the x values alone tell
    // which points an outline took. The box is not filled in.
    a.x.push_back(static_cast<float>(i));
    a.y.push_back(static_cast<float>(10 * i));
  }
  a.count = n;
  return a;
}

std::vector<float> xs(const std::vector<xy>& pts) {
  std::vector<float> v;
  for (const xy& p : pts) v.push_back(p.x);
  return v;
}

TEST(CountryOutline, FirstPointThenEveryStepthBeforeTheLastThenTheFirstAgain) {
  struct {
    int points, step;
    std::vector<float> want;
  } cases[] = {
      {1, 1, {0, 0}},          {2, 1, {0, 0}},       {3, 1, {0, 1, 0}},          {6, 1, {0, 1, 2, 3, 4, 0}},
      {6, 2, {0, 1, 3, 0}},    {6, 4, {0, 1, 0}},    {6, 1000000, {0, 1, 0}},    {0, 1, {}},
  };
  // The same vector serves all cases, so country_outline has to empty it itself, also for an area
  // without points. With 6 points and step 2 it takes 0, then 1 and 3; 5 is the last point and is
  // left out, and 0 closes the ring.
  std::vector<xy> out;
  for (auto& c : cases) {
    country_outline(area_of(c.points), c.step, out);
    EXPECT_EQ(xs(out), c.want) << c.points << " points, step " << c.step;
  }
  country_outline(area_of(6), 1, out);
  EXPECT_FLOAT_EQ(out[2].y, 20) << "each point as the file has it";
}

TEST(CountryOutlineDeathTest, AStepBelowOneTakesOneInsteadOfAppendingForever) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // A step of 0 would stay on point 1 and one of -3 would walk backwards, so neither would reach
  // the end. Both must give the outline of step 1, and a wrong one ends with status 2.
  for (int step : {0, -3})
    finishes([step] {
      std::vector<xy> out;
      country_outline(area_of(6), step, out);
      if (xs(out) != std::vector<float>({0, 1, 2, 3, 4, 0})) std::_Exit(2);
    });
}

// A folder of a few countries, and the plug-in on it.
class Countries : public plugin_fixture {
 protected:
  std::string folder;
  void SetUp() override {
    // The base SetUp comes first because the folder is built inside its dir.
    plugin_fixture::SetUp();
    folder = dir + "/country/";
    mkdir(folder.c_str(), 0755);
    // The plug-in reads its folder in setup(), so the path has to be in place before a test calls
    // that.
    country_data_dir = folder;
    // Atoll is listed but gets no file, for the tests of a country that cannot be loaded. The
    // names are out of order on purpose of the checks: the plug-in sorts them, which makes the ids
    // Atoll 0, France 1, Italy 2 and United_Kingdom 3.
    put("index", "4\nUnited_Kingdom\nItaly\nFrance\nAtoll\n");
    // Within a country the areas differ in their point counts, here 4, 5 and 6, so the size of the
    // outline tells which area is shown.
    put("Italy", std::string("num_areas 3\n") + triangle + area(5) + area(6));
    put("France", std::string("num_areas 1\n") + area(7));
    put("United_Kingdom", std::string("num_areas 2\n") + area(8) + triangle);
  }
  void TearDown() override {
    // The path is a global; left set, it would send later tests to this test's folder.
    country_data_dir.clear();
    plugin_fixture::TearDown();
  }
  void put(const std::string& name, const std::string& text) { sound_test::spit(folder + name, text); }
  // These points do not close the ring, but the outline replaces the last point by the first, so
  // at step 1 an area of n points still gives n outline points. The x is the point's number, as in
  // area_of.
  static std::string area(int n) {
    std::string t = "num_points " + std::to_string(n) + " bbox 0 0 1 1\n";
    for (int i = 0; i < n; ++i) t += std::to_string(i) + " " + std::to_string(i % 2) + "\n";
    return t;
  }
  void type(countries& c, const std::string& text) {
    c.country_field.field.set_text(text, 1);
    c.country_field.field.commit();
  }
  // A step goes through picked with the list's option, with 1 for forward and -1 for back. The
  // parameter dir hides the fixture's dir, the path, inside these two helpers.
  void step_country(countries& c, int dir) { c.picked(c.country_list.option, dir); }
  void step_area(countries& c, int dir) { c.picked(c.area_list.option, dir); }
};

TEST_F(Countries, TypedNamesFindTheirFilesAndOthersAreRefusedInRed) {
  countries c;
  c.setup();
  EXPECT_EQ(c.country_names, (std::vector<std::string>{"Atoll", "France", "Italy", "United_Kingdom"}));
  EXPECT_EQ(c.current_country, nullptr) << "no parameter file: no country";
  EXPECT_EQ(c.country_list.option.text, "Country = ");
  EXPECT_EQ(c.area_list.option.text, "Area = ");

  // The space is matched to the underscore of the file name, while the field keeps the typed form.
  // The id 3 is the place in the sorted names, not in the index file.
  type(c, "United Kingdom");
  ASSERT_NE(c.current_country, nullptr);
  EXPECT_EQ(c.country_id, 3);
  EXPECT_EQ(c.country_list.option.text, "United_Kingdom");
  EXPECT_EQ(c.area_list.option.text, "Area 1 of 2");
  EXPECT_EQ(c.country_field.field.text, "United Kingdom") << "the field keeps what was typed";
  EXPECT_EQ(c.points.size(), 8u);
  EXPECT_EQ(c.out_name.str(), "United_Kingdom");

  type(c, "Atlantis");
  EXPECT_TRUE(printed("Couldnt find the country Atlantis", console_sink::red));
  EXPECT_EQ(c.country_list.option.text, "United_Kingdom") << "nothing else changes";
  EXPECT_EQ(c.country_field.field.text, "Atlantis");
  type(c, "italy");
  EXPECT_TRUE(printed("Couldnt find the country italy", console_sink::red)) << "names are matched exactly";
  type(c, "");
  EXPECT_TRUE(printed("Couldnt find the country ", console_sink::red));
  EXPECT_EQ(c.country_field.field.text, "United_Kingdom") << "an empty name brings the current one back";

  // The name is in the index, so it passes the lookup and only the loading fails. That is why this
  // case logs a path instead of printing the red answer.
  type(c, "Atoll");
  EXPECT_NE(log_text().find("couldnt load from : " + folder + "Atoll"), std::string::npos);
  EXPECT_EQ(c.country_list.option.text, "United_Kingdom") << "a file that is missing changes no label";
  EXPECT_EQ(c.country_id, 0) << "but the id moved to it, as the next save writes";
}

TEST_F(Countries, TheArrowsWrapThroughTheNamesAndTheAreas) {
  countries c;
  c.setup();
  type(c, "Italy");
  struct {
    int dir;
    const char* label;
  } areas[] = {{-1, "Area 3 of 3"}, {-1, "Area 2 of 3"}, {1, "Area 3 of 3"}, {1, "Area 1 of 3"}};
  for (auto& a : areas) {
    step_area(c, a.dir);
    EXPECT_EQ(c.area_list.option.text, a.label);
  }
  // From area 1 a step back wraps to area 3.
  step_area(c, -1);
  EXPECT_EQ(c.points.size(), 6u) << "area 3's six points: p0, p1 ... p4, p0";

  step_country(c, 1);  // Italy to United_Kingdom, at its first area
  EXPECT_EQ(c.country_list.option.text, "United_Kingdom");
  EXPECT_EQ(c.area_list.option.text, "Area 1 of 2");
  step_country(c, 1);  // past the last: Atoll, whose file is missing
  EXPECT_EQ(c.country_id, 0);
  EXPECT_EQ(c.country_list.option.text, "United_Kingdom");
  // The arrows count from country_id, not from the label. The failed Atoll left the id at 0 while
  // the label still reads United_Kingdom, so one step back wraps to 3 and the next reaches Italy
  // at 2.
  step_country(c, -1);  // before the first: the last
  EXPECT_EQ(c.country_id, 3);
  step_country(c, -1);
  EXPECT_EQ(c.country_list.option.text, "Italy");
}

TEST_F(Countries, AnIndexWithoutNamesLeavesTheArrowsIdle) {
  // Both names are refused, which leaves no valid index to wrap to. The arrows and render have to
  // cope with country_id at -1 and no current country.
  put("index", "2 ../Italy /etc/passwd\n");
  countries c;
  c.setup();
  EXPECT_EQ(c.num_countries, 0);
  EXPECT_NE(log_text().find("!!! country name refused, not a plain file name: ../Italy !!!"), std::string::npos);
  step_country(c, 1);
  step_country(c, -1);
  step_area(c, 1);
  EXPECT_EQ(c.current_country, nullptr);
  EXPECT_EQ(c.country_id, -1);
  c.render();
  EXPECT_TRUE(c.points.empty());

  std::remove((folder + "index").c_str());
  countries none;
  none.setup();
  EXPECT_NE(log_text().find("couldnt read from : " + folder + "index"), std::string::npos);
}

TEST_F(Countries, AFileIsReadOnceItLoadedAndAgainUntilThen) {
  countries c;
  c.setup();
  type(c, "Italy");
  // The new file has one area of 9 points, so "Area 1 of 3" below can only come from the country
  // kept in memory.
  put("Italy", std::string("num_areas 1\n") + area(9));  // edited while the program runs
  type(c, "France");
  type(c, "Italy");
  EXPECT_EQ(c.area_list.option.text, "Area 1 of 3") << "the cached country, not the edited file";

  put("France", "num_areas 1\nnum_points 3\n");  // no area reads whole
  // The cache belongs to the plug-in object: a second one reads France from the disk again and
  // meets the broken file, although the first had loaded it.
  countries d;
  d.setup();
  type(d, "France");
  EXPECT_EQ(d.current_country, nullptr);
  EXPECT_NE(log_text().find("!!! no area in country file: " + folder + "France !!!"), std::string::npos);
  // A failed load must not be cached, or the mended file would stay unread for as long as this
  // object lives.
  put("France", std::string("num_areas 1\n") + area(7));
  type(d, "France");
  ASSERT_NE(d.current_country, nullptr) << "tried again once mended";
  EXPECT_EQ(d.points.size(), 7u);
}

TEST_F(Countries, TheStepThinsTheOutlineAndApplyNamesTheCurveAfterTheCountry) {
  countries c;
  c.setup();
  type(c, "United Kingdom");
  c.step_spinner.value_field.set_text("3", 1);
  c.step_spinner.value_field.commit();
  // Area 1 has the points 0 to 7. Step 3 takes 0, then 1 and 4; 7 is the last and is left out, and
  // 0 closes the outline.
  EXPECT_EQ(xs(c.points), std::vector<float>({0, 1, 4, 0}));
  c.step_spinner.value_field.set_text("0", 1);  // refused by the spinner
  c.step_spinner.value_field.commit();
  EXPECT_EQ(c.step_spinner.value_field.text, "3");
  // With resampling off the curve gets the outline's own points, so its vertex count can be
  // compared with the four above.
  plugin_resample = 0;
  c.apply_to_editor();
  EXPECT_EQ(curve.name, "United_Kingdom");
  EXPECT_EQ(curve.num_vertices(), 4);
  EXPECT_EQ(curve.shapeform, 1);

  c.auto_apply.toggle();
  step_area(c, 1);
  // Area 2 is the triangle with points 0 to 3. At step 3 only 0 and 1 are taken before the closing
  // 0, which makes three vertices.
  EXPECT_EQ(curve.num_vertices(), 3) << "with Auto apply on each area is applied as it is shown";
}

TEST_F(Countries, TheParametersBringBackTheCountryAreaAndStep) {
  // The ids in the file count from 0 while the labels count from 1: id 2 is Italy in the sorted
  // names, and a saved area_id of 2 stands for "Area 3 of 3".
  write("p_Countries", "id 2\narea_id 7\nstep 2.9\n");
  {
    countries c;
    c.setup();
    EXPECT_EQ(c.country_list.option.text, "Italy");
    EXPECT_EQ(c.area_list.option.text, "Area 1 of 3") << "area 7 of 3 wraps to the first";
    EXPECT_EQ(c.country_field.field.text, "Italy");
    EXPECT_EQ(c.step_spinner.value_field.text, "2") << "the step truncated";
    step_area(c, -1);
    c.save_params();
  }
  EXPECT_EQ(read("p_Countries"), "id 2\narea_id 2\nstep 2\n");
  // A step of 0, a negative one and an absent one must all come out as 1, because the outline
  // cannot advance with less.
  for (const char* text : {"id 2\narea_id 1\nstep 0\n", "id 2\narea_id 1\nstep -5\n", "id 2\narea_id 1\n"}) {
    write("p_Countries", text);
    countries c;
    c.setup();
    EXPECT_EQ(c.step_spinner.value_field.text, "1") << text;
    EXPECT_EQ(c.points.size(), 5u) << text << ": area 2, five points, all taken";
  }
  write("p_Countries", "id 9\narea_id 0\nstep 1\n");
  countries far;
  far.setup();
  EXPECT_EQ(far.current_country, nullptr) << "an id past the index names no country";
  EXPECT_EQ(far.country_field.field.text, "");
}

TEST_F(Countries, TheShippedFolderAnswersNamesAsTheyAreTyped) {
  // This replaces the folder that SetUp made and has to happen before setup() reads the index.
  country_data_dir = std::string(TIRREL_SOURCE_DIR) + "/factory/country/";
  countries c;
  c.setup();
  for (const char* typed : {"United States", "United Kingdom", "Italy", "Timor-Leste", "Bosnia and Herzegovina"}) {
    type(c, typed);
    std::string file = typed;
    // Only blanks turn into underscores; the hyphen of Timor-Leste is part of the file name and
    // stays.
    std::replace(file.begin(), file.end(), ' ', '_');
    EXPECT_EQ(c.country_list.option.text, file) << typed;
    EXPECT_EQ(c.out_name.str(), file) << typed;
    EXPECT_GE(c.points.size(), 4u) << typed;
  }
  // One look at the log after the loop covers all the names, since a file that cannot be read is
  // logged with this word.
  EXPECT_EQ(log_text().find("couldnt"), std::string::npos);
}

TEST(ShippedCountries, ThePluginsReaderTakesEveryFileOfTheFactoryFolder) {
  std::string folder = std::string(TIRREL_SOURCE_DIR) + "/factory/country/";
  std::ifstream index(folder + "index");
  std::ostringstream text;
  text << index.rdbuf();
  std::istringstream in(text.str());
  std::vector<std::string> names, refused;
  // A missing index gives an empty text, which has no count and fails here, before the loop could
  // pass over no names at all.
  ASSERT_TRUE(read_country_index(in, names, refused));
  EXPECT_TRUE(refused.empty());
  EXPECT_GT(names.size(), 150u);
  for (const char* n : {"Italy", "United_Kingdom", "United_States", "Timor-Leste"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  for (const std::string& n : names) {
    std::ifstream f(folder + n);
    std::ostringstream t;
    t << f.rdbuf();
    std::istringstream header(t.str());
    std::string word;
    int declared = 0;
    // The count is parsed here apart from the plug-in's reader. The reader lowers num_areas to
    // what it could read, so only a comparison with the raw header shows that an area was dropped.
    header >> word >> declared;
    country c = read_text(t.str());
    EXPECT_GE(c.num_areas, 1) << n;
    EXPECT_EQ(c.num_areas, declared) << n << ": every area the header counts reads whole";
    for (const country_area& a : c.areas) {
      // Four is the least for a closed ring: three corners and the first one again.
      EXPECT_GE(a.count, 4) << n;
      // country_outline leaves out the last point and ends with the first, which loses nothing
      // only when the two are the same.
      EXPECT_EQ(a.x.front(), a.x.back()) << n << ": a closed ring";
    }
  }
}

}  // namespace
