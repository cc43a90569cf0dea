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

// Times place_make is asked at the puzzle's own size before it is given up
// (or drawn larger): a message's spare cells leave a tight shape.
constexpr int SHAPED_TRIES = 4;

// True when the puzzle in memory has a shape or a hidden message.
bool shaped_in_memory();
// The puzzle in memory, its mask the shape to place into again
// (made_shape): as loaded or made, not as the last REGENERATE left it.
Puzzle shaped_from_state();
// The options that make p again: its mask as a picture drawn cell for cell
// at its size (none for a grid of every cell), its message, the
// directions its words run in, crossing when two of its words share a cell.
PlaceOptions shaped_options(const Puzzle &p);
// A new puzzle of the words shown (display forms) in the shape of old,
// with old's title, settings, theme and message: at old's size (up to
// SHAPED_TRIES times; for a message, then with the ring of cells round the
// shape given back, for the message to take its spare cells from again);
// with grow, else larger (the shape drawn bigger) as long as the puzzle
// state holds it (25 columns, 99 rows).  Each try seeds
// the generator with a seed of its own, kept in out.seed.  Refused with
// the reason, out unchanged.
Status shaped_make(const Puzzle &old, const std::vector<std::string> &shown, bool grow,
                   Puzzle &out);
// Makes p the puzzle in memory as it is, its solution drawn: a new puzzle,
// not saved yet.  With keep_shape the shape to place into again stays.
void shaped_to_state(const Puzzle &p, bool keep_shape);
