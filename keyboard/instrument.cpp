// The instrument base's default operations: an instrument without envelopes or scale-dependent
// state needs none of them.
#include "keyboard/instrument.h"

instrument::~instrument() = default;
void instrument::update_attack() {}
void instrument::update_decay() {}
void instrument::setup(int reload) {}
