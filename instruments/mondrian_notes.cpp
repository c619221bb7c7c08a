// Mondrian's notes: struck at a bounce on the main thread, their pitch the ratio 1 to 2 of the
// struck wall's place across the root box times the tonic, their volume shared among the voices;
// rendered on the render thread, which only computes numbers into them; dropped once done after
// the balls moved. The main thread copies what the drawing shows of them at every input tick.
// Also the note markers: where each interval of the tuning lies along the root's four edges.
#include "instruments/mondrian.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "base/rates.h"
#include "editors/oscilloscope.h"
#include "sound/intervals.h"
#include "sound/sample_rate.h"
#include "sound/western_notes.h"
#include "stage/run_requests.h"
#include "stage/stage.h"
#include "widgets/font.h"
#include "widgets/viewport.h"
#include "base/input.h"

/*
 * make_note: see the header. Nothing while the program quits or leaves, nor for the ball being
 * launched while the button holds it, nor at a frequency that is not a number.
 * Side effects: voices, divisor, volume, the note list, the ball's sounding count, the label.
 */
void mondrian::make_note(ball& b, float pos, float origin, float inverse_size, const float* edges) {
  if (quit_state != RUNNING) return;
  if (&b == new_ball && left_button) return;
  const float wall = pos < (edges[0] + edges[1]) / 2 ? edges[0] : edges[1];
  const float hz = get_instrument_tonic(this) * ((wall - origin) * inverse_size + 1) * b.pitch_mult;
  if (!std::isfinite(hz)) return;
  // the frequency and its step; the note's text is never shown, and formatting it at every
  // bounce would cost more than the whole step of a ball
  tone.hz = hz;
  tone.step = hz / static_cast<float>(SAMPLE_RATE);
  ++voices;
  divisor = auto_adjust_voices ? voices + min_voices : min_voices;
  if (divisor < 1) divisor = 1;
  volume = (1.0f / static_cast<float>(divisor)) * b.volume_mult;
  notes.emplace_back(tone, volume, b.x, b.y, &b);
  ++b.sounding;
  notes.back().tone.setup(waveform, attack, decay);  // in its final place: it reads its own solver
  update_voices_label();
}

/*
 * render: each note not done adds its buffer into one channel of scratch, with its ball's
 * envelope times and the sustain handler, and the sum goes into both halves once; then a note
 * that has sounded its ball's attack time starts its decay.
 */
int mondrian::render(float* left, float* right, int n, const render_scratch& s) {
  float* env = s.envelope ? s.envelope : s.work1;
  float* sum = s.work2;
  int mixing = 0, sounded = 0;
  for (struck_note& sn : notes) {
    triggered_note& t = sn.tone;
    if (t.state == triggered_note::done) continue;
    if (!sounded++) std::memset(sum, 0, sizeof(float) * n);
    const ball& b = *sn.striker;
    t.render(sum, s.wave, env, s.mix_old, s.mix_alpha, n, b.attack, b.decay, &sustain);
    t.start_decay_after(b.attack);
    mixing += t.crossfading();
  }
  if (!sounded) return mixing;
  for (int i = 0; i < n; ++i) {
    left[i] += sum[i];
    right[i] += sum[i];
  }
  return mixing;
}

// buffer_size_changed: each sounding note's oscillator takes blocks of the new length.
void mondrian::buffer_size_changed(int frames) {
  for (struck_note& sn : notes) sn.tone.player.realloc(frames);
}

// sample_rate_changed: each sounding note keeps its pitch at the new rate.
void mondrian::sample_rate_changed() {
  for (struck_note& sn : notes) {
    triggered_note& t = sn.tone;
    t.tone.step = t.tone.hz / static_cast<float>(SAMPLE_RATE);
    t.player.fill_pitch(t.tone.step);  // at once: a glide would be heard as a slide
  }
}

/*
 * update_voices: the notes that are done leave the list; a ball deleted while they sounded is
 * destroyed with its last one. Side effects: voices, the label, the dying balls.
 */
void mondrian::update_voices() {
  const int was = voices;
  for (auto i = notes.begin(); i != notes.end();) {
    if (i->tone.state != triggered_note::done) {
      ++i;
      continue;
    }
    ball* b = i->striker;
    i = notes.erase(i);
    --voices;
    if (--b->sounding <= 0 && b->deleted) {
      auto d = std::find(dying.begin(), dying.end(), b);
      if (d != dying.end()) dying.erase(d);
      delete b;
    }
  }
  // once for all the notes that ended at this tick: the label's text is formatted anew
  if (voices != was) update_voices_label();
}

/*
 * update_voices_label: "Voices: " voices "/" divisor; the bottom row follows a wider or narrower
 * label while Mondrian is shown.
 */
void mondrian::update_voices_label() {
  int was = voices_label.extents.width;
  voices_label.set_text("Voices: " + std::to_string(voices) + "/" + std::to_string(divisor));
  if (voices_label.extents.width != was && the_stage && the_stage->current == this) the_stage->lay_out_bottom_row();
  want_redraw();
}

// update_widgets: what the drawing shows of the render's numbers, copied under the lock.
void mondrian::update_widgets() {
  shown_notes.clear();  // keeps its capacity: no allocation once it has grown
  for (const struck_note& sn : notes) {
    const triggered_note& t = sn.tone;
    float r = polygon_radius(t.level, t.volume);
    if (r > 0) shown_notes.push_back({t.x, t.y, r});
  }
  shown_clip = scope ? scope->samples.clip : 0;
}

// polygon_radius: the polygon's radius at the note's envelope; a note of volume 0 (a ball whose
// volume multiplier is 0) has no polygon rather than one of a radius that is not a number.
float mondrian::polygon_radius(float level, float note_volume) const {
  if (!(note_volume > 0)) return 0;
  float r = poly.radius * (level / note_volume);
  return std::isfinite(r) && r > 0 ? r : 0;
}

void mondrian::update_attack() {
  for (struck_note& sn : notes) sn.tone.attack_solver.update();
}

void mondrian::update_decay() {
  for (struck_note& sn : notes) {
    sn.tone.decay_solver.update();
    sn.tone.set_decay_end();
  }
}

void mondrian::update_waveform(multi_curve& old) {
  for (struck_note& sn : notes) sn.tone.update_waveform(old);
}

void mondrian::tonic_changed() { update_view(); }

/*
 * calc_note_markers: four ticks outside the root and four grey labels per interval of the
 * tuning, named by the western notes from the key (western notation) or by the intervals' names.
 * Side effects: markers (grown, never shrunk), num_marker_vertices, the temporary labels.
 */
void mondrian::calc_note_markers() {
  if (!root) return;
  const int n = num_intervals < static_cast<int>(interval_values.size()) ? num_intervals
                                                                         : static_cast<int>(interval_values.size());
  if (static_cast<int>(markers.size()) < 16 * n) markers.resize(16 * n);
  num_marker_vertices = 8 * (n > 0 ? n : 0);
  remove_temporary_labels(labels);
  const ::box<float>& e = root->extents;
  const float h = screen_font ? screen_font->line_height : 0, sp = screen_font ? screen_font->line_spacing : 0;
  const float w = screen_font ? screen_font->max_char_width : 0, a = screen_font ? screen_font->lift : 0;
  const int key = scale.key_index();
  const bool western = notation_name == "western";
  for (int i = 0; i < n; ++i) {
    const float u = interval_values[i] - 1;
    const float x = e.left + u * e.width, y = e.bottom + u * e.height;
    const float lines[16] = {x, e.bottom, x, e.bottom - 10, e.right, y, e.right + 10, y,
                             x, e.top, x, e.top + 10, e.left, y, e.left - 10, y};
    std::copy(lines, lines + 16, markers.begin() + 16 * i);
    const std::string text = western ? western_flat_name(key + i) : interval_names[i];
    const float at[4][2] = {{x, e.bottom - 2 * (h + sp)}, {e.left - 17 - 2 * w, y - a}, {e.right + 10 + w, y - a},
                            {x, e.top + h + sp}};
    for (auto& p : at) {
      editor_label l;
      l.text = text;
      l.x = p[0];
      l.y = p[1];
      l.r = l.g = l.b = 0.5f;
      l.tmp = 1;
      l.type = editor_label::no_guide;
      labels.push_back(l);
    }
  }
  place_labels();
}

void mondrian::place_labels() {
  box<int> whole(0, 0, view ? view->xmax : 0, view ? view->ymax : 0);
  for (editor_label& l : labels) {
    float wx, wy;
    obj2win(l.x, l.y, wx, wy);
    win2view(wx, wy, l.px, l.py, win, whole);
  }
}
