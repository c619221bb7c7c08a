// The western note table, its look-ups, the nearest-note matcher and the notation name.
#include "sound/western_notes.h"
#include <cmath>

const western_note western_notes[num_western_notes] = {
    {"C", "C", 261.626f},    {"C#", "Db", 277.183f}, {"D", "D", 293.665f},   {"D#", "Eb", 311.127f},
    {"E", "E", 329.628f},    {"F", "F", 349.228f},   {"F#", "Gb", 369.994f}, {"G", "G", 391.995f},
    {"G#", "Ab", 415.305f},  {"A", "A", 440.0f},     {"A#", "Bb", 466.164f}, {"B", "B", 493.883f},
    {"C", "C", 523.251f},
};

std::string notation_name = "western";

int find_western_note(const std::string& name) {
  for (int i = 0; i < num_western_notes; ++i) {
    if (name == western_notes[i].sharp || name == western_notes[i].flat) return i;
  }
  return -1;
}

static int in_octave(int index) { return ((index % 12) + 12) % 12; }

const char* western_flat_name(int index) { return western_notes[in_octave(index)].flat; }
const char* western_sharp_name(int index) { return western_notes[in_octave(index)].sharp; }

std::string western_note_name(int index) {
  const western_note& n = western_notes[index >= 0 && index < num_western_notes ? index : in_octave(index)];
  std::string name = n.flat;
  if (name != n.sharp) name = name + " / " + n.sharp;
  return name;
}

/*
 * nearest_note: finds the octave of hz by doubling the lowest matchable C, then picks the
 * nearest of the thirteen notes scaled into that octave; the earliest wins a tie.
 * Result and outputs: see the header. No side effects beyond the three outputs.
 */
int nearest_note(std::string& name, float& hz, float& distance) {
  const float c = hz;
  const float middle_c = western_notes[0].hz;
  // Doubling never reaches an infinite input, and no comparison with NaN ever ends the search.
  if (!std::isfinite(c)) return 0;
  float lo = middle_c / 2048.0f;
  if (lo > c) return 0;
  while (!(lo <= c && c < 2 * lo)) lo *= 2;
  const float r = lo / middle_c;
  int best = 0;
  float best_gap = std::fabs(r * western_notes[0].hz - c);
  for (int i = 1; i < num_western_notes; ++i) {
    float gap = std::fabs(r * western_notes[i].hz - c);
    if (gap < best_gap) {
      best_gap = gap;
      best = i;
    }
  }
  name = western_note_name(best);
  hz = r * western_notes[best].hz;
  distance = c - hz;
  return best;
}
