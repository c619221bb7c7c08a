// The editor screen base and what it keeps: snapping with its rounding and axis locks, the grid,
// the pan, zoom, snap, chunk and capture keys, the mouse capture record, editor labels, and the
// settings file with its round trip, its refusals and the snap display deferred until a menu
// exists.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <sstream>
#include "editor_fixture.h"
#include "widgets/pan_zoom.h"

using namespace editor_test;

TEST(snap_to, RoundsHalvesAwayFromZero) {
  struct { float v; int c; float want; } cases[] = {
      {15, 10, 20}, {-15, 10, -20}, {14.9f, 10, 10}, {-14.9f, 10, -10},
      {0, 10, 0},   {4.99f, 10, 0}, {29.9f, 20, 20}, {30, 20, 40}, {-3, 1, -3},
  };
  for (auto& k : cases) EXPECT_EQ(snap_to(k.v, k.c), k.want) << k.v << " on " << k.c;
}

using editor_base = editor_fixture;

TEST_F(editor_base, SnappedMouseRoundsTheSnappedAxesAndLocksWithShiftOrCtrl) {
  make();
  ed->set_chunks(10, 20, 1, 1);
  struct { int snap; float mx, my; float wx, wy; } cases[] = {
      {3, -15, 29.9f, -20, 20}, {3, 14.99f, 30, 10, 40}, {1, 14, 31, 10, 31},
      {2, 14, 31, 14, 40},      {0, 14, 31, 14, 31},
  };
  for (auto& k : cases) {
    ed->snap = k.snap;
    ed->win.mousex = k.mx;
    ed->win.mousey = k.my;
    float x, y;
    ed->snapped_mouse(x, y);
    EXPECT_EQ(x, k.wx) << "snap " << k.snap;
    EXPECT_EQ(y, k.wy) << "snap " << k.snap;
  }
  // Shift keeps x where Shift went down; a new Ctrl lock then keeps the y of its own moment
  ed->snap = 0;
  float x, y;
  now_keys[SDLK_LSHIFT] = 1;
  ed->win.mousex = 100, ed->win.mousey = 50;
  ed->snapped_mouse(x, y);
  ed->win.mousex = 300, ed->win.mousey = 80;
  ed->snapped_mouse(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 80);
  now_keys[SDLK_LSHIFT] = 0;
  now_keys[SDLK_RCTRL] = 1;
  ed->snapped_mouse(x, y);
  ed->win.mousex = 500, ed->win.mousey = 10;
  ed->snapped_mouse(x, y);
  EXPECT_EQ(x, 500);
  EXPECT_EQ(y, 80);
  now_keys[SDLK_RCTRL] = 0;
  now_keys[SDLK_LSHIFT] = 1;  // Shift again: a fresh lock at the current position
  ed->snapped_mouse(x, y);
  EXPECT_EQ(x, 500);
  ed->win.mousex = 600, ed->win.mousey = 20;
  now_keys[SDLK_LSHIFT] = 0;
  now_keys[SDLK_RCTRL] = 1;  // and Ctrl once more: Shift released its old lock
  ed->snapped_mouse(x, y);
  EXPECT_EQ(y, 20);
}

TEST_F(editor_base, GridLinesCoverTheViewAndAreLeftOutWhenTooDense) {
  make();
  ed->win.set(-15, -5, 35, 45);
  ed->set_chunks(10, 20, 1, 1);
  ed->set_snap(3);
  // x lines at -10, 0, 10, 20, 30 from bottom -5 to top 45; y lines at 0, 20, 40
  std::vector<int> want_x = {-10, -5, -10, 45, 0, -5, 0, 45, 10, -5, 10, 45,
                             20, -5, 20, 45, 30, -5, 30, 45};
  EXPECT_EQ(ed->xlines, want_x);
  EXPECT_EQ(ed->num_xlines, 10);
  std::vector<int> want_y = {-15, 0, 35, 0, -15, 20, 35, 20, -15, 40, 35, 40};
  EXPECT_EQ(ed->ylines, want_y);
  ed->set_snap(1);  // y unsnapped keeps its old array
  EXPECT_EQ(ed->ylines, want_y);
  ed->win.set(0, 0, 1e9f, 1);  // a billion lines of chunk 10 would never be drawn
  ed->set_chunks(1, 1, 1, 1);
  ed->update_snaps();
  EXPECT_EQ(ed->num_xlines, 0);
  EXPECT_TRUE(ed->xlines.empty());
  ed->win.set(1e38f, 0, 1e38f, 1);  // far out one more line is the same number: still a few lines
  ed->update_snaps();
  EXPECT_LE(ed->num_xlines, 2 * 2);
}

TEST_F(editor_base, KeysPanZoomSnapAndChunkOneActionPerTick) {
  make();
  float left = ed->win.left;
  pan_repeat = 0.01;
  now_keys[SDLK_a] = 1;
  now_keys[SDLK_x] = 1;  // pressed in the same tick: a acts, x waits
  tick();
  EXPECT_FLOAT_EQ(ed->win.left, left - 80);  // one pan step: a tenth of the width
  EXPECT_EQ(ed->snap, 0);
  tick();  // held, within the repeat interval: no step
  EXPECT_FLOAT_EQ(ed->win.left, left - 80);
  clock.set_manual(10.011);
  tick();  // a tap is one step: no repeat before the key repeat's delay
  EXPECT_FLOAT_EQ(ed->win.left, left - 80);
  clock.set_manual(10.334);
  tick();
  EXPECT_FLOAT_EQ(ed->win.left, left - 160);
  clock.set_manual(10.340);
  tick();  // then one every pan_repeat
  EXPECT_FLOAT_EQ(ed->win.left, left - 160);
  clock.set_manual(10.345);
  tick();
  EXPECT_FLOAT_EQ(ed->win.left, left - 240);
  now_keys[SDLK_a] = now_keys[SDLK_x] = 0;
  tick();

  struct { int key; int snap; } snaps[] = {{SDLK_x, 1}, {SDLK_y, 2}, {SDLK_b, 3}, {SDLK_n, 0}};
  for (auto& k : snaps) {
    press(k.key);
    EXPECT_EQ(ed->snap, k.snap);
  }

  ed->set_chunks(1, 1, 1, 1);
  press(SDLK_F5);
  EXPECT_EQ(ed->win_chunk_x, 1);
  EXPECT_EQ(ed->win_chunk_y, 1);
  press_with(SDLK_RSHIFT, SDLK_F6);
  EXPECT_EQ(ed->win_chunk_x, 1);
  EXPECT_EQ(ed->win_chunk_y, 2);
  EXPECT_FLOAT_EQ(ed->win_per_obj_y, 2);
  EXPECT_FLOAT_EQ(ed->obj_per_win_y, 0.5f);

  float w = ed->win.width;
  press(SDLK_q);
  EXPECT_GT(ed->win.width, w);
  float grown = ed->win.width;
  press(SDLK_e);
  EXPECT_LT(ed->win.width, grown);
}

TEST_F(editor_base, ZoomAndPanKeepAViewOfWhatIsEdited) {
  make();
  multi_curve c = curve_of("c", {{0, -1, 0, -1, 0.5f, -1}, {2, 1, 1.5f, 1, 2, 1}});  // 200 by 200
  ed->add(&c, nullptr);
  ed->win.set(-20, -90, 220, 90);
  const view_window start = ed->win;
  const float reach = 200 * 4 / 3.0f;  // the curve's height, in the view's aspect
  auto usable = [&](const char* after) {
    const view_window& w = ed->win;
    for (float v : {w.left, w.bottom, w.right, w.top}) ASSERT_TRUE(std::isfinite(v)) << after;
    EXPECT_GT(w.width, 0) << after;
    EXPECT_GT(w.height, 0) << after;
    EXPECT_NEAR(w.width / w.height, start.width / start.height, 1e-3) << after;
    EXPECT_GE(w.width, reach * min_view_share * 0.999f) << after;
    EXPECT_LE(w.width, reach * max_view_times) << after;
    EXPECT_LE(std::fabs(w.midx - 100), reach * max_view_times) << after;
    EXPECT_LE(std::fabs(w.midy), reach * max_view_times / w.aspect) << after;
  };
  for (int i = 0; i < 5000; ++i) ed->zoom(-1);  // held for ever
  usable("zooming in");
  EXPECT_LT(ed->win.width, 1);
  for (int i = 0; i < 5000; ++i) ed->zoom(1);
  usable("zooming out");
  EXPECT_GT(ed->win.width, 1000);
  for (int i = 0; i < 5000; ++i) ed->pan_x(1);
  for (int i = 0; i < 5000; ++i) ed->pan_y(-1);
  usable("panning away");
  for (int i = 0; i < 5000; ++i) ed->pan_x(-1);  // and back: a view out there may come home
  usable("panning back");

  // in and out again comes back; a view near 100 never loses its width to rounding
  ed->win.set(-20, -90, 220, 90);
  for (int i = 0; i < 30; ++i) ed->zoom(-1);
  for (int i = 0; i < 30; ++i) ed->zoom(1);
  EXPECT_NEAR(ed->win.left, -20, 1e-3);
  EXPECT_NEAR(ed->win.right, 220, 1e-3);
  ed->win.set(99.9f, -0.1f, 100.1f, 0.05f);
  for (int i = 0; i < 5000; ++i) ed->zoom(-1);
  EXPECT_GE(ed->win.width, 100 * float_view_share);
  float w = ed->win.width;
  ed->zoom(1);
  EXPECT_GT(ed->win.width, w) << "a step out is never lost";
}

TEST_F(editor_base, AViewThatFitsTheWindowKeepsItsEdgesButTakesTheWindowsNewSize) {
  make();
  own_view.set_size(400, 300);  // the view's own aspect: its edges stay as the file had them
  ed->fix_aspect();
  EXPECT_EQ(ed->win.bottom, 0);
  EXPECT_EQ(ed->win.top, 600);
  EXPECT_FLOAT_EQ(ed->win.handle_radius, 800 * 50 / 400.0f) << "50 pixels of the new window";
  EXPECT_FLOAT_EQ(ed->win.per_pixel_x, 800 / 399.0f);
  own_view.set_size(800, 300);  // another aspect: refitted about the middle
  ed->fix_aspect();
  EXPECT_FLOAT_EQ(ed->win.bottom, 150);
  EXPECT_FLOAT_EQ(ed->win.top, 450);
}

TEST_F(editor_base, F7StartsAndEndsAMouseCaptureInObjectUnits) {
  make();
  press(SDLK_F7);
  EXPECT_TRUE(printed("Capturing mouse", console_sink::yellow));
  mouse(100, 200);
  tick();
  mouse(300, 50);
  tick();
  press(SDLK_F7);
  EXPECT_TRUE(printed("Captured mouse!", console_sink::green));
  ASSERT_TRUE(ed->capture.is_finished());
  // samples of the ticks while recording; the first and the last two come from the presses
  float x, y;
  std::vector<std::pair<float, float>> got;
  while (static_cast<int>(got.size()) < ed->capture.size() && ed->capture.next(x, y)) got.emplace_back(x, y);
  ASSERT_GE(got.size(), 2u);
  EXPECT_NE(std::find(got.begin(), got.end(), std::make_pair(1.0f, 2.0f)), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), std::make_pair(3.0f, 0.5f)), got.end());
}

TEST(mocap, ReplaysCyclicallyAndCopiesKeepTheirOwnPlace) {
  mocap m;
  float x = -1, y = -1;
  EXPECT_EQ(m.next(x, y), 0);  // empty: nothing given, nothing touched
  EXPECT_EQ(x, -1);
  for (int i = 1; i <= 3; ++i) m.add(i, 10 * i);
  EXPECT_EQ(m.state, mocap::recording);
  std::vector<float> seen;
  for (int i = 0; i < 7; ++i) {
    ASSERT_EQ(m.next(x, y), 1);
    seen.push_back(x);
  }
  EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 1, 2, 3, 1}));
  mocap copy = m;
  copy.next(x, y);
  copy.next(x, y);
  m.next(x, y);
  EXPECT_EQ(x, 2);  // the copy's steps did not move the original
  m.clear();
  EXPECT_FALSE(m.is_finished());
  EXPECT_EQ(m.next(x, y), 0);
}

TEST_F(editor_base, LabelsArePlacedAtTheEdgesAndOnlyGuidesAreSaved) {
  make();
  editor_labels& l = ed->labels;
  l.push_back({"h", 1, 2, 0, 0, 1, 0, 0, 0, editor_label::horizontal});
  l.push_back({"v", 3, 4, 0, 0, 0, 1, 0, 0, editor_label::vertical});
  l.push_back({"n", 5, 1, 0, 0, 0, 0, 1, 0, editor_label::no_guide});
  l.push_back({"7", 2, 2, 0, 0, 1, 1, 1, 1, editor_label::horizontal});  // temporary
  place_editor_labels(l, *ed);
  auto it = l.begin();
  EXPECT_EQ(it->px, 3);
  EXPECT_EQ(it->py, 200);
  ++it;
  EXPECT_EQ(it->px, 300);
  EXPECT_EQ(it->py, 3);
  ++it;
  EXPECT_EQ(it->px, 500);
  EXPECT_EQ(it->py, 100);
  ed->pan_x(1);  // the guides' texts move along their lines only
  EXPECT_EQ(l.front().px, 3);
  EXPECT_EQ(std::next(l.begin())->px, 220);

  remove_temporary_labels(l);
  EXPECT_EQ(l.size(), 3u);
  std::ostringstream out;
  save_editor_labels(l, out);
  EXPECT_EQ(out.str(), "num_labels 2\nh 1 2 1 0 0 0\nv 3 4 0 1 0 1\n");
}

TEST(editor_labels_file, ReadsTheCountBoundedAndAllOrNothing) {
  struct { const char* text; bool ok; size_t count; } cases[] = {
      {"num_labels 0\n", true, 1},
      {"num_labels 2\na 1 2 1 1 1 0\nb 3 4 0.5 0.5 0.5 1\n", true, 3},
      {"num_labels 2\na 1 2 1 1 1 0\n", false, 1},          // truncated
      {"num_labels -3\n", false, 1},
      {"num_labels 99999999\na 1 2 1 1 1 0\n", false, 1},  // count beyond any editor's
      {"num_labels 1\na 1 x 1 1 1 0\n", false, 1},          // garbage
      {"num_labels 1\na 1 2 1 1 1 5\n", false, 1},          // no such type
  };
  for (auto& k : cases) {
    editor_labels l;
    l.push_back({"old", 0, 0, 0, 0, 1, 1, 1, 0, 0});
    std::istringstream in(k.text);
    EXPECT_EQ(load_editor_labels(l, in), k.ok) << k.text;
    EXPECT_EQ(l.size(), k.count) << k.text;
    for (auto& e : l) EXPECT_EQ(e.tmp, 0);
  }
  for (int n : {max_editor_labels, max_editor_labels + 1}) {  // the most an editor takes, and one more
    std::string text = "num_labels " + std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) text += "g 0 0 1 1 1 0\n";
    editor_labels l;
    std::istringstream in(text);
    EXPECT_EQ(load_editor_labels(l, in), n <= max_editor_labels);
  }
}

using editor_settings = editor_fixture;

TEST_F(editor_settings, RoundTripWritesTheSameKeysAndValuesInShortestForm) {
  std::string text =
      "editor gater\n"
      "window -0.25 -1.5 1.25 1.5\n"
      "win_chunk 10 20\n"
      "obj_chunk 0.1 0.2\n"
      "snap 3\n"
      "win_resolution 7\n"
      "carry_tangents 1\n"
      "mirror_tangents 1\n"
      "sine_enabled 1\n"
      "label_vertex 1\n"
      "num_labels 2\n"
      "one 0 0.5 0.5 0.5 0.5 0\n"
      "half 0.5 0 1 0 0 1\n"
      "fft_enabled 1\n"
      "samples_enabled 1\n"
      "hz 261.6\n"
      "nperiods 2\n"
      "is_waveform_editor 1\n"
      "draw_curve_only 1\n"
      "sustain_editing 1\n";
  make(text);
  EXPECT_EQ(ed->name, "gater");
  EXPECT_NE(log_text().find("<<< loading curve editor settings from: " + dir + "/test.ed, done >>>"),
            std::string::npos);
  ed->add_vertex_labels();  // temporary vertex numbers are never written
  ed.reset();
  EXPECT_EQ(read("test.ed"), text);
  EXPECT_NE(log_text().find("-- destroyed curve editor: gater ---"), std::string::npos);

  // misspelt keys read the same; values written with trailing zeros come back without them
  std::string odd = text;
  for (const char* k : {"editor", "window", "snap ", "hz"}) odd.replace(odd.find(k), 1, "X");
  odd.replace(odd.find("-0.25"), 5, "-0.2500");
  make(odd);
  ed.reset();
  EXPECT_EQ(read("test.ed"), text);
}

// The sampled display's frequency and periods as set since the load are what the file keeps.
TEST_F(editor_settings, TheDisplaysHzAndPeriodsAsSetAreWritten) {
  std::string text = plain_ed;
  make(text);
  ed->set_hz(220);
  ed->set_nperiods(5);
  ed.reset();
  std::string saved = read("test.ed");
  EXPECT_NE(saved.find("\nhz 220\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\nnperiods 5\n"), std::string::npos) << saved;
}

TEST_F(editor_settings, AMissingFileLeavesDefaultsAndIsNotWritten) {
  ed.reset(new curve_editor("nothing.ed", "curve_editor.hlp"));
  EXPECT_NE(log_text().find("!!! cannot open curve editor settings from: nothing.ed !!!"), std::string::npos);
  EXPECT_EQ(ed->name, "");
  EXPECT_EQ(ed->win_chunk_x, 1);
  EXPECT_EQ(ed->win_per_obj_x, 1);  // never 0 / 0
  ed.reset();
  EXPECT_NE(log_text().find("cannot save \n"), std::string::npos);
  EXPECT_EQ(read("nothing.ed"), "");
}

TEST_F(editor_settings, ABrokenFileIsKeptAsideWholeAndTheFactorysCopyTakesItsPlace) {
  std::string good = plain_ed;
  std::vector<std::string> broken;
  for (size_t cut = good.find('\n'); cut + 1 < good.size(); cut = good.find('\n', cut + 1))
    broken.push_back(good.substr(0, cut + 1));  // truncated after every line but the last
  broken.push_back(std::string(good).replace(good.find("100 100"), 7, "ten ten"));
  broken.push_back(std::string(good).replace(good.find("0 0 800"), 7, "0 0 1e99"));
  broken.push_back(std::string(good).replace(good.find("0 0 800 600"), 11, "5 0 5 600"));   // no width
  broken.push_back(std::string(good).replace(good.find("0 0 800 600"), 11, "0 7 800 7"));   // no height
  broken.push_back(std::string(good).replace(good.find("0 0 800 600"), 11, "0 0 nan 600"));
  broken.push_back(std::string(good).replace(good.find("0 0 800 600"), 11, "100 0 100 600"));
  broken.push_back("\x7f\x45\x4c\x46 garbage\n");
  std::string saved_factory = factory_data_dir;
  factory_data_dir = dir + "/no-factory/";
  for (auto& b : broken) {  // no factory copy: the defaults, and nothing written at exit
    make(b);
    EXPECT_EQ(ed->name, "") << b;
    EXPECT_EQ(ed->win.width, 0) << b;
    ed.reset();
    EXPECT_EQ(read("test.ed.bad"), b);
    EXPECT_EQ(read("test.ed"), "");
  }
  EXPECT_NE(log_text().find("!!! bad curve editor settings file: " + dir + "/test.ed !!!"), std::string::npos);

  factory_data_dir = dir + "/factory/";
  mkdir(factory_data_dir.c_str(), 0755);
  sound_test::spit(factory_data_dir + "test.ed", good);
  make(broken[3]);
  EXPECT_EQ(ed->name, "test-editor");
  ed.reset();
  EXPECT_EQ(read("test.ed"), good);
  EXPECT_EQ(read("test.ed.bad"), broken[3]);
  factory_data_dir = saved_factory;
}

TEST_F(editor_settings, AViewOfAnyFloatsReadsBackExactly) {
  make();
  const float edges[4] = {100.000008f, -0.0123456791f, 123.456789f, 3.14159274f};
  ed->win.set(edges[0], edges[1], edges[2], edges[3]);
  ed->set_chunks(10, 3, 0.1f, 1 / 3.0f);
  ed.reset();
  std::string text = read("test.ed");
  // the shortest text that reads back as the same float
  EXPECT_NE(text.find("window 100.00001 -0.012345679 123.45679 3.1415927\n"), std::string::npos) << text;
  EXPECT_NE(text.find("obj_chunk 0.1 0.33333334\n"), std::string::npos) << text;
  make(text);
  EXPECT_EQ(ed->win.left, edges[0]);
  EXPECT_EQ(ed->win.bottom, edges[1]);
  EXPECT_EQ(ed->win.right, edges[2]);
  EXPECT_EQ(ed->win.top, edges[3]);
  EXPECT_EQ(ed->obj_chunk_y, 1 / 3.0f);
}

TEST_F(editor_settings, ChunksBelowOneAreRaisedSoTheGridCannotHang) {
  std::string text = plain_ed;
  text.replace(text.find("win_chunk 100 100"), 17, "win_chunk 0 -4");
  text.replace(text.find("obj_chunk 1 1"), 13, "obj_chunk 0 2");
  text.replace(text.find("snap 0"), 6, "snap 3");
  make(text);
  EXPECT_EQ(ed->win_chunk_x, 1);
  EXPECT_EQ(ed->win_chunk_y, 1);
  EXPECT_EQ(ed->obj_chunk_x, 1);
  EXPECT_EQ(ed->obj_chunk_y, 2);
  EXPECT_EQ(ed->num_xlines, 2 * 801);
  EXPECT_EQ(ed->num_ylines, 2 * 601);
}

struct snap_menu : quiet_host {
  std::vector<int> shown;
  void show_snap(int mode) override { shown.push_back(mode); }
};

TEST_F(editor_settings, TheSnapModeReadBeforeTheMenuExistsReachesItWhenItComes) {
  std::string text = plain_ed;
  text.replace(text.find("snap 0"), 6, "snap 2");
  make(text);
  snap_menu menu;
  set_editor_host(&menu);
  EXPECT_EQ(menu.shown, std::vector<int>{2});
  press(SDLK_b);
  EXPECT_EQ(menu.shown, (std::vector<int>{2, 3}));
  set_editor_host(nullptr);
}

TEST_F(editor_base, TheSustainMarkerFollowsItsHandlerAndDragsTheKeyboardKeyboardsSustain) {
  std::string text = plain_ed;
  text.replace(text.find("sustain_editing 0"), 17, "sustain_editing 1");
  make(text);
  gotog sustain(2, ed.get());
  keyboard_keyboard_sustain = &sustain;
  EXPECT_FLOAT_EQ(ed->sustain_x, 200);
  const float d = ed->win.handle_radius;
  EXPECT_FLOAT_EQ(ed->sustain_box.left, 200 - d);
  EXPECT_FLOAT_EQ(ed->sustain_box.top, 600);
  EXPECT_FLOAT_EQ(ed->sustain_box.bottom, 600 - 2 * d);

  mouse(300, 300);  // outside the handle: the press does not take it
  left_button = 1;
  tick();
  mouse(350, 300);
  tick();
  EXPECT_FLOAT_EQ(sustain.g, 2);
  left_button = 0;
  tick();
  mouse(205, 590);  // on the handle hanging from the top
  left_button = 1;
  tick();
  EXPECT_TRUE(ed->dragging_sustain);
  EXPECT_FLOAT_EQ(sustain.g, 2);  // the press only takes the handle
  mouse(450, 100);
  tick();
  EXPECT_FLOAT_EQ(sustain.g, 4.5f);
  EXPECT_FLOAT_EQ(ed->sustain_x, 450);
  left_button = 0;
  tick();
  EXPECT_FALSE(ed->dragging_sustain);

  ed->sustain_editing = 0;  // an editor without a marker never starts the drag
  mouse(455, 590);
  left_button = 1;
  tick();
  mouse(100, 100);
  tick();
  EXPECT_FALSE(ed->dragging_sustain);
  EXPECT_FLOAT_EQ(sustain.g, 4.5f);
  left_button = 0;
  keyboard_keyboard_sustain = nullptr;
}
