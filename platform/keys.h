// Terminal input to console keys: a pure mapping, so that the table of
// what each terminal key becomes is tested without a terminal.
#pragma once

// Keys of the terminal that are not bytes, as the terminal back end names
// them (independent of curses' numbering).
enum TermKey {
    TK_NONE = 0x10000,
    TK_ENTER,
    TK_BACKSPACE,
    TK_UP,
    TK_DOWN,
    TK_LEFT,
    TK_RIGHT,
    TK_PGUP,
    TK_PGDN,
    TK_HOME,
    TK_END,
    TK_INS,
    TK_DEL,
    TK_F1, // TK_F1 + n - 1 for Fn, n up to 10
    TK_F10 = TK_F1 + 9,
};
// TK_CHAR | c: the character c (a Unicode code point) as typed.
constexpr int TK_CHAR = 0x1000000;

// The console key for a terminal input: a byte 0..255, a TermKey or
// TK_CHAR | a typed character.  Returns a byte, CONSOLE_EXT | scan code,
// CONSOLE_CHAR | a printable character outside ASCII (for the entry
// fields to take or refuse), or -1 for input that is no key at all (to be
// dropped).
int keys_translate(int input);
