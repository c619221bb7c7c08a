// Random MIDI messages through the MIDI input's handling, in the whole program's world: the input
// is cut into messages (a byte giving the length, 1 to 8, then that many bytes), which a port of
// the fuzzer's own queues as the MIDI library would; the input takes them one per poll, as the
// main loop's input ticks do, and evaluates the scripts' MIDI procedures, here a MIDI map of the
// kind a user writes, which hands every number a message carries (odd ones included) on to the
// sound. After each message one buffer is rendered whose samples must all be numbers.
#include <deque>
#include <memory>
#include <vector>
#include "frame/midi_in.h"
#include "frame/tcl_interp.h"
#include "fuzz_support.h"
#include "world_support.h"

namespace {

// The fuzzer's port: one input port, its messages queued by the target.
struct queued_port : midi_source {
  std::deque<std::vector<unsigned char>> queue;
  std::string api_name() override { return "fuzz"; }
  int port_count() override { return 1; }
  std::string port_name(int) override { return "fuzz:in"; }
  void open_port(int, const std::string&) override {}
  void close_port() override {}
  bool next(std::vector<unsigned char>& m) override {
    m.clear();
    if (queue.empty()) return false;
    m.swap(queue.front());
    queue.pop_front();
    return true;
  }
};

// The MIDI map: notes set the key, controllers the voice's depths, its volume and a point of its
// waveform (the controller number making the scale, 64 dividing by zero), the bend the FM depth,
// programs the gater's tempo and the delays, the clock the AM's tempo.
const char* const map = R"(
proc midi-note-on {status note velocity} { key mkb [expr {440.0 * pow(2, ($note - 69) / 12.0)}] [expr {$velocity - 64}] }
proc midi-note-off {status note velocity} { set-var vv [expr {$velocity / 127.0}] }
proc midi-cc {status controller value} {
  set x [expr {double($value) / ($controller - 64)}]
  set-var fmd $x amd [expr {$value / 12.7}] vv [expr {$value / 127.0}]
  curve-value waveform1 v 1 . $x
}
proc midi-pitch-bend {status value amount} { set-var fmd [expr {$amount * 1000}] }
proc midi-program-change {status program} { set-bpm gr [expr {$program * 4}]; set-delay all [expr {$program * 8}] }
proc midi-clock {} { set-bpm am $::midibpm }
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::world();
  static queued_port* port = nullptr;
  static midi_input* input = nullptr;
  if (!input) {
    interp->eval(map);
    auto p = std::make_unique<queued_port>();
    port = p.get();
    input = new midi_input(std::move(p));  // the interpreter evaluates its procedures
    input->notes = midi_in ? midi_in->notes : nullptr;
    input->open();
  }
  for (size_t at = 0; at < size;) {
    size_t n = 1 + data[at++] % 8;
    std::vector<unsigned char> message(data + at, data + std::min(size, at + n));
    at += n;
    port->queue.push_back(std::move(message));
    lock_world();
    input->poll();
    unlock_world();
    fuzz::render_checked();
  }
  port->queue.clear();
  fuzz::settle();
  return 0;
}
