// MIDI input over RtMidi. On Linux the input is made for the ALSA sequencer and, when that cannot
// start (a machine without a sequencer), for JACK. Every library call that can fail is caught
// here: a failed library costs the program its MIDI input, never its run. The main loop polls one
// message per input tick, so a burst is spread over as many ticks and Tcl runs on the main
// thread only.
#include "frame/midi_in.h"
#include <rtmidi/RtMidi.h>
#include <sstream>
#include "base/clocks.h"
#include "base/log.h"
#include "frame/console.h"
#include "frame/tcl_interp.h"
#include "stage/instrument.h"

midi_input* midi_in = nullptr;

namespace {

// The RtMidi input object behind midi_source.
class rtmidi_source : public midi_source {
 public:
  explicit rtmidi_source(std::unique_ptr<RtMidiIn> in) : in(std::move(in)) {}

  std::string api_name() override {
    switch (in->getCurrentApi()) {
      case RtMidi::LINUX_ALSA: return "ALSA";
      case RtMidi::UNIX_JACK: return "JACK";
      case RtMidi::MACOSX_CORE: return "Mac OS X Core";
      case RtMidi::WINDOWS_MM: return "Windows Multimedia";
      default: return "";
    }
  }
  int port_count() override { return static_cast<int>(in->getPortCount()); }
  std::string port_name(int port) override { return in->getPortName(static_cast<unsigned>(port)); }
  void open_port(int port, const std::string& own_name) override {
    in->openPort(static_cast<unsigned>(port), own_name);
    in->ignoreTypes(false, false, false);  // system exclusive, timing and active sensing all arrive
  }
  void close_port() override { in->closePort(); }
  bool next(std::vector<unsigned char>& msg) override {
    in->getMessage(&msg);
    return !msg.empty();
  }

 private:
  std::unique_ptr<RtMidiIn> in;  // the library's input object with its queue
};

// The program's host: the Tcl interpreter.
class tcl_midi_host : public midi_script_host {
 public:
  void run(const std::string& script) override {
    // as typed: the procedure's answer shows in the console
    if (cons) cons->run(script);
    else if (interp) interp->eval(script);
  }
  void set_midibpm(double bpm) override {
    midibpm = bpm;
    if (interp) interp->update_var("midibpm");
  }
};

tcl_midi_host tcl_host;

// The program's target of notes and bends: every instrument, through the instrument base (the
// keyboard-keyboard plays them; the others take none).
class instrument_notes : public midi_note_target {
 public:
  void note_on(int key, int velocity) override {
    for_each_instrument([=](instrument* ins) { ins->midi_note_on(key, velocity); });
  }
  void note_off(int key) override {
    for_each_instrument([=](instrument* ins) { ins->midi_note_off(key); });
  }
  void pitch_bend(float amount) override {
    for_each_instrument([=](instrument* ins) { ins->midi_pitch_bend(amount); });
  }
};

instrument_notes every_instrument;

// try_api: the library's input object for one API, or null after logging why it could not start.
std::unique_ptr<RtMidiIn> try_api(RtMidi::Api api, const char* name) {
  try {
    return std::make_unique<RtMidiIn>(api, "Tirrel", 100);
  } catch (const std::exception& e) {
    log_file << "!!! couldnt create MIDI input for " << name << ": " << e.what() << " !!!"
             << std::endl;
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<midi_source> make_rtmidi_source() {
  // the ALSA and JACK libraries tell the terminal why they cannot start: the log is the place
  stderr_into_log warnings("MIDI library");
  std::unique_ptr<RtMidiIn> in = try_api(RtMidi::LINUX_ALSA, "ALSA");
  if (!in) in = try_api(RtMidi::UNIX_JACK, "JACK");
  if (!in) return nullptr;
  return std::make_unique<rtmidi_source>(std::move(in));
}

midi_input::midi_input() : midi_input(make_rtmidi_source(), nullptr) { notes = &every_instrument; }

midi_input::midi_input(std::unique_ptr<midi_source> src, midi_script_host* h)
    : source(std::move(src)), host(h ? h : &tcl_host) {
  probe();
}

midi_input::~midi_input() {
  if (opened) midi_port_open = 0;
  if (opened && source) {
    try {
      source->close_port();
    } catch (const std::exception&) {
      // the library is going away with the process; nothing left to tell
    }
  }
}

/*
 * probe: counts the input ports and reads their names.
 * Side effects: num_ports, port_names and (with ports) current_port = 0; logs the MIDI API and
 * the port count. A library error while probing counts as no ports, with a log line.
 */
void midi_input::probe() {
  stderr_into_log warnings("MIDI library");
  num_ports = 0;
  port_names.clear();
  std::string api = source ? source->api_name() : "";
  if (api.empty()) {
    log_file << "!!! MIDI API not found. No MIDI input is possible !!!" << std::endl;
  } else {
    log_file << "*** current MIDI API = " << api << " ***" << std::endl;
    try {
      int n = source->port_count();
      std::vector<std::string> names;
      for (int i = 0; i < n; ++i) names.push_back(source->port_name(i));
      num_ports = n;
      port_names = std::move(names);
    } catch (const std::exception& e) {
      log_file << "!!! couldnt list MIDI input ports: " << e.what() << " !!!" << std::endl;
    }
  }
  if (num_ports > 0) {
    log_file << "+++ found " << num_ports << " MIDI input ports +++" << std::endl;
    current_port = 0;
  } else {
    log_file << "!!! found no MIDI input ports !!!" << std::endl;
  }
}

/*
 * open: opens the port current_port, closing the open one first.
 * Side effects: opened; logs the port opened, or the refusal of a port outside the probed ones
 * (negative numbers too), in which case the open port stays open. A library error leaves no
 * port open and is logged.
 */
void midi_input::open() {
  if (current_port < 0 || current_port >= num_ports || !source) {
    log_file << "!!! couldnt open MIDI port " << current_port << " !!!" << std::endl;
    return;
  }
  stderr_into_log warnings("MIDI library");
  try {
    if (opened) {
      opened = midi_port_open = 0;
      source->close_port();
    }
    source->open_port(current_port, "RtMidi Input");
  } catch (const std::exception& e) {
    log_file << "!!! couldnt open MIDI port " << current_port << " !!!" << std::endl;
    log_file << "!!! MIDI error: " << e.what() << " !!!" << std::endl;
    return;
  }
  opened = midi_port_open = 1;
  log_file << "+++ opened MIDI input port " << current_port << " ["
           << port_names[current_port] << "] +++" << std::endl;
}

void midi_input::set_port(int n) {
  current_port = n;
  open();
}

/*
 * run_midi_proc: evaluates the procedure with the message's bytes as unsigned decimal arguments,
 * so note on 90 3c 64 gives "midi-note-on 144 60 100". The answer goes to the user.
 */
void midi_input::run_midi_proc(const char* proc, const std::vector<unsigned char>& msg) {
  std::string text = proc;
  for (unsigned char b : msg) {
    text += ' ';
    text += std::to_string(static_cast<unsigned>(b));
  }
  host->run(text);
}

/*
 * poll: takes at most one waiting message and hands it on by its status byte: to the MIDI
 * procedures, to the keyboard-keyboard for notes and bends, and to the tempo count for clock
 * ticks. Channel messages too short to carry their data bytes and every unhandled kind are
 * dropped. Side effects: Tcl evaluations; `midibpm` at each tempo report; the clock count.
 */
void midi_input::poll() {
  if (!opened || !source) return;
  message.clear();
  bool got = false;
  try {
    got = source->next(message);
  } catch (const std::exception&) {
    got = false;  // a library fault while reading loses this message, not the input
  }
  if (!polled) {
    polled = true;
    last_clock_time = ui_clk->now();
  }
  if (!got || message.empty()) return;

  const unsigned s = message[0];
  const size_t n = message.size();
  // a channel message's data bytes are 7 bits: a byte with its top bit set (a broken sender, a
  // status byte where data belongs) must not reach a table of 128 notes
  if (s >= 0x80 && s < 0xF0)
    for (size_t i = 1; i < n; ++i) message[i] &= 0x7F;
  switch (s & 0xF0) {
    case 0x90:
      if (n < 3) return;
      run_midi_proc("midi-note-on", message);
      if (notes) notes->note_on(message[1], message[2]);
      return;
    case 0x80:
      if (n < 3) return;
      run_midi_proc("midi-note-off", message);
      if (notes) notes->note_off(message[1]);
      return;
    case 0xC0:
      if (n < 2) return;
      run_midi_proc("midi-program-change", message);
      return;
    case 0xE0: {
      if (n < 3) return;
      int v = message[1] + 128 * message[2] - 8192;
      float amount = v < 0 ? v / 8192.0f : v / 8191.0f;
      if (notes) notes->pitch_bend(amount);
      std::ostringstream text;
      text << "midi-pitch-bend " << s << ' ' << v << ' ' << amount;
      host->run(text.str());
      return;
    }
    case 0xB0:
      if (n < 3) return;
      run_midi_proc("midi-cc", message);
      return;
    default:
      break;
  }
  if (s == 0xF8) {
    ++clock_ticks;
    double now = ui_clk->now();
    double span = now - last_clock_time;
    if (span >= 1) {
      float beats_per_second = static_cast<float>(clock_ticks / (span * 24));
      host->set_midibpm(beats_per_second * 60.0);
      host->run("midi-clock");
      clock_ticks = 0;
      last_clock_time = now;
    }
  } else if (s == 0xFA) {
    host->run("midi-start");
    clock_ticks = 0;
    last_clock_time = ui_clk->now();
  }
}
