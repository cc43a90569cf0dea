// The special features menu.
#pragma once

#include <string>

#include "platform/status.h"
#include "worksheet/worksheet.h"

void special_features();
void choose_printer();
void choose_char_set();
// Whether the printout goes to a standard printer as its bytes: only
// there the printer's letters limit the character set.  The worksheet
// prints every letter.
bool features_standard_bytes();

// ---------------------------------------------------------------- defaults.cpp

// Takes the saved defaults over the fixed ones, if there are any.  Called by
// start-up after the fixed defaults are set; tells the user only when the
// file exists but cannot be read.
void settings_load_defaults();
// Writes the current settings as the defaults of later starts, and says so
// (or why it could not) on the screen.
void settings_save_defaults();
// The worksheet form a name means: "standard" or "large" (large is true),
// in any case.  Fails for any other name, quoting it and saying which names
// there are.
Status settings_sheet_named(const std::string &name, bool &large);
// Whether the worksheet is printed in large print: GRIDGEN_SHEET when it is
// set, else "sheet = large" in the defaults file as last loaded.  Fails,
// naming the variable and its value, when GRIDGEN_SHEET is set to no form.
Status settings_sheet(bool &large);
// settings_sheet's answer, with the defaults file's in place of a
// GRIDGEN_SHEET that names no form.
bool settings_large_print();
// The menus chose the printed-sheet setting key ("sheet", "paper",
// "answer_key", "name_line", "lowercase", "destination"): item 7 keeps it
// from now on.  Also hands the destination to the printer.
void settings_sheet_chosen(const char *key);
// Sets where the printed sheet goes; false, and nothing changed, when dest
// is too long to keep.
bool settings_set_destination(const std::string &dest);
// The worksheet's paper in the menus: GRIDGEN_PAPER when it is set (and
// fails, as worksheet_paper does, when it names no paper), else the paper
// chosen, else the system's.
Status settings_paper(WorksheetPaper &paper);
// settings_paper's choice, with the rest in place of a GRIDGEN_PAPER that
// names no paper.
WorksheetPaper settings_default_paper();
// The defaults file: $XDG_CONFIG_HOME/gridgen/defaults, else
// ~/.config/gridgen/defaults; empty when neither can be named.
std::string settings_defaults_path();
