// The page writers: the puzzle page, the word list and the solution sheet,
// written to fp with the printer's control codes.
#pragma once

// Letter quality, foreign letters and the line spacing for one copy.
void print_codes_on();
// Foreign letters and letter quality off again.
void print_codes_off();
// A progress line on a cleared screen, shown at once.
void print_progress(const char *text);
void print_puzzle();
void print_word_list();
void print_solution();
void print_line(const char *line);
// One copy as the print dialog sends it: the codes that set the printer
// up, then the pages (the solution when sol_flag is 1).
void print_copy();
// The job of the print dialog without its questions: one copy, with the
// solution or without, written to fp.
void print_job(bool solution);
