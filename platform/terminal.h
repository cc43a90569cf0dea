// The terminal back end (ncursesw): presents the 80 x 25 console at the top
// left of the terminal and turns the terminal's keys and mouse into console
// events.
#pragma once

#include "platform/backend.h"

// Puts the terminal into raw full-screen mode and returns the back end;
// nullptr (with errno) when standard input or output is not a terminal.
// Installs handlers so that the terminal is given back on SIGTERM, SIGHUP
// and fatal signals.
ConsoleBackend *terminal_start();
// While the terminal is too small for the screen, q or Ctrl+C ends the
// program (status 0, terminal given back) when may_quit() is true; else
// the notice says that a puzzle is unsaved and keeps waiting.
void terminal_set_quit_check(bool (*may_quit)());
