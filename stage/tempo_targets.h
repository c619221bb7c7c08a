// The tempo-driven modulators the scripts and the menu reach by name: the gater (gr) and the
// voice's AM and FM (am, fm) of the microtonal keyboard, and the octave shift (os). An owner places
// its modulators under their names when it is built and takes them away when it goes, so the
// tempo commands need nothing of the owner.
#pragma once
#include <string>

class beat2value;

// place_tempo_target: the modulator is found under the name from now on; null takes it away.
void place_tempo_target(const std::string& name, beat2value* modulator);
// find_tempo_target: the modulator placed under the name, or null.
beat2value* find_tempo_target(const std::string& name);
