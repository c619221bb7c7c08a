// The fixed cost of one audio buffer before any instrument renders: on the render thread zeroing
// the buffer, guarding the output and publishing it; on the main thread the buffer's call of an
// empty `loop` procedure and the copy of its time into the linked timenow, each side under the
// world lock as the program takes it. The program's interpreter keeps `loop` compiled; beside it
// the device callback alone. The callback's copy runs in each step's iteration so the ring never
// fills. Per iteration = per buffer, at 1024 and 64 frames. The audio output has no device
// here (a sound server that does not exist).
#include <benchmark/benchmark.h>
#include <tcl.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "base/clocks.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/world_lock.h"
#include "frame/audio_thread.h"
#include "frame/main_loop.h"
#include "frame/tcl_interp.h"
#include "sound/audio_output.h"

namespace {

// rig: an audio output without a device, its ring at the asked frames per buffer.
struct rig {
  std::string dir;
  explicit rig(unsigned frames) {
    setenv("PULSE_SERVER", "unix:/nonexistent/tirrel-bench", 1);
    char tmpl[] = "/tmp/tirrel-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    if (chdir(dir.c_str()) != 0) std::abort();  // the interpreter's set-up script looks in the working folder
    user_data_dir = dir + "/";
    open_log((dir + "/tir_log.txt").c_str());
    std::ofstream(user_data_dir + "audio_prefs")
        << "type: audio_prefs\ncurrent_device -1\nnum_channels 2\nsamples_per_channel " << frames
        << "\nsample_rate 44100\nnum_samples_buffers 2\n";
    audio_clk = new audio_clock;
    audio_out = new audio_output(RtAudio::LINUX_PULSE);
  }
  ~rig() {
    delete audio_out;
    audio_out = nullptr;
    delete audio_clk;
    audio_clk = nullptr;
    close_log();
    std::remove((user_data_dir + "audio_prefs").c_str());
    std::remove((dir + "/tir_log.txt").c_str());
    rmdir(dir.c_str());
  }
};

// The render thread's audio step and the main thread's call for it, `loop` an empty procedure.
void BM_audio_step(benchmark::State& state) {
  const unsigned frames = (unsigned)state.range(0);
  rig r(frames);
  interp = new tcl_interp;
  interp->eval("proc loop {} {}");
  Tcl_LinkVar(interp->handle, "timenow", (char*)&timenow, TCL_LINK_DOUBLE);
  std::vector<float> device(2 * frames);
  for (auto _ : state) {
    lock_world_to_render();
    benchmark::DoNotOptimize(audio_step());
    unlock_world_after_render();
    lock_world();
    benchmark::DoNotOptimize(run_buffer_calls());
    unlock_world();
    audio_out->play_ready(device.data(), frames);  // the device drains it
  }
  delete interp;
  interp = nullptr;
  state.SetLabel("ns per buffer, step + loop call + device copy");
}
BENCHMARK(BM_audio_step)->Arg(1024)->Arg(64);

// The device callback alone: one ready buffer copied out, its mark cleared, the clock ticked.
void BM_device_callback(benchmark::State& state) {
  const unsigned frames = (unsigned)state.range(0);
  rig r(frames);
  std::vector<float> device(2 * frames);
  for (auto _ : state) {
    audio_out->mark_ready();
    audio_out->play_ready(device.data(), frames);
    benchmark::ClobberMemory();
  }
  state.SetLabel("ns per buffer");
}
BENCHMARK(BM_device_callback)->Arg(1024)->Arg(64);

}  // namespace
