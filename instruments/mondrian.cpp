// Mondrian's screen.
#include "instruments/mondrian.h"

mondrian* mondrian_instrument = nullptr;

mondrian::mondrian() {
  name = "Mondrian";
  live_name = "Mondrian";
}

mondrian::~mondrian() = default;
