// Mondrian's set-var and get-var keys (instruments/mondrian_vars.cpp).
#pragma once

// add_mondrian_var_rows: Mondrian's rows join the key table (once).
void add_mondrian_var_rows();
