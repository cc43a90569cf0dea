// The terminal back end (ncursesw): presents the 80 x 25 console at the top
// left of the terminal and turns the terminal's keys and mouse into console
// events.
#pragma once

#include "platform/backend.h"
#include "platform/status.h"

// Whether the program can run full-screen here, checked before anything is
// drawn: standard input and output are a terminal, and TERM names a known
// type that can move the cursor.  The failure says what to do about it.
Status terminal_check();
// Puts the terminal into raw full-screen mode and returns the back end;
// nullptr (with errno) when standard input or output is not a terminal.
// Installs handlers so that the terminal is given back on every signal
// that would end the program.
ConsoleBackend *terminal_start();
// While the terminal is too small for the screen, q or Ctrl+C ends the
// program (status 0, terminal given back) when may_quit() is true; else
// the notice says that a puzzle is unsaved and keeps waiting.
void terminal_set_quit_check(bool (*may_quit)());
