// The audio prefs reader of an audio output built once (its stream is never started).
#include "fuzz_support.h"
#include "sound/audio_output.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  static audio_output* out = new audio_output(RtAudio::LINUX_ALSA);
  fuzz::write_user("audio_prefs", data, size);
  out->load_prefs();
  return 0;
}
