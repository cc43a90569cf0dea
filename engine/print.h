// The page writers: the puzzle page, the word list and the solution sheet,
// written to a stream with the printer's control codes.  A stream that is
// not the printer's (a text file) gets the pages without the printer-only
// output: no doubled titles, no form feeds after the list.
#pragma once

#include <cstdio>

#include "engine/puzzle.h"

// Letter quality, foreign letters and the line spacing for one copy.
void print_codes_on(std::FILE *out);
// Foreign letters and letter quality off again.
void print_codes_off(std::FILE *out);
// A progress line on a cleared screen, shown at once.
void print_progress(const char *text);
// The puzzle under its title, each row of letters at the left margin that
// centres the grid (blanks outside its shape), and on the printer, for a
// hidden message, a line to write it on.
void print_puzzle(std::FILE *out, const Puzzle &p);
// The word list under its heading, down the columns.
void print_word_list(std::FILE *out, const Puzzle &p);
// The solution sheet of the puzzle in memory: its outlined rows, and its
// hidden message under them.
void print_solution(std::FILE *out);
void print_line(std::FILE *out, const char *line);
// One copy of the puzzle in memory as the print dialog sends it: the codes
// that set the printer up, then the pages (the solution when sol_flag is 1).
void print_copy(std::FILE *out);
// The job of the print dialog without its questions: one copy, with the
// solution or without.
void print_job(std::FILE *out, bool solution);
// The left margin of a grid cols wide: 38 - 1.5 x cols, truncated toward
// zero.
int print_margin(int cols);
