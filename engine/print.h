// Printing: the puzzle page, the word list and the solution sheet.
#pragma once

void print_puz();
void print_puzzle();
void print_word_list();
void print_solution();
void print_line(const char *line);
// The job of the print dialog without its questions: copies copies, with
// the solution or without, written to fp.
void print_job(int copies, bool solution);
