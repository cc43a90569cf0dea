// The special features menu.
#pragma once

void special_features();
void choose_printer();
void choose_char_set();

// ---------------------------------------------------------------- defaults.cpp

// Takes the saved defaults (item 7) over the fixed ones, if there are any.
// Called by start-up after the fixed defaults are set.
void settings_load_defaults();
