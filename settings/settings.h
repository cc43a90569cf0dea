// The special features menu.
#pragma once

#include <string>

void special_features();
void choose_printer();
void choose_char_set();

// ---------------------------------------------------------------- defaults.cpp

// Takes the saved defaults over the fixed ones, if there are any.  Called by
// start-up after the fixed defaults are set; tells the user only when the
// file exists but cannot be read.
void settings_load_defaults();
// Writes the current settings as the defaults of later starts, and says so
// (or why it could not) on the screen.
void settings_save_defaults();
// Whether the worksheet is printed in large print: GRIDGEN_SHEET (large or
// standard), else "sheet = large" in the defaults file as last loaded.
bool settings_large_print();
// The defaults file: $XDG_CONFIG_HOME/gridgen/defaults, else
// ~/.config/gridgen/defaults; empty when neither can be named.
std::string settings_defaults_path();
