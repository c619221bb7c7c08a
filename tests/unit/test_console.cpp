// The console: its line cap, number formats and colours, paging bounds, the page size, and the
// command line's history and Esc.
#include <gtest/gtest.h>
#include <SDL/SDL_keysym.h>
#include <cstring>
#include <functional>
#include "base/clocks.h"
#include "base/console_sink.h"
#include "base/input.h"
#include "base/paths.h"
#include "frame/console.h"
#include "widgets/font.h"

// Keyboard state driven by hand, one input tick at a time, on a hand-set clock.
struct key_ticks {
  // The old_ members are initialised before the constructor body runs, so they hold the globals as
  // they were before this struct redirects them. The destructor puts them back; without that,
  // later tests would read arrays that died with this object.
  int old_count = key_count;
  unsigned char* old_state = key_state;
  unsigned char* old_prev = prev_key_state;
  double* old_repeat = key_repeat_time;
  ui_clock* old_clk = ui_clk;
  ui_clock own_clock;
  unsigned char now_keys[SDLK_LAST] = {0};
  unsigned char prev_keys[SDLK_LAST] = {0};
  double repeat[SDLK_LAST] = {0};
  double t = 100;

  key_ticks() {
    // The count matches the length of the three arrays below, so an SDLK code used as an index
    // stays inside them.
    key_count = SDLK_LAST;
    key_state = now_keys;
    prev_key_state = prev_keys;
    key_repeat_time = repeat;
    ui_clk = &own_clock;
    // The clock is set only after ui_clk points at own_clock; the other way round would freeze the
    // clock that the destructor hands back.
    ui_clk->set_manual(t);
    set_us_layout();
  }
  ~key_ticks() {
    key_count = old_count;
    key_state = old_state;
    prev_key_state = old_prev;
    key_repeat_time = old_repeat;
    ui_clk = old_clk;
  }
  // press: the key goes down for one tick of the handler, then up for another; the press is
  // also the tick's one key event, typing the key's own character (SDL's printable key codes
  // are their ASCII codes).
  template <class F>
  void press(int key, F handler) {
    // Both the key state and an event are set, so a handler sees the press whichever of the two it
    // reads. SDLK_a is 97 and types 'a', while SDLK_UP is 273 and carries character 0.
    now_keys[key] = 1;
    add_key_event(key, key < 128 ? key : 0, 0);
    tick(handler);
    now_keys[key] = 0;
    tick(handler);
  }
  // typed: one tick in which every press of the list arrived, as fast typing gives them.
  template <class F>
  void typed(const std::vector<key_event>& presses, F handler) {
    // Only events are queued here and now_keys is not touched. A test whose key must also be seen
    // as down has to set now_keys itself around the call.
    for (const key_event& e : presses) add_key_event(e.key, e.unicode, e.mods);
    tick(handler);
  }
  template <class F>
  void tick(F handler) {
    // The handler must run first, while now_keys and prev_keys still differ for a key that just
    // changed. The events are then cleared so they count in one tick only, the state becomes the
    // previous one, and the clock moves on by 10 ms.
    handler();
    clear_key_events();
    std::memcpy(prev_keys, now_keys, sizeof now_keys);
    t += 0.01;
    ui_clk->set_manual(t);
  }
};

TEST(Console, KeepsTheNewest1024Lines) {
  console c;
  // Of 1030 lines the oldest 6, numbered 0 to 5, fall out, so the front one reads "6". The newest
  // has index 1023, where the folded view stands.
  for (int i = 0; i < 1030; ++i) c << i << '\n';
  ASSERT_EQ(c.line_count, 1024);
  ASSERT_EQ((int)c.lines.size(), 1024);
  EXPECT_EQ(c.lines.front().text, "6");
  EXPECT_EQ(c.lines.back().text, "1029");
  EXPECT_EQ(c.first_visible, 1023) << "folded: only the newest line shows";
}

TEST(Console, NumberFormatsAndColours) {
  console c;
  c << "x" << '\n';
  EXPECT_EQ(c.lines.back().colour.r, 0);
  EXPECT_EQ(c.lines.back().colour.g, 0);
  EXPECT_EQ(c.lines.back().colour.b, 0) << "a line before any colour is black";

  struct { std::function<void(console&)> put; const char* text; } cases[] = {
      {[](console& k) { k << 255u; }, "ff"},
      {[](console& k) { k << -7; }, "-7"},
      {[](console& k) { k << 1.5f; }, "1.500000"},
      {[](console& k) { k << 0.25; }, "0.250000"},
      {[](console& k) { k << 4000000000ul; }, "4000000000"},
      {[](console& k) { k << std::string("a b") << 'c'; }, "a bc"},
  };
  // Each put leaves its text in the unfinished line and the newline commits it. Note that the type
  // decides the format: unsigned int prints in hexadecimal, so 255u gives "ff", while unsigned
  // long prints in decimal.
  for (auto& cs : cases) {
    cs.put(c);
    c << '\n';
    EXPECT_EQ(c.lines.back().text, cs.text);
  }
  c << console_red << "no" << '\n';
  EXPECT_EQ(c.lines.back().colour.r, console_red.r);
  EXPECT_EQ(c.lines.back().colour.g, console_red.g);
  c << "still red" << '\n';
  EXPECT_EQ(c.lines.back().colour.g, console_red.g) << "a colour stays until changed";
}

TEST(Console, PushLinesDropsEmptyLines) {
  console c;
  // The text holds two empty pieces, one between the doubled newlines and one after the last
  // newline, and neither may become a line.
  push_lines("one line\n\nnext\n", c);
  ASSERT_EQ(c.line_count, 2);
  EXPECT_EQ(c.lines[0].text, "one line");
  EXPECT_EQ(c.lines[1].text, "next");
  push_lines("", c);
  EXPECT_EQ(c.line_count, 2);
}

TEST(Console, PageSizeIsNeverBelowOne) {
  EXPECT_EQ(console::calc_lines_per_page(100, 12), 1);
  // The page size is height / line height - 7, raised to 1 if lower. For 768 and 12 that is 64 - 7
  // = 57; for 40 and 12 it is 3 - 7 = -4, hence 1. A line height of 0 counts as 1: 100 - 7 = 93.
  EXPECT_EQ(console::calc_lines_per_page(768, 12), 57);
  EXPECT_EQ(console::calc_lines_per_page(40, 12), 1) << "a very low window";
  EXPECT_EQ(console::calc_lines_per_page(0, 12), 1);
  EXPECT_EQ(console::calc_lines_per_page(100, 0), 93) << "no line height: no division by zero";
}

TEST(Console, PagingAnEmptyConsoleStaysAtTheTop) {
  key_ticks k;
  console c;
  c.set_folded(0);
  auto feed = [&] { c.handle_input(); };
  // With no lines, the index of the last line would be -1. Clamping to the last line alone would
  // therefore go below 0, so each key has to leave first_visible at 0.
  for (int key : {SDLK_PAGEDOWN, SDLK_END, SDLK_DOWN, SDLK_PAGEUP, SDLK_UP}) {
    k.press(key, feed);
    EXPECT_EQ(c.first_visible, 0) << "key " << key;
  }
  c.set_folded(1);
  EXPECT_EQ(c.first_visible, 0);
}

TEST(Console, PagingStaysInsideTheLines) {
  key_ticks k;
  console c;
  for (int i = 0; i < 5; ++i) c << i << '\n';
  c.lines_per_page = 3;
  auto feed = [&] { c.handle_input(); };
  k.press(SDLK_HOME, feed);
  EXPECT_EQ(c.first_visible, 0);
  k.press(SDLK_PAGEDOWN, feed);
  EXPECT_EQ(c.first_visible, 3);
  k.press(SDLK_PAGEDOWN, feed);
  EXPECT_EQ(c.first_visible, 4);
  k.press(SDLK_PAGEUP, feed);
  EXPECT_EQ(c.first_visible, 1);
  k.press(SDLK_PAGEUP, feed);
  EXPECT_EQ(c.first_visible, 0);
}

TEST(Console, HistoryWrapsBothWays) {
  key_ticks k;
  console c;
  c.history = {"first", "second", "third"};
  // The arrows show the entry at history_index and move the index afterwards. Starting at 2, the
  // first Up therefore shows "third" itself and the fourth Up, having wrapped, shows it again.
  c.history_index = 2;
  auto feed = [&] { c.handle_input(); };
  k.press(SDLK_TAB, feed);
  ASSERT_EQ(c.command_mode, 1);
  EXPECT_EQ(capture_widget, &c);
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    k.press(SDLK_UP, feed);
    shown.push_back(c.command_line.text);
    EXPECT_EQ(c.cursor, (int)c.command_line.text.size());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"third", "second", "first", "third"}));
  shown.clear();
  // Down follows the same rule: from 1 it shows "second" before moving on to "third" and wrapping
  // to "first".
  c.history_index = 1;
  for (int i = 0; i < 3; ++i) {
    k.press(SDLK_DOWN, feed);
    shown.push_back(c.command_line.text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"second", "third", "first"}));
  // The second Tab closes the command mode and gives up the capture. The console is a local
  // object, so a capture_widget left set would point at a dead one in the next test.
  k.press(SDLK_TAB, feed);
  EXPECT_EQ(capture_widget, nullptr);
}

TEST(Console, TypingAndCursorMoves) {
  key_ticks k;
  console c;
  auto feed = [&] { c.handle_input(); };
  k.press(SDLK_TAB, feed);
  for (int key : {SDLK_a, SDLK_b, SDLK_c}) k.press(key, feed);
  EXPECT_EQ(c.command_line.text, "abc");
  EXPECT_EQ(c.cursor, 3);
  k.press(SDLK_LEFT, feed);
  EXPECT_EQ(c.cursor, 2);
  EXPECT_EQ(c.cursor_x, get_text_width("ab")) << "the cursor's pixels follow every move";
  k.press(SDLK_x, feed);
  EXPECT_EQ(c.command_line.text, "abxc");
  // In "abxc" the cursor stands at 3, behind the x. The two presses take away x and then b, the
  // characters before the cursor, which leaves "ac" with the cursor at 1.
  k.press(SDLK_BACKSPACE, feed);
  k.press(SDLK_BACKSPACE, feed);
  EXPECT_EQ(c.command_line.text, "ac");
  EXPECT_EQ(c.cursor, 1);
  for (int i = 0; i < 5; ++i) k.press(SDLK_RIGHT, feed);
  EXPECT_EQ(c.cursor, 2) << "at most the text's length";
  EXPECT_EQ(c.cursor_x, get_text_width("ac"));
  // Return sends the line to both the printed lines and the history, moves history_index to the
  // new entry and empties the command line, whose cursor goes back to 0.
  k.press(SDLK_RETURN, feed);
  ASSERT_EQ(c.line_count, 1);
  EXPECT_EQ(c.lines[0].text, "ac");
  EXPECT_EQ(c.lines[0].colour.b, 1) << "a typed line keeps the command line's white";
  EXPECT_EQ(c.history, (std::vector<std::string>{"ac"}));
  EXPECT_EQ(c.history_index, 0);
  EXPECT_EQ(c.command_line.text, "");
  EXPECT_EQ(c.cursor_x, 0);
  EXPECT_EQ(c.command_mode, 1) << "the command mode stays on";
  // Esc closes the mode so that capture_widget no longer refers to this console when it goes out
  // of scope.
  k.press(SDLK_ESCAPE, feed);
}

TEST(Console, EscRestoresTheSavedCommandLine) {
  key_ticks k;
  console c;
  // This text is there before the command mode opens. Tab puts it aside and Esc brings it back,
  // discarding the unfinished "q".
  c.command_line.text = "hint of a mode";
  auto feed = [&] { c.handle_input(); };
  k.press(SDLK_TAB, feed);
  EXPECT_EQ(c.command_line.text, "");
  k.press(SDLK_q, feed);
  EXPECT_EQ(c.command_line.text, "q");
  k.press(SDLK_ESCAPE, feed);
  EXPECT_EQ(c.command_mode, 0);
  EXPECT_EQ(c.command_line.text, "hint of a mode");
  EXPECT_EQ(capture_widget, nullptr);
}

// Typed fast, many presses land in one input tick: the command line takes them in their order,
// with the characters the window system made of them (Shift applied), edits included, and what
// follows a Return already belongs to the next line.
TEST(Console, TheCommandLineTakesTypedCharactersInOrder) {
  key_ticks k;
  console c;
  auto feed = [&] { c.handle_input(); };
  auto ch = [](char x, int key) { return key_event{key, (unsigned)(unsigned char)x, 0}; };
  auto shifted = [](char x, int key) { return key_event{key, (unsigned)(unsigned char)x, KMOD_LSHIFT}; };
  // Tab and the first characters in the same tick
  k.now_keys[SDLK_TAB] = 1;
  // typed only queues events, so Tab's key state is set by hand around this call. The Tab event
  // opens the mode without adding a character, and the presses after it in the same tick already
  // go to the command line.
  k.typed({ch('\t', SDLK_TAB), ch('p', SDLK_p), ch('u', SDLK_u), ch('t', SDLK_t), ch('s', SDLK_s),
           ch(' ', SDLK_SPACE), shifted('$', SDLK_4), ch('f', SDLK_f)}, feed);
  k.now_keys[SDLK_TAB] = 0;
  ASSERT_EQ(c.command_mode, 1);
  EXPECT_EQ(c.command_line.text, "puts $f");
  // The Backspace removes only the second bracket, so Return commits "puts $f [expr 6*7]". The Q
  // after it starts the next line, and Left Shift and F5 carry character 0.
  k.typed({ch(' ', SDLK_SPACE), shifted('[', SDLK_LEFTBRACKET), ch('[', SDLK_LEFTBRACKET),
           {SDLK_BACKSPACE, 8, 0}, ch('e', SDLK_e), ch('x', SDLK_x), ch('p', SDLK_p), ch('r', SDLK_r),
           ch(' ', SDLK_SPACE), ch('6', SDLK_6), shifted('*', SDLK_8), ch('7', SDLK_7),
           shifted(']', SDLK_RIGHTBRACKET), {SDLK_RETURN, 13, 0}, shifted('Q', SDLK_q),
           {SDLK_LSHIFT, 0, KMOD_LSHIFT}, {SDLK_F5, 0, 0}},
          feed);
  ASSERT_EQ(c.line_count, 1);
  EXPECT_EQ(c.lines[0].text, "puts $f [expr 6*7]");
  EXPECT_EQ(c.history, (std::vector<std::string>{"puts $f [expr 6*7]"}));
  EXPECT_EQ(c.command_line.text, "Q") << "keys without a character type nothing";
  EXPECT_EQ(c.cursor, 1);
  // Tab with Alt held is no toggle; Esc ends the line and drops what follows it in the tick
  k.typed({{SDLK_TAB, 9, KMOD_LALT}, {SDLK_ESCAPE, 27, 0}, ch('z', SDLK_z)}, feed);
  EXPECT_EQ(c.command_mode, 0);
  // The command line was empty when the mode opened, so Esc restores an empty text. The unfinished
  // "Q" is dropped without being committed, which is why line_count stays 1.
  EXPECT_EQ(c.command_line.text, "");
  EXPECT_EQ(c.line_count, 1);
}

// A click on the fold arrow while the command line is open folds the console and leaves the
// keyboard with the command line: nothing typed afterwards may reach the screen behind it.
TEST(Console, TheFoldArrowLeavesTheKeyboardWithTheCommandLine) {
  key_ticks k;
  console c;
  c.fold_arrow.set_pos(1, 1);
  auto feed = [&] {
    // the screen manager's rule: the capture widget alone, else the screen's widgets in turn
    if (capture_widget) capture_widget->handle_input();
    else c.handle_input();
  };
  k.press(SDLK_TAB, feed);
  ASSERT_EQ(capture_widget, &c);
  int folded = c.folded;
  mouse_x = c.fold_arrow.extents.left + 1;
  mouse_y = c.fold_arrow.extents.bottom + 1;
  left_button = 1;
  // The button stays down for two ticks, yet the arrow may act only once: a second toggle would
  // bring folded back to its old value.
  k.tick(feed);
  k.tick(feed);
  left_button = 0;
  k.tick(feed);
  EXPECT_EQ(c.folded, !folded) << "the arrow folded the console once";
  EXPECT_EQ(capture_widget, &c);
  k.press(SDLK_a, feed);
  EXPECT_EQ(c.command_line.text, "a");
  k.press(SDLK_ESCAPE, feed);
  EXPECT_EQ(capture_widget, nullptr);
  mouse_x = mouse_y = 0;
}

TEST(Console, LayoutFollowsTheScreenFontAndTheWindow) {
  std::string saved_dir = user_data_dir;
  user_data_dir = std::string(TIRREL_SOURCE_DIR) + "/factory/";
  font f("qor.fnt");
  font* saved_font = screen_font;
  // f is a local, so screen_font has to be put back before the test ends or it would point at a
  // destroyed font.
  screen_font = &f;
  console c;
  for (int i = 0; i < 100; ++i) c << i << '\n';
  c.set_folded(0);
  c.set_window(box<int>(0, 0, 799, 599));
  int lh = f.line_height + f.line_spacing;
  ASSERT_GT(f.line_height, 0);
  EXPECT_EQ(c.line_height, lh);
  EXPECT_EQ(c.lines_per_page, 599 / lh - 7);
  EXPECT_EQ(c.text_x, get_text_width(">>"));
  EXPECT_EQ(c.text_y, 599 - lh);
  EXPECT_EQ(c.first_visible, 100 - c.lines_per_page) << "open: the newest page shows";
  // A top edge of 29 leaves no room: with a line height of 4 or more, 29 / lh - 7 is 0 or less and
  // becomes 1. The page then starts at 100 - 1 = 99.
  c.set_window(box<int>(0, 0, 799, 29));
  EXPECT_EQ(c.lines_per_page, 1) << "a very low window";
  EXPECT_EQ(c.first_visible, 99);
  screen_font = saved_font;
  user_data_dir = saved_dir;
}

TEST(Console, TheSoundEngineSpeaksThroughTheConsoleWhileItExists) {
  {
    console c;
    // The print names no console: it reaches c through sound_console, which is set while c exists
    // and is null again once the scope ends.
    console_print("All curve mixes are complete.", console_sink::green);
    ASSERT_EQ(c.lines.size(), 1u);
    EXPECT_EQ(c.lines.back().text, "All curve mixes are complete.");
    EXPECT_EQ(c.lines.back().colour.g, console_green.g);
    EXPECT_EQ(c.lines.back().colour.r, console_green.r);
  }
  EXPECT_EQ(sound_console, nullptr);
  console_print("dropped, not a crash", console_sink::red);
}

TEST(Console, AHeldLineStaysInTheFoldedViewItsTimeThenTheNewestShows) {
  key_ticks keys;  // the clock at 100 s
  console c;
  console_print("@ voice-waveform", console_sink::yellow);
  EXPECT_EQ(c.folded_line()->text, "@ voice-waveform");
  // The hold is 3 seconds from the clock's 100, so it covers 102.9 but not 103.1. The lines
  // printed meanwhile are still stored, and by then the newest reads 80%, the fourth step of 20.
  console_print_held("loaded saw [4/7]", console_sink::current, 3);
  ASSERT_EQ(c.lines.size(), 2u);
  EXPECT_EQ(c.lines.back().text, "loaded saw [4/7]") << "committed as any other line";
  struct { double at; const char* shown; } times[] = {
      {100.4, "loaded saw [4/7]"}, {101.0, "loaded saw [4/7]"}, {102.9, "loaded saw [4/7]"},
      {103.1, "Curve mixing is 80% complete"},
  };
  int percent = 0;
  for (auto& k : times) {
    ui_clk->set_manual(k.at);
    console_print("Curve mixing is " + std::to_string(percent += 20) + "% complete", console_sink::yellow);
    EXPECT_EQ(c.folded_line()->text, k.shown) << k.at;
  }
  EXPECT_EQ(c.lines.size(), 6u);

  // a newer held line takes the place; the command line's answers are never hidden
  console_print_held("loaded organ [6/7]", console_sink::current, 3);
  console_print("Curve mixing is 0% complete", console_sink::yellow);
  EXPECT_EQ(c.folded_line()->text, "loaded organ [6/7]");
  // The clock still stands at 103.1, inside the new 3 seconds, so it is the command mode alone
  // that lets the newest line through here.
  c.toggle_command_mode();
  EXPECT_EQ(c.folded_line()->text, "Curve mixing is 0% complete");
  c.toggle_command_mode();
}

TEST(Console, APageCanStartAtTheFirstOfTheLinesJustPrinted) {
  console c;
  c.lines_per_page = 10;
  for (int i = 0; i < 40; ++i) c << i << '\n';
  // The start is counted back from the end, 40 - 25 = 15, whatever the page size; the newest page
  // of 10 would start at 30. Asking for 100 gives -60, which is raised to 0.
  console_show_page_from_end(25);  // a help text of 25 lines: its first line at the top
  EXPECT_FALSE(c.folded);
  EXPECT_EQ(c.first_visible, 15);
  EXPECT_EQ(c.lines[c.first_visible].text, "15");
  console_show_page_from_end(100);
  EXPECT_EQ(c.first_visible, 0);
}

TEST(Console, TheStartHintGoesWhenTheUserPlaysOrTypes) {
  key_ticks keys;
  int saved_x = mouse_x, saved_y = mouse_y, saved_inside = pointer_inside;
  struct { const char* what; std::function<void()> act; } acts[] = {
      {"a key", [&] { add_key_event(SDLK_a, 'a', 0); }},
      {"the left button", [&] { left_button = 1; }},
      {"the right button", [&] { right_button = 4; }},
      {"a sweep of the mouse", [&] { mouse_x += console::hint_motion; }},
  };
  for (auto& k : acts) {
    console c;
    mouse_x = 100;
    mouse_y = 100;
    pointer_inside = 1;
    c.show_hint("F1: help   Tab: the console");
    // Fifty pixels in steps of ten leave the hint standing, while one jump of hint_motion takes it
    // down. The events are cleared after each pass so that none is left for the act under test.
    for (int i = 0; i < 5; ++i) {  // a little motion is not playing yet
      mouse_x += 10;
      c.handle_input();
      clear_key_events();
    }
    EXPECT_EQ(c.hint, "F1: help   Tab: the console") << k.what;
    k.act();
    c.handle_input();
    clear_key_events();
    // The buttons are globals that key_ticks does not restore; left down, they would take the hint
    // from the next case's console before its own act.
    left_button = right_button = 0;
    EXPECT_EQ(c.hint, "") << k.what;
  }
  mouse_x = saved_x;
  mouse_y = saved_y;
  pointer_inside = saved_inside;
}
