// Stand-ins for the MIDI library and the interpreter, so MIDI input is tested without devices.
#pragma once
#include <deque>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include "frame/midi_in.h"

struct fake_source : midi_source {
  std::string api = "JACK";
  std::vector<std::string> ports{"sender:keys"};
  std::deque<std::vector<unsigned char>> queue;  // waiting messages, oldest first
  // Not owned: it must be non-null and outlive the source, since open_port and close_port write
  // through it unchecked.
  std::vector<std::string>* events;               // opens and closes, in order
  bool fail_open = false;

  explicit fake_source(std::vector<std::string>* ev) : events(ev) {}
  std::string api_name() override { return api; }
  int port_count() override { return static_cast<int>(ports.size()); }
  // at() throws std::out_of_range for a port outside the list, where [] would be undefined.
  std::string port_name(int p) override { return ports.at(p); }
  void open_port(int p, const std::string& own) override {
    // Thrown before the push, so a failed open leaves no event.
    if (fail_open) throw std::runtime_error("port went away");
    events->push_back("open " + std::to_string(p) + " " + own);
  }
  void close_port() override { events->push_back("close"); }
  bool next(std::vector<unsigned char>& m) override {
    // Cleared first, so a false return leaves m empty instead of holding the previous message.
    m.clear();
    if (queue.empty()) return false;
    m = queue.front();
    queue.pop_front();
    return true;
  }
};

struct recording_host : midi_script_host {
  std::vector<std::string> scripts;
  std::vector<double> bpms;
  void run(const std::string& s) override { scripts.push_back(s); }
  void set_midibpm(double b) override { bpms.push_back(b); }
};

// One list of texts keeps the order across kinds of call: note_on(60, 100) adds "on 60 100".
struct recording_notes : midi_note_target {
  std::vector<std::string> calls;
  void note_on(int k, int v) override { calls.push_back("on " + std::to_string(k) + " " + std::to_string(v)); }
  void note_off(int k) override { calls.push_back("off " + std::to_string(k)); }
  void pitch_bend(float a) override {
    std::ostringstream s;
    // The stream writes 0.5 as "bend 0.5", where std::to_string would give 0.500000.
    s << "bend " << a;
    calls.push_back(s.str());
  }
};
