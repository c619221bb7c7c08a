// MIDI input: one input port whose messages wait in the MIDI library's queue (filled on the
// library's own thread) until the main loop takes one per input tick. Each message goes to a Tcl
// procedure of the user's scripts; notes and pitch bends also play the keyboard-keyboard; clock
// ticks become a tempo in `midibpm`. The library sits behind `midi_source`, and Tcl behind
// `midi_script_host`, so the message handling runs without devices or an interpreter.
#pragma once
#include <memory>
#include <string>
#include <vector>

// A MIDI port library as midi_input sees it: its ports and its queue of waiting messages.
class midi_source {
 public:
  virtual ~midi_source() = default;
  // api_name: "ALSA", "JACK", ...; empty when the library has no usable API.
  virtual std::string api_name() = 0;
  virtual int port_count() = 0;
  virtual std::string port_name(int port) = 0;
  // open_port: connects the input to the port; throws std::exception on a library error.
  virtual void open_port(int port, const std::string& own_name) = 0;
  virtual void close_port() = 0;
  // next: moves the oldest waiting message into msg; false (msg empty) when none waits.
  virtual bool next(std::vector<unsigned char>& msg) = 0;
};

// What MIDI notes play: the instruments (the keyboard-keyboard).
class midi_note_target {
 public:
  virtual ~midi_note_target() = default;
  virtual void note_on(int key, int velocity) = 0;  // velocity 0 releases the key
  virtual void note_off(int key) = 0;
  virtual void pitch_bend(float amount) = 0;        // -1 to 1
};

// Where the MIDI procedures are evaluated: the Tcl interpreter in the program.
class midi_script_host {
 public:
  virtual ~midi_script_host() = default;
  // run: evaluates a script whose answer is meant for the user.
  virtual void run(const std::string& script) = 0;
  // set_midibpm: writes the linked variable `midibpm` and tells the interpreter.
  virtual void set_midibpm(double bpm) = 0;
};

// The MIDI library's input object, created for ALSA or else JACK; null when neither starts.
// Logs the failures of either.
std::unique_ptr<midi_source> make_rtmidi_source();

class midi_input {
 public:
  int num_ports = 0;                    // input ports found by the last probe
  int current_port = 0;                 // the port to open; 0 after a probe that found ports
  int opened = 0;                       // 1 while a port is open (midi_port_open with it)
  std::vector<std::string> port_names;  // the ports' names in port order, from the last probe

  int clock_ticks = 0;                  // clock messages since the last tempo report or start
  double last_clock_time = 0;           // UI-clock seconds of the first poll, last report or start

  midi_note_target* notes = nullptr;    // where notes and bends go: the program's input hands
                                        // them to every instrument (midi_note_on and kin)

  // The program's input: the library's input object and the Tcl interpreter; then probe.
  midi_input();
  // An input over the given source and host (null host: the interpreter); then probe.
  midi_input(std::unique_ptr<midi_source> src, midi_script_host* host = nullptr);
  ~midi_input();

  void probe();
  void open();
  void set_port(int n);
  void poll();
  void run_midi_proc(const char* proc, const std::vector<unsigned char>& msg);

 private:
  std::unique_ptr<midi_source> source;  // null when no MIDI API could start
  midi_script_host* host;               // never null
  bool polled = false;                  // the first poll has set last_clock_time
  std::vector<unsigned char> message;   // the message being handled; kept to reuse its storage
};

extern midi_input* midi_in;
