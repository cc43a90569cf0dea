// The small dialogs every screen shares: a yes/no question, a wait for any
// key, the failure screen of a file action.
#pragma once

#include <string>

// ---------------------------------------------------------------- dialog.cpp

// Asks question with the menu "0 = NO" / "1 = YES" at column x, row y (the
// screen is not cleared); true when the answer is yes.
bool dialog_yes_no(const char *question, int x, int y);

// Waits for any key, or a click when the mouse is in use.
void dialog_wait_key();
// Writes text at the cursor in the current colour, then waits for any key.
void dialog_wait_key(const char *text);
// Writes text at column x, row y in the current colour, then waits.
void dialog_wait_key(int x, int y, const char *text);

// The failure screen of a file action: head (a format for name) in white
// on row 12, the reason under it, "Press any key." on row 24, then a key.
void dialog_failure(const char *head, const char *name, const char *reason);
// Writes UTF-8 text from column 1 of row on, each row broken between words
// where it can be, none beyond last_row; returns the row after the last.
int dialog_wrapped(const std::string &utf8, int row, int last_row);
