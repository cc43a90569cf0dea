// The filler of the puzzle grid: random letters in the cells no word uses,
// checked so that they spell no listed word a second time and no rude word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/puzzle.h"
#include "platform/random.h"

// Redraw rounds a fill may take before it is left as it is.
constexpr int FILL_ROUNDS = 100;

// The foreign letters a filler draws and their rates: A-Z alike, or, where
// the word cells hold foreign letters of the set, each of those at its rate
// among them.
struct FillRates {
    int word_cells = 0;
    int foreign_count = 0; // foreign letters among the word cells
    int foreigns = 0;      // letters of the set
    unsigned char foreign[8] = {};
    int foreign_cells[8] = {};
};

// What a filled grid spells that it should not, in runs of 3 or more cells
// in any of the 8 directions; each run counted once, whichever way it reads.
struct FillFindings {
    int filler_answers = 0; // a listed word again, through a filler cell
    int word_answers = 0;   // a listed word again, of word cells alone
    int filler_rude = 0;    // a rude word through a filler cell
    int word_rude = 0;      // a rude word of word cells alone, across words
    int inner_rude = 0;     // a rude word inside a listed word (GLASS)
};

// What the word cells alone spell across the placed words, in runs of 3 or
// more cells in any of the 8 directions, each run counted once: what no
// fill can mend, and what placement avoids by placing again.
struct FillCrossings {
    int answers = 0; // a listed word again, not inside a longer listed word
    int rude = 0;    // a rude word of 4 letters or more, or one of the worst
                     // of 3 (FUK, NIG, ...), not inside a listed word
    bool clean() const { return answers == 0 && rude == 0; }
    int count() const { return answers + rude; }
};

// The rates of the puzzle's character set among its word cells.
FillRates fill_rates(const Puzzle &p);
// Draws the filler letters of row y, one draw each, left to right.  Only
// the open cells are drawn: filler cells inside the mask, in a puzzle
// without a message (whose leftover cells spell it and stay as they are).
void fill_draw_row(Puzzle &p, const FillRates &rates, int y);
// Redraws the open cells of every run that spells a listed word of p or
// a word of the obscenity list of English or of p's character set, until
// no run does or FILL_ROUNDS rounds are spent; returns the rounds spent.  A
// clean grid draws nothing and stays as it is.
int fill_mend(Puzzle &p, const FillRates &rates);
// The seed of p's filler, a hash of what the puzzle is: its title, its
// words in any order, its size, the letters and marks of its word cells,
// its mask and its message (not the filler letters, not the settings, not
// the seed it was made with).  A puzzle saved and loaded again has the
// same one.
std::uint64_t fill_seed(const Puzzle &p);

// While it lives, the generator draws the filler of the puzzle it was
// given, from fill_seed; when it goes, the program's sequence is back where
// it was, so a fill takes nothing from it.
class FillGenerator
{
  public:
    explicit FillGenerator(const Puzzle &p);
    ~FillGenerator();
    FillGenerator(const FillGenerator &) = delete;
    FillGenerator &operator=(const FillGenerator &) = delete;

  private:
    RndState saved_;
};

// The filler of p, drawn row by row and mended, from its own generator:
// the same puzzle gets the same filler, however often it is filled.
void fill_puzzle(Puzzle &p);
// The findings of the filled grid p against its words and the lists of its
// character set.
FillFindings fill_findings(const Puzzle &p);
// One run counted by fill_crossings: its first cell, its step and length.
struct FillRun {
    int x, y, dx, dy, len;
};

// The crossings of p's word cells against its words and the lists of its
// character set.  Reads only the word cells (filler cells may be empty or
// filled) and each word's place: a word without a place (x 0) is not in
// the grid.  Any placement routine calls it once its words are placed;
// runs, when given, gets the runs counted, to place their words again.
// changed, when given, names the cells (indexes of p.letters) that are all
// that changed since the last call, on a grid of the same size with the
// same words: only the lines through them are read again.
FillCrossings fill_crossings(const Puzzle &p, std::vector<FillRun> *runs = nullptr,
                             const std::vector<std::size_t> *changed = nullptr);
// The words to lift out of a grid cols x rows so that no run of runs is
// left whole: for each run, the words through one of its cells, so that
// the cell empties.  words holds each word's place as a run (x 0: not in
// the grid) and stuck how often each found no other place before.  The
// cell is the one whose words are fewest, then shortest, avoiding stuck
// words; among equals a random one, one draw a run.  The indexes of words
// to lift, in order.
std::vector<int> fill_words_to_lift(const std::vector<FillRun> &runs,
                                    const std::vector<FillRun> &words,
                                    const std::vector<unsigned char> &stuck, int cols, int rows);
