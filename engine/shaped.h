// A puzzle of the menus that has a shape or a hidden message: remake
// makes neither, so REGENERATE and EDIT make it again with the second
// placement routine, in the same shape, with the same message.
#pragma once

#include <string>
#include <vector>

#include "engine/place.h"
#include "engine/puzzle.h"
#include "platform/status.h"

// ---------------------------------------------------------------- shaped.cpp

// True when the puzzle in memory has a shape or a hidden message.
bool shaped_in_memory();
// The options that make p again: its mask as a picture drawn cell for cell
// at its size (none for a grid of every cell), its message, the
// directions its words run in, crossing when two of its words share a cell.
PlaceOptions shaped_options(const Puzzle &p);
// A new puzzle of the words shown (display forms) in the shape of old,
// with old's title, settings, theme and message: first at old's size; with
// grow, else larger (the shape drawn bigger) as long as the puzzle state
// holds it (25 columns, 99 rows).  The generator is seeded with a seed of
// its own, kept in out.seed.  Refused with the reason, out unchanged.
Status shaped_make(const Puzzle &old, const std::vector<std::string> &shown, bool grow,
                   Puzzle &out);
// Makes p the puzzle in memory as it is, its solution drawn: a new puzzle,
// not saved yet.
void shaped_to_state(const Puzzle &p);
