// The western note names every part of the program shares: the thirteen equal-tempered notes from
// middle C to the C above with their sharp and flat names, the matcher that names the western note
// nearest to any frequency, and the notation (western or numeric) that note labels are shown in.
// The table has thirteen entries so the upper C can win a match; anything that labels notes by
// position in a twelve-note octave reduces the index modulo 12 (the *_name helpers do).
#pragma once
#include <string>

struct western_note {
  const char* sharp;  // "C", "C#", ... "B", "C"
  const char* flat;   // "C", "Db", ... "B", "C"
  float hz;           // piano Hz in the octave of middle C (the last entry the C above)
};

constexpr int num_western_notes = 13;
extern const western_note western_notes[num_western_notes];

extern std::string notation_name;  // "western" or "numeric"; the notation command sets it

// find_western_note: the index of the first entry whose sharp, then flat, name equals the text
// exactly (no case folding), searching from 0 upward; -1 when none does. Never 12.
int find_western_note(const std::string& name);

// western_flat_name, western_sharp_name: the names of the note at index modulo 12 (so 12 is "C");
// a negative index wraps the same way.
const char* western_flat_name(int index);
const char* western_sharp_name(int index);

// western_note_name: the flat name when it equals the sharp one, else "flat / sharp" ("Db / C#").
std::string western_note_name(int index);

// nearest_note: names the western note nearest to hz, in hz's own octave.
// Result: the winning table index, 0 to 12. Sets name, hz (to that note's Hz in hz's octave) and
// distance (the input minus that Hz, signed). Below 261.626 / 2048 Hz, and for an infinite or NaN
// input, returns 0 and leaves all three unchanged.
int nearest_note(std::string& name, float& hz, float& distance);
