// The audio output: prefs file, device probe, stream open/start/stop, the ring and its callback.
// Everything but play_ready runs under the world lock (the render thread's free_buffer and
// mark_ready among it) while the callback cannot touch the ring: the ring is rebuilt only in open,
// after any running stream has been stopped.
#include "sound/audio_output.h"
#include <dirent.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>
#include "base/checked_number.h"
#include "base/clocks.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "sound/sample_rate.h"

audio_output* audio_out = nullptr;

static const unsigned int default_frames = 1024;
static const int default_buffers = 2;
static const int default_channels = 2;
static const int default_rate = 44100;

/*
 * audio_output: makes the device interface, reads audio_prefs, lists the devices and opens the
 * stream without starting it. A missing interface or device is logged and leaves a ring with no
 * stream, so the rest of the program runs silent.
 */
audio_output::audio_output(RtAudio::Api api) {
  sem_init(&freed, 0, 0);
  // the sound servers tried on the way (JACK, PulseAudio, ALSA) tell the terminal why they are
  // not there: the log is the place
  stderr_into_log warnings("audio library");
  try {
    dac.reset(new RtAudio(api));
  } catch (RtAudioError& e) {
    log_file << "!!! couldnt create the audio device interface: " << e.what() << " !!!" << std::endl;
  }
  prefs_file = user_data_dir + "audio_prefs";
  load_prefs();
  probe();
  open(current_device, sample_rate, samples_per_channel);
}

/*
 * ~audio_output: stops a stream still running (a fatal exit can leave one), logs the underruns,
 * saves audio_prefs, frees the ring, marks and scratch arrays. Logs "--- destroyed audio ---".
 */
audio_output::~audio_output() {
  // the callback must be gone before the ring it reads is freed
  if (dac && dac->isStreamOpen()) stop();
  log_file << "*** " << underruns() << " audio underruns: " << silent_gaps << " gaps of silence ("
           << (sample_rate > 0 ? 1000.0 * silent_frames / sample_rate : 0.0) << " ms), " << late_callbacks
           << " late callbacks, " << device_underflows << " underflows reported by the device ***" << std::endl;
  save_prefs();
  free_buffers();
  log_file << "--- destroyed audio ---" << std::endl;
  dac.reset();
  sem_destroy(&freed);
}

bool audio_output::wait_for_free(double seconds) {
  timespec until;
  clock_gettime(CLOCK_MONOTONIC, &until);
  long long ns = until.tv_nsec + (long long)(seconds * 1e9);
  until.tv_sec += (time_t)(ns / 1000000000);
  until.tv_nsec = (long)(ns % 1000000000);
  while (sem_clockwait(&freed, CLOCK_MONOTONIC, &until) != 0)
    if (errno != EINTR) return false;
  return true;
}

int audio_output::default_ring(unsigned int frames, int rate) {
  int n = frames >= 1024 ? 2 : frames >= 512 ? 3 : 4;
  if (frames > 0 && rate > 0)
    while (n < max_buffers && (double)n * frames < min_ring_seconds * rate) ++n;
  return n;
}

/*
 * use_defaults: 1024 frames, 2 buffers, 2 channels at 44100 Hz; sets the rate globals and the
 * audio clock's deltas. Logs "<<< using default for audio settings >>>".
 */
void audio_output::use_defaults() {
  log_file << "<<< using default for audio settings >>>" << std::endl;
  samples_per_channel = default_frames;
  num_samples_buffers = default_buffers;
  num_channels = default_channels;
  set_sample_rate(default_rate);
}

/*
 * load_prefs: reads audio_prefs as "type: audio_prefs" and five key value lines. A missing file
 * or one of another type gives the defaults; a value that is missing, not a number or out of
 * bounds gives the default for that value alone and a log line naming it. The ring's default
 * follows the buffer size (default_ring), and a ring shorter than min_ring_seconds is refused
 * for that default with a log line. A file with any bad or refused value is kept aside as
 * "audio_prefs.bad", since the destructor writes this file.
 */
void audio_output::load_prefs() {
  bool typed = false;
  load_result r = load_user_file("audio_prefs", "audio prefs", [&](std::istringstream& f) {
    std::string key, type;
    f >> key >> type;
    typed = type == "audio_prefs";
    if (!typed) {
      log_file << "!!! bad audio prefrences file: " << prefs_file << ", will use defaults. !!!" << std::endl;
      return false;
    }
    struct item {
      const char* key;       // the value's key in the file
      long long low, high;   // bounds of a good value
      long long fallback;    // taken when the value is not good
      long long value;
    };
    item items[5] = {
        {"current_device", INT_MIN, INT_MAX, -1, 0},
        {"num_channels", default_channels, default_channels, default_channels, 0},
        {"samples_per_channel", min_frames, max_frames, default_frames, 0},
        {"sample_rate", min_rate, max_rate, default_rate, 0},
        {"num_samples_buffers", 1, max_buffers, default_buffers, 0},
    };
    item& frames = items[2];
    item& rate = items[3];
    item& ring_size = items[4];
    bool all_good = true;
    for (item& it : items) {
      // the ring's default depends on the buffer size and rate read before it
      if (&it == &ring_size) it.fallback = default_ring((unsigned int)frames.value, (int)rate.value);
      std::string k, v;
      f >> k >> v;
      long long n = 0;
      if (f && parse_int(v, it.low, it.high, n)) {
        it.value = n;
      } else {
        it.value = it.fallback;
        all_good = false;
        log_file << "!!! bad " << it.key << " in audio prefrences file: " << prefs_file << ", will use "
                 << it.fallback << " !!!" << std::endl;
      }
    }
    double ring_seconds = (double)ring_size.value * frames.value / rate.value;
    if (ring_seconds < min_ring_seconds) {
      int n = default_ring((unsigned int)frames.value, (int)rate.value);
      log_file << "!!! a ring of " << ring_size.value << " buffers of " << frames.value << " frames holds "
               << ring_seconds * 1000 << " ms of audio, less than " << min_ring_seconds * 1000
               << " ms: will use " << n << " buffers !!!" << std::endl;
      ring_size.value = n;
      all_good = false;
    }
    current_device = (int)items[0].value;
    num_channels = (int)items[1].value;
    samples_per_channel = (unsigned int)frames.value;
    sample_rate = (int)rate.value;
    num_samples_buffers = (int)ring_size.value;
    return all_good;
  });
  if (r == load_result::missing || !typed) use_defaults();
}

/*
 * set_sample_rate: sample_rate, SAMPLE_RATE and SAMPLE_DURATION for rate, and the audio clock's
 * deltas for one buffer of samples_per_channel frames at that rate. A rate below 1 is ignored.
 */
void audio_output::set_sample_rate(int rate) {
  if (rate <= 0) return;
  sample_rate = rate;
  ::set_sample_rate(rate);
  if (audio_clk) {
    audio_clk->delta_ticks = (int)samples_per_channel;
    audio_clk->delta_secs = samples_per_channel * (1.0 / rate);
  }
}

/*
 * save_prefs: writes audio_prefs (temporary file, then rename). The default output device is
 * written as -1, and current_device becomes -1 too. Logs the saved line or the failure line.
 * Returns true when the file was written.
 */
bool audio_output::save_prefs() {
  if (current_device == default_device) current_device = -1;
  bool ok = save_atomically(prefs_file, [this](std::ostream& o) {
    o << "type: audio_prefs" << '\n'
      << "current_device " << current_device << '\n'
      << "num_channels " << num_channels << '\n'
      << "samples_per_channel " << samples_per_channel << '\n'
      << "sample_rate " << sample_rate << '\n'
      << "num_samples_buffers " << num_samples_buffers << '\n';
  });
  if (ok)
    log_file << "+++ saved audio prefrences in " << prefs_file << " +++" << std::endl;
  else
    log_file << "!!! couldnt write audio preferences file: " << prefs_file << " !!!" << std::endl;
  return ok;
}

/*
 * probe: lists the devices of the interface into devices and device_names and finds the default
 * output device. Logs the count and every name, or "!!! no audio devices found !!!".
 */
void audio_output::probe() {
  device_names.clear();
  devices.clear();
  num_devices = 0;
  default_device = 0;
  if (dac) {
    try {
      num_devices = (int)dac->getDeviceCount();
    } catch (RtAudioError& e) {
      log_file << "!!! couldnt count the audio devices: " << e.what() << " !!!" << std::endl;
      num_devices = 0;
    }
  }
  if (num_devices <= 0) {
    num_devices = 0;
    log_file << "!!! no audio devices found !!!" << std::endl;
    return;
  }
  log_file << "+++ found " << num_devices << " audio devices +++" << std::endl;
  try {
    default_device = (int)dac->getDefaultOutputDevice();
  } catch (RtAudioError& e) {
    log_file << "!!! couldnt find the default audio device: " << e.what() << " !!!" << std::endl;
  }
  if (default_device < 0 || default_device >= num_devices) default_device = 0;
  for (int i = 0; i < num_devices; ++i) {
    RtAudio::DeviceInfo info{};
    try {
      info = dac->getDeviceInfo(i);
    } catch (RtAudioError& e) {
      log_file << "!!! couldnt probe audio device " << i << ": " << e.what() << " !!!" << std::endl;
      info = RtAudio::DeviceInfo{};
    }
    devices[i] = info;
    device_names.push_back(info.name);
    log_file << " device name = " << info.name << std::endl;
  }
}

bool audio_output::device_has_output(int device) const {
  auto d = devices.find(device);
  return d != devices.end() && d->second.outputChannels > 0;
}

/*
 * open: opens the stream on device (the default one when out of range or unable to play) at
 * the device's listed rate nearest to what was asked (its position in the list, else its first
 * rate) and frames per buffer, then builds the ring at the frames the library granted and sets
 * the rate globals. Logs "+++ opened audio stream +++" or "!!! couldnt open audio stream !!!".
 * On a failure the ring (built at the asked frames if none exists yet) and the asked rate stand,
 * so the main loop and every rate division still see sane values. Returns 1 when the stream
 * opened, else 0.
 */
int audio_output::open(int device, int rate, unsigned int frames) {
  stderr_into_log warnings("audio library");
  if (dac && dac->isStreamOpen()) stop();  // the ring is rebuilt below; no callback may read it
  if (device < 0 || device >= num_devices) device = default_device;
  // a capture-only device (a sound server's monitor) cannot take an output stream
  if (num_devices > 0 && !device_has_output(device)) device = default_device;
  current_device = device;
  if (rate < min_rate || rate > max_rate) rate = default_rate;
  if (frames < min_frames || frames > max_frames) frames = default_frames;

  find_sample_rate(rate);
  int rate_used = rate;
  auto d = devices.find(device);
  if (d != devices.end() && !d->second.sampleRates.empty())
    rate_used = (int)d->second.sampleRates[sample_rate_index];

  bool opened = false;
  unsigned int granted = frames;
  if (dac && num_devices > 0) {
    RtAudio::StreamParameters out;
    out.deviceId = (unsigned int)device;
    out.nChannels = (unsigned int)num_channels;
    out.firstChannel = 0;
    RtAudio::StreamOptions options;
    options.flags = RTAUDIO_NONINTERLEAVED | RTAUDIO_SCHEDULE_REALTIME;
    // A short queue in the sound server: left at the library's default, a server such as
    // PulseAudio queues seconds and pulls in bursts the ring cannot meet; as deep as the ring, it
    // doubles the latency. The ring is the reserve against the render; the server's queue only
    // has to cover its own callback.
    options.numberOfBuffers = server_queue;
    options.streamName = "";
    options.priority = callback_priority;
    granted = frames < device_frames_max ? frames : device_frames_max;
    try {
      dac->openStream(&out, nullptr, RTAUDIO_FLOAT32, (unsigned int)rate_used, &granted,
                      &audio_output::audio_callback, this, &options, nullptr);
      opened = true;
    } catch (RtAudioError& e) {
      log_file << "!!! couldnt open audio stream !!!" << std::endl;
      log_file << "!!! " << e.what() << " !!!" << std::endl;
    }
  } else {
    log_file << "!!! couldnt open audio stream !!!" << std::endl;
  }

  if (opened) {
    // the ring's buffers stay as asked, played in slices of the device's buffer; a device that
    // insists on a longer buffer (a JACK server's period) gets ring buffers of its size
    if (granted == 0) granted = frames;
    samples_per_channel = granted > frames ? granted : frames;
    device_frames = granted;
    alloc_buffers();
    set_sample_rate(rate_used);
    // PulseAudio does not tell of its queue running dry: a stream that has fallen behind its
    // best by more than the queue holds at its fullest (its own buffers but the one the server
    // takes next), and a quarter buffer more, has left a gap
    late_frames = 0;
    if (dac->getCurrentApi() == RtAudio::LINUX_PULSE) late_frames = (server_queue - 0.75) * device_frames;
    log_file << "+++ opened audio stream +++" << std::endl;
  } else {
    if (!ring) {
      samples_per_channel = frames;
      alloc_buffers();
    }
    set_sample_rate(rate_used);
  }
  return opened ? 1 : 0;
}

int audio_output::reopen() { return open(current_device, sample_rate, samples_per_channel); }

/*
 * start: starts the open stream. Logs "+++ <caption> is now streaming audio +++", or
 * "!!! couldnt start the audio stream !!!" when none is open or the library refuses. Returns 0.
 */
int audio_output::start() {
  stderr_into_log warnings("audio library");
  if (!dac || !dac->isStreamOpen()) {
    log_file << "!!! couldnt start the audio stream !!!" << std::endl;
    return 0;
  }
  try {
    dac->startStream();
    log_file << "+++ " << caption << " is now streaming audio +++" << std::endl;
  } catch (RtAudioError& e) {
    log_file << "!!! couldnt start the audio stream !!!" << std::endl;
    log_file << "!!! " << e.what() << " !!!" << std::endl;
  }
  return 0;
}

/*
 * stop: stops and closes an open stream; logs "+++ stopped and closed audio stream +++" and
 * returns 1. With no open stream returns 0 and logs nothing.
 */
int audio_output::stop() {
  if (!dac || !dac->isStreamOpen()) return 0;
  try {
    if (dac->isStreamRunning()) dac->stopStream();
  } catch (RtAudioError& e) {
    log_file << "!!! couldnt stop the audio stream: " << e.what() << " !!!" << std::endl;
  }
  try {
    dac->closeStream();
  } catch (RtAudioError& e) {
    log_file << "!!! couldnt close the audio stream: " << e.what() << " !!!" << std::endl;
  }
  log_file << "+++ stopped and closed audio stream +++" << std::endl;
  return 1;
}

/*
 * next_device: steps current_device by n, wrapping at both ends; a device that cannot play
 * leaves it where it was. Then looks up sample_rate in the device's rates. Opens nothing.
 */
void audio_output::next_device(int n) {
  if (num_devices <= 0) return;
  int previous = current_device;
  int d = current_device + n;
  if (d < 0)
    d = num_devices - 1;
  else if (d >= num_devices)
    d = 0;
  current_device = device_has_output(d) ? d : previous;
  find_sample_rate(sample_rate);
}

/*
 * next_sample_rate: steps sample_rate_index by n through the current device's rates, wrapping at
 * both ends, and returns the rate there (sample_rate when the device lists none). The stream and
 * sample_rate are not changed.
 */
int audio_output::next_sample_rate(int n) {
  auto d = devices.find(current_device);
  if (d == devices.end() || d->second.sampleRates.empty()) return sample_rate;
  const std::vector<unsigned int>& rates = d->second.sampleRates;
  int last = (int)rates.size() - 1;
  sample_rate_index += n;
  if (sample_rate_index < 0)
    sample_rate_index = last;
  else if (sample_rate_index > last)
    sample_rate_index = 0;
  return (int)rates[sample_rate_index];
}

/*
 * find_sample_rate: sample_rate_index = the position in the current device's list of the rate
 * nearest to rate (of two as near, the higher); 0 when the device lists none. An unlisted rate
 * (44000 asked of a device that lists 8000 first) then opens what was meant, not the list's first.
 */
void audio_output::find_sample_rate(int rate) {
  sample_rate_index = 0;
  auto d = devices.find(current_device);
  if (d == devices.end()) return;
  const std::vector<unsigned int>& rates = d->second.sampleRates;
  long long best = -1;
  for (size_t i = 0; i < rates.size(); ++i) {
    long long off = std::llabs((long long)rates[i] - rate);
    if (best < 0 || off < best || (off == best && rates[i] > rates[sample_rate_index])) {
      best = off;
      sample_rate_index = (int)i;
    }
  }
}

void audio_output::free_buffers() {
  delete[] ring;
  delete[] ready;
  float** scratch[] = {&wave, &am, &fm, &gater, &envelope, &mix_old, &mix_alpha,
                       &work1, &work2, &work3, &work4};
  for (float** s : scratch) {
    delete[] *s;
    *s = nullptr;
  }
  ring = read_ptr = write_ptr = nullptr;
  ready = nullptr;
}

/*
 * alloc_buffers: rebuilds the ring of num_samples_buffers buffers of samples_per_channel stereo
 * frames, all marks 0 and both positions at the first buffer, and the eleven scratch arrays.
 * Only while no stream runs.
 */
void audio_output::alloc_buffers() {
  free_buffers();
  samples_per_buffer = num_channels * (int)samples_per_channel;
  channel_size = (int)samples_per_channel * (int)sizeof(float);
  buffer_size = samples_per_buffer * (int)sizeof(float);
  ring = new float[(size_t)samples_per_buffer * num_samples_buffers]();
  ready = new std::atomic<int>[num_samples_buffers];
  for (int i = 0; i < num_samples_buffers; ++i) ready[i].store(0, std::memory_order_relaxed);
  read_index = write_index = 0;
  read_ptr = write_ptr = ring;
  read_offset = 0;
  silent_now = quiet_calls = 0;
  frames_handed = 0;
  window_start = -1;
  float** scratch[] = {&wave, &am, &fm, &gater, &envelope, &mix_old, &mix_alpha,
                       &work1, &work2, &work3, &work4};
  for (float** s : scratch) *s = new float[samples_per_channel]();
  sem_post(&freed);  // a new ring is all free: the renderer need not wait for the device
}

int audio_output::play_ready(float* out, unsigned int frames, double now) {
  // A stream fallen behind its best by more than the server's queue holds has left a gap there,
  // and the burst of calls that fills the queue again belongs to that gap (watched from half a
  // second of sound on: a stream that starts waits for its server).
  if (now >= 0 && late_frames > 0 && frames_handed > (unsigned long)sample_rate / 2) {
    const double lag = now * sample_rate - static_cast<double>(frames_handed);
    if (window_start < 0) {
      window_start = now;
      lag_floor = window_floor = lag;
    }
    if (lag - lag_floor > late_frames) {
      late_callbacks.fetch_add(1, std::memory_order_relaxed);
      quiet_calls = server_queue + 1;
      lag_floor = window_floor = lag;  // the stream starts again from here
    }
    if (lag < window_floor) window_floor = lag;
    if (lag < lag_floor) lag_floor = lag;
    if (now - window_start > floor_window) {
      lag_floor = window_floor;
      window_floor = lag;
      window_start = now;
    }
  }
  frames_handed += frames;
  const unsigned int n = samples_per_channel;
  unsigned int done = 0;
  int played = 0;
  while (done < frames) {
    const int r = read_index;
    if (!ready || !ready[r].load(std::memory_order_acquire)) {
      // an underrun is a short gap, never a replay of what the device buffer held
      for (int c = 0; c < num_channels; ++c) std::memset(out + (size_t)c * frames + done, 0, sizeof(float) * (frames - done));
      silent_frames.fetch_add(frames - done, std::memory_order_relaxed);
      if (!silent_now && !quiet_calls) silent_gaps.fetch_add(1, std::memory_order_relaxed);
      silent_now = 1;
      if (quiet_calls) --quiet_calls;
      return played;
    }
    unsigned int take = frames - done < n - read_offset ? frames - done : n - read_offset;
    for (int c = 0; c < num_channels; ++c)
      std::memcpy(out + (size_t)c * frames + done, read_ptr + (size_t)c * n + read_offset, sizeof(float) * take);
    done += take;
    read_offset += take;
    if (read_offset < n) continue;
    // played through: free for the render
    read_offset = 0;
    ready[r].store(0, std::memory_order_release);
    sem_post(&freed);
    if (r + 1 >= num_samples_buffers) {
      read_index = 0;
      read_ptr = ring;
    } else {
      read_index = r + 1;
      read_ptr += samples_per_buffer;
    }
    if (audio_clk) audio_clk->tick();
    ++played;
  }
  silent_now = 0;
  if (quiet_calls) --quiet_calls;
  return played;
}

int audio_output::audio_callback(void* out, void*, unsigned int frames, double,
                                 RtAudioStreamStatus status, void* user) {
  if (!user) return 0;
  audio_output* a = static_cast<audio_output*>(user);
  if (!a->callback_thread.load(std::memory_order_relaxed))
    a->callback_thread.store(static_cast<int>(syscall(SYS_gettid)), std::memory_order_relaxed);
  if (status & RTAUDIO_OUTPUT_UNDERFLOW) a->device_underflows.fetch_add(1, std::memory_order_relaxed);
  // the clock only where the lag is watched (a server that does not report its underflows)
  double now = -1;
  if (a->late_frames > 0) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    now = t.tv_sec + 1e-9 * t.tv_nsec;
  }
  if (out) a->play_ready(static_cast<float*>(out), frames, now);
  return 0;
}

// real_time: the thread runs at a real-time priority, or is lifted to this one. Result: the
// priority it runs at, 0 for none.
static int real_time(int tid, int priority) {
  sched_param p{};
  int policy = sched_getscheduler(tid);
  if (policy == SCHED_FIFO || policy == SCHED_RR) {
    sched_getparam(tid, &p);
    return p.sched_priority;
  }
  p.sched_priority = priority;
  return sched_setscheduler(tid, SCHED_RR, &p) == 0 ? priority : 0;
}

/*
 * check_threads: once the callback has run: its thread at real-time priority (the library's
 * own doing, or lifted here), and every PulseAudio event thread ("threaded-ml"), which carries
 * the stream's writes, at the callback's. Logs the callback's priority, or that it runs at
 * normal priority because the system allows no real-time scheduling. Result: 1 when done.
 */
int audio_output::check_threads() {
  int tid = callback_thread.load(std::memory_order_relaxed);
  if (!tid) return 0;
  int got = real_time(tid, callback_priority);
  callback_rt = got;
  if (got)
    log_file << "+++ the audio callback runs at real-time priority " << got << " +++" << std::endl;
  else
    log_file << "+++ the audio callback runs at normal priority (no real-time scheduling allowed) +++" << std::endl;
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d)) {
      int t = std::atoi(e->d_name);
      if (t <= 0 || t == tid) continue;
      std::ifstream comm("/proc/self/task/" + std::string(e->d_name) + "/comm");
      std::string name;
      if (std::getline(comm, name) && name == "threaded-ml" && got) real_time(t, got);
    }
    closedir(d);
  }
  return 1;
}
