// The PC text console, as gridgen draws on it: an 80 x 25 screen of cells
// (a code page 437 byte, a foreground and a background colour) with a
// cursor, an output window of whole rows and current colours.
//
// All drawing goes through here into the cell model; a back end (the
// terminal, or a script in tests) presents it and supplies input events.
// Positions are column, row, counted from 1, relative to the window.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

constexpr int CONSOLE_COLS = 80;

// Thrown when input is asked for and no back end is set to give it: the
// command line, tools and benchmarks run the engine without a console, and
// a question it would ask (a key after "the words do not fit") ends the
// attempt there.
struct ConsoleNoInput : std::runtime_error {
    ConsoleNoInput() : std::runtime_error("input was asked for with no console to give it") {}
};

constexpr int CONSOLE_ROWS = 25;
// The most rows a screen that uses the whole window (the view) may have.
constexpr int CONSOLE_MAX_ROWS = 128;

// The 16 console colours in PC order.
enum ConsoleColor : unsigned char {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};

// A cell's attribute: it stands out from its neighbours (the menu pointer's
// item, a word of the solution).  Colours show it already; a terminal
// without colour shows it in reverse video.
constexpr unsigned char CONSOLE_MARK = 0x01;

struct ConsoleCell {
    unsigned char ch;       // code page 437 byte
    unsigned char fg;       // ConsoleColor
    unsigned char bg;       // ConsoleColor
    unsigned char attr = 0; // CONSOLE_MARK
    char32_t wide = 0;      // a character code page 437 lacks, shown instead of ch
};

struct ConsoleScreen {
    ConsoleCell cell[CONSOLE_MAX_ROWS][CONSOLE_COLS]; // [row - 1][column - 1]
    int rows = CONSOLE_ROWS;                          // rows in use, 25 but for the view
    int cursor_x = 1;                                 // absolute column
    int cursor_y = 1;                                 // absolute row
    bool cursor_visible = true;
};

// Extended keys arrive as CONSOLE_EXT | scan code; ordinary keys as their
// byte 0..255; a typed character outside ASCII as CONSOLE_CHAR | its
// Unicode code point.
constexpr int CONSOLE_EXT = 0x100;
constexpr int CONSOLE_CHAR = 0x200000;
constexpr int SCAN_HOME = 0x47, SCAN_UP = 0x48, SCAN_PGUP = 0x49, SCAN_LEFT = 0x4B,
              SCAN_RIGHT = 0x4D, SCAN_END = 0x4F, SCAN_DOWN = 0x50, SCAN_PGDN = 0x51,
              SCAN_INS = 0x52, SCAN_DEL = 0x53, SCAN_F1 = 0x3B, SCAN_F10 = 0x44;

struct ConsoleEvent {
    // PASTE: text put in all at once (a bracketed paste), never keys;
    // RESIZE: the window changed size (only while asked for); TIMEOUT: a
    // timed wait ran out.
    enum Kind { KEY, MOUSE, PASTE, RESIZE, TIMEOUT } kind = KEY;
    int key = 0;       // KEY: a byte, or CONSOLE_EXT | scan code
    int x = 0, y = 0;  // MOUSE: cell column and row, from 1
    bool left = false; // MOUSE: left button down
    int wheel = 0;     // MOUSE: -1 wheel turned up, 1 down, 0 no wheel
    std::string text;  // PASTE: the text, UTF-8
};

// ---------------------------------------------------------------- output

void console_clrscr(); // clear the window in the background colour, cursor home
void console_clreol(); // clear from the cursor to the window's right edge
void console_gotoxy(int x, int y);
int console_wherex();
int console_wherey();
void console_textcolor(int color);      // foreground of later output
void console_textbackground(int color); // background of later output
// Restricts output, clearing and positions to columns left..right of rows
// top..bottom (absolute).
void console_window(int left, int top, int right, int bottom);
// Writes one byte at the cursor: 7 rings, 8 steps back, 10 moves down,
// 13 returns to the window's left edge; every other byte is a glyph.  Text
// wraps at the window's right edge and scrolls the window at its bottom.
void console_putch(int c);
void console_cputs(const char *s);
int console_cprintf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void console_cursor(bool visible);
// Marks later output (CONSOLE_MARK) or not.
void console_mark(bool on);
// Writes UTF-8 text at the cursor: each character as its code page 437
// byte where it has one, else as itself (a wide cell).
void console_cputs_utf8(const char *s);
// The system's error report: "text: description\r\n" for errno, at the
// cursor (the error output of the console).
void console_perror(const char *text);

// ---------------------------------------------------------------- input

// Presents the screen, then blocks until a key or a mouse event.
ConsoleEvent console_wait();
// The same for ms milliseconds at most (a TIMEOUT event then): a screen
// that changes by itself, a clock, waits so without spinning.
ConsoleEvent console_wait_for(int ms);
// Drops the keys typed but not yet read, so that a question that just
// appeared is not answered by them.
void console_flush_typeahead();
// RESIZE events on or off (off: a resize only redraws).
void console_resize_events(bool on);
// True when the back end can report a mouse.
bool console_mouse_available();
// Mouse reports on (any motion, the left button, the wheel) or off; off
// leaves the terminal's own text selection to the user.
void console_mouse_tracking(bool on);
// The mouse as the back end last reported it (cell column and row, left
// button); 0, 0, false before any report.
void console_mouse_read(int &x, int &y, bool &left);

// ---------------------------------------------------------------- misc

void console_bell();
void console_delay(int ms); // a timed wait
// Shows the screen now.
void console_present();
// Called during long operations: shows the screen at a bounded rate.
void console_tick();
// Seconds on a monotonic clock (the patience notice).
long console_seconds();
// Milliseconds on the back end's monotonic clock, what console_wait_for
// counts in (a script keeps a clock of its own).
long long console_clock_ms();

// ---------------------------------------------------------------- model

const ConsoleScreen &console_screen();
// The rows of the screen in use: 25, or from 24 up to CONSOLE_MAX_ROWS for
// a screen that fills the window.  Changing them clears the screen and
// resets the window.
void console_set_rows(int rows);
int console_rows();
// The rows the window has (at least 24 while the program can be seen).
int console_window_rows();
// Whether the keyboard has PgUp and PgDn; without them the screens that
// page name space and B, which they take everywhere.
bool console_has_paging_keys();
// True when the back end shows no colours: marks and emphasis are all
// there is.
bool console_monochrome();
// Blank screen (black, light grey), full window, cursor home and visible.
void console_reset();
