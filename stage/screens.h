// The screen table: every screen the program can show, by a fixed entry number. Entry 0 is the
// current instrument; entries 1 to 33 are the table below. The editors every instrument shares are
// found where the editors keep them; an instrument's own screens (itself and its curve editors) are
// placed in their entries by the instrument when it is built and taken away when it goes, so
// nothing above the instruments needs to know which instrument owns which screen. Entries whose
// screens are not built yet are null, and every walk of the table skips them.
#pragma once

class ui;

enum {
  NUM_TABLE_SCREENS = 33,
  SCREEN_VOICE_WAVEFORM_EDITOR = 1,    // "waveform1.ed"
  SCREEN_MODULATION_EDITOR = 2,        // AM and FM, "modulation.ed"
  SCREEN_GATER_EDITOR = 3,             // "gater.ed"
  SCREEN_DELAY_EDITOR = 4,             // "delay.ed"
  SCREEN_OCTAVE_SHIFT_EDITOR = 5,      // "octave-shift.ed"
  SCREEN_DRONE_WAVEFORM_EDITOR = 6,    // "drone.ed"
  SCREEN_KEYBOARD_KEYBOARD = 7,
  SCREEN_KEYBOARD_KEYBOARD_WAVEFORM_EDITOR = 8,  // 8-11: its waveform, attack, decay, velocity
  SCREEN_KEYBOARD_KEYBOARD_ATTACK_EDITOR = 9,
  SCREEN_KEYBOARD_KEYBOARD_DECAY_EDITOR = 10,
  SCREEN_KEYBOARD_KEYBOARD_VELOCITY_EDITOR = 11,
  SCREEN_COMPRESSOR_EDITOR = 12,
  SCREEN_MORSE_CODE_EDITOR = 13,
  SCREEN_DRONE_MODULATION_EDITOR = 14,
  SCREEN_FONT_EDITOR = 15,
  SCREEN_FRACTALISER_SEED_EDITOR = 16,
  SCREEN_WARPER_EDITOR = 17,
  SCREEN_MONDRIAN = 18,
  SCREEN_MICROTONAL_KEYBOARD = 19,
  SCREEN_MONDRIAN_WAVEFORM_EDITOR = 20,  // 20-22: its waveform, attack, decay
  SCREEN_MONDRIAN_ATTACK_EDITOR = 21,
  SCREEN_MONDRIAN_DECAY_EDITOR = 22,
  SCREEN_BINAURAL_DRONES = 23,
  SCREEN_BINAURAL_WAVEFORM_EDITOR = 24,
  SCREEN_FIRST_PLUGIN_EDITOR = 25,       // 25-33: the plug-ins' editors
};

// The table entries of the waveform editors, over which the FFT display shows.
constexpr int waveform_editor_screens[] = {SCREEN_VOICE_WAVEFORM_EDITOR, SCREEN_KEYBOARD_KEYBOARD_WAVEFORM_EDITOR,
                                           SCREEN_DRONE_WAVEFORM_EDITOR, SCREEN_MONDRIAN_WAVEFORM_EDITOR,
                                           SCREEN_BINAURAL_WAVEFORM_EDITOR};

// The table entries of the editors that show the plug-in browser: the waveform and pattern
// editors of the instruments, the gater's, and the fractaliser's and warper's own.
constexpr int plugin_browser_screens[] = {SCREEN_VOICE_WAVEFORM_EDITOR,   SCREEN_MODULATION_EDITOR,
                                          SCREEN_DRONE_WAVEFORM_EDITOR,   SCREEN_DRONE_MODULATION_EDITOR,
                                          SCREEN_KEYBOARD_KEYBOARD_WAVEFORM_EDITOR, SCREEN_FRACTALISER_SEED_EDITOR,
                                          SCREEN_WARPER_EDITOR,           SCREEN_MONDRIAN_WAVEFORM_EDITOR,
                                          SCREEN_GATER_EDITOR,            SCREEN_BINAURAL_WAVEFORM_EDITOR};

// place_screen: the owner of entry i (1..33) puts its screen there; null takes it away. Entries
// of the shared editors are not placed: their editors are found where they are kept.
void place_screen(int i, ui* screen);
// table_screen: the screen of entry i (1..33) as the program knows it now, or null.
ui* table_screen(int i);
