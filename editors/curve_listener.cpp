// The curve listeners' edited operations: re-read, crossfade, then the editor's own part.
#include "editors/curve_listener.h"
#include "editors/curve_editor.h"
#include "editors/fft.h"

void curve_listener::edited(curve_editor* ed, int item) {
  // Some derived listeners pass a null editor on after doing their own part, so the check is
  // needed here too.
  if (!ed) return;
  if (ed->samples_enabled) ed->calc_samples();
  multi_curve* c = ed->get_curve(item);
  if (c) ed->shapeform = c->shapeform;
  // Comes last because the overrides hand this snapshot to their mixers before calling the base.
  // Left in place, it would start another crossfade on the next edit.
  if (ed->mix_curve.num_vertices()) ed->mix_curve.clear();
}

void wave_listener::edited(curve_editor* ed, int item) {
  if (ed) {
    if (kind == voice) {
      // The solver re-reads the new shape first; the snapshot then supplies the old one to fade
      // from.
      if (sol) sol->update();
      if (mixer && ed->mix_curve.num_vertices()) mixer->set_mix(ed->mix_curve);
    } else if (user) {
      // Called even with an empty snapshot, so the user must check for vertices itself.
      user->update_waveform(ed->mix_curve);
    }
    multi_curve* c = ed->get_curve(item);
    // A folded display is skipped; unfolding runs its own analysis.
    if (c && fft_display && !fft_display->is_folded()) fft_display->go(*c);
  }
  curve_listener::edited(ed, item);
}

void beat2value_listener::edited(curve_editor* ed, int item) {
  if (owner && ed) {
    owner->sol.update();
    if (ed->mix_curve.num_vertices()) owner->set_mix(ed->mix_curve);
  }
  curve_listener::edited(ed, item);
}

void delay_listener::edited(curve_editor* ed, int item) {
  if (owner) owner->curve_edited(which);
  curve_listener::edited(ed, item);
}

void compressor_listener::edited(curve_editor* ed, int item) {
  if (owner) owner->attach();
  curve_listener::edited(ed, item);
}

void attack_listener::edited(curve_editor* ed, int item) {
  if (owner) owner->update_attack();
  curve_listener::edited(ed, item);
}

void decay_listener::edited(curve_editor* ed, int item) {
  if (owner) owner->update_decay();
  curve_listener::edited(ed, item);
}

void velocity_listener::edited(curve_editor* ed, int item) {
  if (sol) sol->update();
  curve_listener::edited(ed, item);
}
