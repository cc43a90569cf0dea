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

// The console key for a terminal input: a byte 0..255 or TermKey.  Returns
// a byte, CONSOLE_EXT | scan code, or -1 for input that is no key of the PC
// keyboard (to be dropped).
int keys_translate(int input);
