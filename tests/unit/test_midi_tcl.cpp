// MIDI input through the real interpreter: the procedure calls are valid Tcl with the bytes as
// arguments, and the clock's tempo is visible in `midibpm` when midi-clock runs.
#include "frame/midi_in.h"
#include "midi_fakes.h"
#include "script_fixture.h"
#include "base/clocks.h"

namespace {

class MidiTcl : public script_fixture {
 protected:
  std::vector<std::string> events;
  fake_source* src = nullptr;  // owned by in
  std::unique_ptr<midi_input> in;

  void SetUp() override {
    script_fixture::SetUp();
    make_global(l, "ui_clk", ui_clk);
    ui_clk->set_manual(0);
    auto s = std::make_unique<fake_source>(&events);
    src = s.get();
    in = std::make_unique<midi_input>(std::move(s));  // the program's host: the interpreter
    in->open();
  }
  void TearDown() override {
    in.reset();
    script_fixture::TearDown();
  }
  void send(std::vector<unsigned char> m) {
    src->queue.push_back(std::move(m));
    in->poll();
  }
};

TEST_F(MidiTcl, ProceduresGetTheBytesAndAMissingOneIsHarmless) {
  eval("proc midi-note-on {s n v} {set ::got [list on $s $n $v]}");
  eval("proc midi-pitch-bend {s v a} {set ::bend [list $s $v $a]}");
  send({0x90, 0x3c, 0x64});
  EXPECT_EQ(eval("set got"), "on 144 60 100");
  send({0xE0, 127, 127});
  EXPECT_EQ(eval("set bend"), "224 8191 1");
  send({0x80, 60, 0});  // no midi-note-off defined: an error answer, nothing else
  EXPECT_NE(interp->result_code, 0);
  send({0x90, 61, 1});
  EXPECT_EQ(eval("set got"), "on 144 61 1");
}

TEST_F(MidiTcl, MidiClockSeesTheNewTempo) {
  eval("proc midi-clock {} {set ::seen $::midibpm}");
  send({0xFA});
  for (int k = 1; k <= 48; ++k) {
    ui_clk->set_manual(k / 48.0);
    send({0xF8});
  }
  EXPECT_EQ(midibpm, 120);
  EXPECT_EQ(eval("set seen"), "120.0");
}

TEST_F(MidiTcl, SetVarChoosesAPortTheProbeFoundWithoutOpeningIt) {
  midi_in = in.get();
  src->ports.push_back("sender:pads");
  in->probe();
  EXPECT_EQ(eval("set-var midi_in 1"), "");
  EXPECT_EQ(eval("get-var midi_in fps"), "1 0");
  EXPECT_EQ(eval("set-var midi_in 2"), "midi_in: 2 is not a whole number from 0 to 1");
  EXPECT_EQ(eval("set-var midi_in -5"), "midi_in: -5 is not a whole number from 0 to 1");
  midi_in = nullptr;
  EXPECT_EQ(in->current_port, 1);
  EXPECT_EQ(events, std::vector<std::string>{"open 0 RtMidi Input"});  // only the fixture's open
  in->current_port = 5;  // start-up's open refuses a port the probe did not find, and logs it
  in->open();
  EXPECT_EQ(log_lines().back(), "!!! couldnt open MIDI port 5 !!!");
  EXPECT_EQ(in->opened, 1);
}

}  // namespace
