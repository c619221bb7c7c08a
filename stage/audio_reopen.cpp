// The stream's reopening, in the one order that keeps the render from reading a ring or an array
// that is being rebuilt.
#include "stage/audio_reopen.h"
#include "sound/audio_output.h"
#include "stage/instrument.h"

render_thread_switch* render_thread = nullptr;

int reopen_audio(int device, int rate, int frames) {
  if (!audio_out) return 0;
  // the render thread runs from just before the main loop to its end: the stream plays then
  // (even when a failed reopen left it closed), and before then nothing starts
  const bool rendering = render_thread && render_thread->running();
  if (rendering) render_thread->stop();
  audio_out->stop();
  int opened = audio_out->open(device, rate, frames < 0 ? 0u : (unsigned)frames);
  // the frames granted, which may differ from those asked for, whatever was asked
  const int granted = (int)audio_out->samples_per_channel;
  for_each_instrument([=](instrument* ins) {
    ins->buffer_size_changed(granted);
    ins->sample_rate_changed();
  });
  if (rendering) {
    render_thread->start();
    audio_out->start();
  }
  return opened;
}
