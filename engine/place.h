// The second placement routine, beside the faithful remake: the words of a
// list into the cells of a shape, in any set of directions, crossing or
// not, at a fixed size or grown until they fit, with a hidden message in
// the cells they leave.  Where the placed words cross to spell a listed
// word again or a rude word on their own cells, which no fill can mend,
// they are placed again, for a bounded number of rounds.  It makes a
// Puzzle value; the faithful puzzle state is not touched.
#pragma once

#include <string>
#include <vector>

#include "engine/fill.h"
#include "engine/puzzle.h"
#include "engine/shapes.h"
#include "platform/status.h"

// ---------------------------------------------------------------- the options

// The directions a word may run in, as bits: across, down and the two
// diagonals, then their backwards forms.
constexpr unsigned PLACE_ACROSS = 0x01;     // (1, 0)
constexpr unsigned PLACE_DOWN = 0x02;       // (0, 1)
constexpr unsigned PLACE_DOWN_RIGHT = 0x04; // (1, 1), diagonal down
constexpr unsigned PLACE_UP_RIGHT = 0x08;   // (1, -1), diagonal up
constexpr unsigned PLACE_BACK = 0x10;       // (-1, 0)
constexpr unsigned PLACE_UP = 0x20;         // (0, -1)
constexpr unsigned PLACE_UP_LEFT = 0x40;    // (-1, -1)
constexpr unsigned PLACE_DOWN_LEFT = 0x80;  // (-1, 1)
// The three levels: across and down; and the diagonals; and all of them
// backwards.
constexpr unsigned PLACE_LEVEL_1 = PLACE_ACROSS | PLACE_DOWN;
constexpr unsigned PLACE_LEVEL_2 = PLACE_LEVEL_1 | PLACE_DOWN_RIGHT | PLACE_UP_RIGHT;
constexpr unsigned PLACE_LEVEL_3 = 0xFF;

// The largest grid, each way.
constexpr int PLACE_MAX_SIDE = SHAPE_MAX_SIDE;

// Placements made at most at a size while the placed words cross to spell
// what they should not.
constexpr int PLACE_ROUNDS = 8;

struct PlaceOptions {
    unsigned directions = PLACE_LEVEL_2;
    bool crossing = true; // false: no two words share a cell
    Shape shape;          // the cells of the grid; shape.whole(): all of them
    // The size: cols x rows, or (0) chosen from the words.  Not fixed, it
    // is where growing starts.
    int cols = 0, rows = 0;
    bool fixed = false;  // the size as given: refused, never grown, when the words do not fit
    std::string message; // code page 437; the leftover letters spell its letters
    // Placements at most at a size while the words cross to spell a listed
    // word again or a rude word on their own cells (fill_crossings); 1: the
    // first placement, kept whatever it spells, at the size it fits.
    int rounds = PLACE_ROUNDS;
};

// How the placement rounds of the last place_make went.
struct PlaceRounds {
    // Placements that held the words, read for their crossings, at every
    // size tried, the kept one among them: 1 when the first was clean.  A
    // message is placed a few times anyway, for the fewest spare cells:
    // there, the placements passed over for their crossings, and the one
    // kept.
    int rounds = 0;
    FillCrossings kept; // what the kept placement's words spell across each other
    bool clean() const { return kept.clean(); }
};

// ---------------------------------------------------------------- place.cpp

// A list of directions as the command line takes it: names ("across",
// "down", "down-right" or "diagonal-down", "up-right" or "diagonal-up",
// "back", "up", "up-left", "down-left") and levels ("1", "2", "3"),
// separated by commas or blanks, in any case.
Status place_parse_directions(const std::string &text, unsigned &directions);
// The names of the directions set in directions, ", " between them.
std::string place_directions_text(unsigned directions);
// The step of one direction bit.
void place_step(unsigned direction, int &dx, int &dy);

// The letters of a message as the leftover cells spell them: blanks,
// hyphens, apostrophes and the marks . , ! ? left out.
std::string place_message_letters(const std::string &message);
// True for a byte a grid of character set char_set can hold: A-Z, a
// digit, a foreign letter of the set.
bool place_grid_letter(unsigned char c, int char_set);
// True for the marks a message may hold between its letters: - ' . , ! ?
// and the blank.
bool place_message_mark(char c);
// A message the grid can hold: letters of character set char_set, the
// blanks and marks above, at least one letter, no word of it rude.
Status place_check_message(const std::string &message, int char_set);

// Makes p from the words, given as shown (code page 437 capitals; the grid
// spells them without blanks and hyphens): each word's place, the letters,
// the marks, the mask (empty for the whole grid), the message, and the
// filler drawn and mended from the puzzle's own generator.  p's title,
// settings, theme and seed are kept as the caller set them; the words are
// listed in the order given, or alphabetically when the settings say so.
// Placement draws from the program's generator as it stands: seed it
// first for a puzzle a seed reproduces.  Refused, p unchanged, when the
// words cannot be placed, with the reason.  Where the words of a placement
// cross to spell a listed word again or a rude word on their own cells,
// those words are placed again in the same grid, the generator going on,
// up to options.rounds placements; a size not fixed that the rounds leave
// so is drawn a column larger, a few times at most.  The placement with the
// fewest such words (the first of them) is kept: place_rounds() tells how
// it went.  A first placement without any is the puzzle, as a single
// placement makes.
Status place_make(const std::vector<std::string> &shown, const PlaceOptions &options, Puzzle &p);
// The rounds of the last place_make, refused or not.
const PlaceRounds &place_rounds();

// One placement of p's words into p's grid (cols, rows and mask as set),
// longest first, the generator going on: each word's place, the letters of
// the word cells, filler false there and true elsewhere (letters 0 inside
// the mask, blank outside).  False when a word found no place; p's grid
// then holds the words placed so far.  Called again, it places anew.
bool place_once(Puzzle &p, const PlaceOptions &options);

// The marks of p's words as the faithful grid keeps them: each word as the
// run of its line read forwards (left to right, top to bottom, down-right,
// or down-left from the top-right), so that a word placed backwards is
// marked as the faithful grid marks its reversed words.
void place_marks(Puzzle &p);
