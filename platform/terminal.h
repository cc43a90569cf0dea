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
