// The limits of the puzzle state and the marks of its grid: constants
// that new code may use without the state itself.
#pragma once

#include <cstdint>

using i16 = std::int16_t;

// ---------------------------------------------------------------- limits

constexpr int MAX_WORDS = 201;      // a typed list; 200 when drawn
constexpr int MAX_AUTO_WORDS = 200; // a list drawn from the dictionary
constexpr int WORD_ROWS = 202;      // rows of wd and w (1..201 used)
constexpr int TEXT_LEN = 82;        // bytes of one word or title row
constexpr int MAX_COLS = 25;        // hr after sizing
constexpr int MAX_ROWS = 99;        // vt after sizing
constexpr int GRID_X = 27;          // first index of plot, ends, sides
constexpr int GRID_Y = 102;         // second index
constexpr int MAT_LINES = 101;      // lines of sln and uln
constexpr int MAT_WIDTH = 400;      // bytes of one sln or uln line
constexpr int MENU_LINES = 20;
constexpr int MENU_WIDTH = 81;
constexpr int FLNAME_LEN = 260;     // a file's name (255 bytes) and NUL, rounded
constexpr int SHEET_DEST_LEN = 260; // where the printed sheet goes
constexpr int MESSAGE_LEN = 7201;   // a hidden message (a document's longest) and NUL

// Bits of ends: first letter of a word in direction code 0..3, then last.
constexpr i16 END_FIRST_H = 0x01, END_FIRST_V = 0x02, END_FIRST_DR = 0x04, END_FIRST_DL = 0x08,
              END_LAST_H = 0x10, END_LAST_V = 0x20, END_LAST_DR = 0x40, END_LAST_DL = 0x80;
// Bits of sides: inner letter in direction code 0..3; the cell above is an
// inner letter of a vertical, down-right or down-left word.
constexpr i16 SIDE_H = 0x01, SIDE_V = 0x02, SIDE_DR = 0x04, SIDE_DL = 0x08, SIDE_ABOVE_V = 0x20,
              SIDE_ABOVE_DR = 0x40, SIDE_ABOVE_DL = 0x80;
