// MIDI input without devices: a scripted message source and a recording script host stand in
// for the library and the interpreter.
#include "test_files.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "base/log.h"
#include "frame/midi_in.h"
#include "midi_fakes.h"
#include "base/clocks.h"

namespace {

// Feeds raw MIDI bytes to a midi_input and checks what comes out on three sides: the script calls
// and tempos in host, the note calls in kkb, and the log file. A test calls make(), puts messages
// in the fake source with queue(), and moves them on with in->poll(), one message a poll. Time
// stands still at the value given to ui_clk until a test sets another, so tempo results do not
// depend on the machine's speed. The fake source writes its port opens and closes into events.
class MidiInput : public ::testing::Test {
 protected:
  std::vector<std::string> events;
  fake_source* src = nullptr;  // owned by in
  recording_host host;
  recording_notes kkb;
  std::unique_ptr<midi_input> in;
  bool own_clock = false;

  // The clock is a global that may already exist. own_clock records that this fixture made it, so
  // TearDown deletes it in that case alone and otherwise just ends the manual time.
  void SetUp() override {
    if (!ui_clk) {
      ui_clk = new ui_clock;
      own_clock = true;
    }
    ui_clk->set_manual(0);
    // CTest runs every case in a process of its own, in parallel: one log each
    log_path = std::string("midi_log_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    open_log(log_path.c_str());
  }
  void TearDown() override {
    // The input goes first, while the clock and the log it works with still exist.
    in.reset();
    ui_clk->clear_manual();
    if (own_clock) {
      delete ui_clk;
      ui_clk = nullptr;
    }
    close_log();
  }
  // make: an input over the fake source, port 0 open, the keyboard-keyboard attached.
  void make(bool open_port = true) {
    auto s = std::make_unique<fake_source>(&events);
    // The raw pointer has to be taken before the move below, which leaves s null. It is valid for
    // as long as in holds the source.
    src = s.get();
    in = std::make_unique<midi_input>(std::move(s), &host);
    in->notes = &kkb;
    if (open_port) in->open();
  }
  void queue(std::vector<unsigned char> m) { src->queue.push_back(std::move(m)); }
  std::string log() { return read_file(log_path.c_str()); }
  std::string log_path;
};

TEST_F(MidiInput, ProbeAndOpenLogTheApiPortsAndThePortOpened) {
  make();
  EXPECT_EQ(in->num_ports, 1);
  EXPECT_EQ(in->port_names, std::vector<std::string>{"sender:keys"});
  EXPECT_EQ(in->opened, 1);
  EXPECT_EQ(events, std::vector<std::string>{"open 0 RtMidi Input"});
  EXPECT_EQ(log(),
            "*** current MIDI API = JACK ***\n"
            "+++ found 1 MIDI input ports +++\n"
            "+++ opened MIDI input port 0 [sender:keys] +++\n");
}

TEST_F(MidiInput, PortsOutsideTheProbedOnesAreRefusedAndTheOpenPortStays) {
  make();
  for (int bad : {-1, 1, 7}) {
    SCOPED_TRACE(bad);
    in->set_port(bad);
    // The log grows through the loop, so the search is for the line with this port's own number; a
    // line from an earlier round cannot satisfy it.
    EXPECT_NE(log().find("!!! couldnt open MIDI port " + std::to_string(bad) + " !!!\n"),
              std::string::npos);
    EXPECT_EQ(in->opened, 1);
  }
  // no close: the previously open port is still the one in use
  EXPECT_EQ(events, std::vector<std::string>{"open 0 RtMidi Input"});
  queue({0x90, 60, 100});
  in->poll();
  EXPECT_EQ(host.scripts, std::vector<std::string>{"midi-note-on 144 60 100"});
}

TEST_F(MidiInput, ReopeningClosesFirstAndALibraryErrorLeavesNoPortOpen) {
  make();
  src->fail_open = true;
  in->set_port(0);
  // The close comes before the new open is tried. When that open fails, the former port is already
  // gone, which is why opened falls to 0 and the message queued below goes nowhere.
  EXPECT_EQ(events, (std::vector<std::string>{"open 0 RtMidi Input", "close"}));
  EXPECT_EQ(in->opened, 0);
  EXPECT_NE(log().find("!!! couldnt open MIDI port 0 !!!\n!!! MIDI error: port went away !!!\n"),
            std::string::npos);
  queue({0x90, 60, 100});
  in->poll();
  EXPECT_TRUE(host.scripts.empty());
}

TEST_F(MidiInput, NoPortsOrNoApiMeansNothingOpensAndPollingDoesNothing) {
  auto s = std::make_unique<fake_source>(&events);
  s->ports.clear();
  // A waiting message makes the poll below meaningful: with no port open it must not reach the
  // host.
  s->queue.push_back({0x90, 60, 100});
  in = std::make_unique<midi_input>(std::move(s), &host);
  in->open();
  in->poll();
  EXPECT_EQ(in->opened, 0);
  EXPECT_TRUE(host.scripts.empty());
  EXPECT_EQ(log(),
            "*** current MIDI API = JACK ***\n"
            "!!! found no MIDI input ports !!!\n"
            "!!! couldnt open MIDI port 0 !!!\n");

  // Opening the same path again starts an empty log, so the comparison below sees the second
  // input's lines alone.
  open_log(log_path.c_str());
  in = std::make_unique<midi_input>(nullptr, &host);
  in->open();
  in->poll();
  EXPECT_EQ(log(),
            "!!! MIDI API not found. No MIDI input is possible !!!\n"
            "!!! found no MIDI input ports !!!\n"
            "!!! couldnt open MIDI port 0 !!!\n");
}

TEST_F(MidiInput, EachMessageKindReachesItsProcedureAndTheKeyboard) {
  struct row {
    std::vector<unsigned char> msg;
    const char* script;  // nullptr: dropped
    const char* note;    // what the keyboard-keyboard is told; nullptr: nothing
  };
  // The first number of a script call is the whole status byte, channel included: 0x9F gives 159.
  // A bend is low + 128 * high - 8192, so {0, 96} gives 12288 - 8192 = 4096. Its fraction divides
  // by 8191 above zero and by 8192 below, so both ends reach exactly 1 and -1: 4096 / 8191 =
  // 0.500061, -1 / 8192 = -0.00012207.
  const row rows[] = {
      {{0x90, 60, 100}, "midi-note-on 144 60 100", "on 60 100"},
      {{0x9F, 127, 0}, "midi-note-on 159 127 0", "on 127 0"},
      {{0x80, 60, 64}, "midi-note-off 128 60 64", "off 60"},
      {{0xB2, 7, 127}, "midi-cc 178 7 127", nullptr},
      {{0xC0, 5}, "midi-program-change 192 5", nullptr},
      {{0xE0, 0, 64}, "midi-pitch-bend 224 0 0", "bend 0"},
      {{0xE0, 127, 127}, "midi-pitch-bend 224 8191 1", "bend 1"},
      {{0xE0, 0, 0}, "midi-pitch-bend 224 -8192 -1", "bend -1"},
      {{0xE3, 0, 96}, "midi-pitch-bend 227 4096 0.500061", "bend 0.500061"},
      {{0xE0, 127, 63}, "midi-pitch-bend 224 -1 -0.00012207", "bend -0.00012207"},
      {{0xFA}, "midi-start", nullptr},
      {{0xFE}, nullptr, nullptr},              // active sensing
      {{0xA0, 60, 10}, nullptr, nullptr},      // polyphonic pressure
      {{0xD0, 10}, nullptr, nullptr},          // channel pressure
      {{0xF0, 0x7E, 0xF7}, nullptr, nullptr},  // system exclusive
      {{0x90, 60}, nullptr, nullptr},          // too short to be a note
      // data bytes are seven bits, whatever a broken sender puts there
      {{0x90, 0xBC, 0xE4}, "midi-note-on 144 60 100", "on 60 100"},
      {{0x80, 0xFF, 0x80}, "midi-note-off 128 127 0", "off 127"},
      {{0xE0, 0xFF, 0xFF}, "midi-pitch-bend 224 8191 1", "bend 1"},
      {{0xE0, 0x80, 0x80}, "midi-pitch-bend 224 -8192 -1", "bend -1"},
      {{0xE0}, nullptr, nullptr},
  };
  make();
  for (const row& r : rows) {
    SCOPED_TRACE(r.script ? r.script : "dropped");
    // One input serves the whole table, so the records are emptied to compare this row's calls
    // alone.
    host.scripts.clear();
    kkb.calls.clear();
    queue(r.msg);
    in->poll();
    EXPECT_TRUE(src->queue.empty());  // taken from the queue even when dropped
    EXPECT_EQ(host.scripts, r.script ? std::vector<std::string>{r.script} : std::vector<std::string>{});
    EXPECT_EQ(kkb.calls, r.note ? std::vector<std::string>{r.note} : std::vector<std::string>{});
  }
}

TEST_F(MidiInput, WithoutTheKeyboardNotesStillReachTheProcedures) {
  make();
  in->notes = nullptr;
  queue({0x90, 60, 100});
  queue({0xE0, 0, 0});
  in->poll();
  in->poll();
  EXPECT_EQ(host.scripts, (std::vector<std::string>{"midi-note-on 144 60 100", "midi-pitch-bend 224 -8192 -1"}));
}

TEST_F(MidiInput, OneMessagePerPollInOrder) {
  make();
  queue({0x90, 60, 100});
  queue({0x80, 60, 0});
  in->poll();
  EXPECT_EQ(host.scripts, std::vector<std::string>{"midi-note-on 144 60 100"});
  EXPECT_EQ(src->queue.size(), 1u);
  in->poll();
  in->poll();  // nothing left: nothing happens
  EXPECT_EQ(host.scripts, (std::vector<std::string>{"midi-note-on 144 60 100", "midi-note-off 128 60 0"}));
}

TEST_F(MidiInput, ClockAt24PerBeatAnd120BpmReportsOncePerSecondOrMore) {
  make();
  ui_clk->set_manual(5);
  queue({0xFA});  // start: the count begins now
  in->poll();
  EXPECT_EQ(in->last_clock_time, 5);
  host.scripts.clear();
  // 120 beats per minute = 48 ticks per second
  for (int k = 1; k <= 48; ++k) {
    // The time is computed from k rather than summed up, so tick 48 falls on exactly 6. Added
    // rounding errors could leave it just short of a full second and delay the report by a tick.
    ui_clk->set_manual(5 + k / 48.0);
    queue({0xF8});
    in->poll();
    if (k < 48) {
      ASSERT_TRUE(host.bpms.empty()) << k;
    }
  }
  // 48 ticks at 24 per beat are 2 beats in one second, hence 120. The report also sets the count
  // to 0 and its time to 6, so the 36 ticks that follow are measured alone: 1.5 beats a second,
  // 90.
  EXPECT_EQ(host.bpms, std::vector<double>{120});
  EXPECT_EQ(host.scripts, std::vector<std::string>{"midi-clock"});
  EXPECT_EQ(in->clock_ticks, 0);
  EXPECT_EQ(in->last_clock_time, 6);
  // the next second at 90 bpm (36 ticks)
  for (int k = 1; k <= 36; ++k) {
    ui_clk->set_manual(6 + k / 36.0);
    queue({0xF8});
    in->poll();
  }
  EXPECT_EQ(host.bpms, (std::vector<double>{120, 90}));
}

TEST_F(MidiInput, StartResetsTheClockCountAndItsTime) {
  make();
  ui_clk->set_manual(1);
  for (int k = 0; k < 10; ++k) {
    queue({0xF8});
    in->poll();
  }
  EXPECT_EQ(in->clock_ticks, 10);
  ui_clk->set_manual(1.9);
  queue({0xFA});
  in->poll();
  EXPECT_EQ(in->clock_ticks, 0);
  EXPECT_EQ(in->last_clock_time, 1.9);
  // 2.5 is 1.5 seconds after the first poll but 0.6 after the start. A report here would mean that
  // the start had left the old time in place.
  ui_clk->set_manual(2.5);  // a second after the first poll, but not after the start
  queue({0xF8});
  in->poll();
  EXPECT_TRUE(host.bpms.empty());
  EXPECT_EQ(host.scripts, std::vector<std::string>{"midi-start"});
}

TEST_F(MidiInput, TheFirstPollStartsTheClockTime) {
  make();
  ui_clk->set_manual(3);
  // Without this poll the time would begin at the first tick, 3 + 1/24, and the 24th tick would
  // come less than a second later, with no report.
  in->poll();  // nothing waiting, yet the count's time starts here
  for (int k = 1; k <= 24; ++k) {
    ui_clk->set_manual(3 + k / 24.0);
    queue({0xF8});
    in->poll();
  }
  EXPECT_EQ(host.bpms, std::vector<double>{60});  // 24 ticks over one second
}

}  // namespace
