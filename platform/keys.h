// Terminal input to console keys: a pure mapping, so that the table of
// what each terminal key becomes is tested without a terminal.
#pragma once

#include <string>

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
    TK_PASTE_BEGIN, // bracketed paste: CSI 200 ~
    TK_PASTE_END,   // CSI 201 ~
};
// TK_CHAR | c: the character c (a Unicode code point) as typed.
constexpr int TK_CHAR = 0x1000000;

// The console key for a terminal input: a byte 0..255, a TermKey or
// TK_CHAR | a typed character.  Returns a byte, CONSOLE_EXT | scan code,
// CONSOLE_CHAR | a printable character outside ASCII (for the entry
// fields to take or refuse), or -1 for input that is no key at all (to be
// dropped).
int keys_translate(int input);

// How far the bytes after an ESC are an escape sequence: a CSI ("[" then
// parameters and one final byte) or an SS3 ("O" and one byte) still
// missing bytes, complete, or no sequence at all (ESC stands alone, or
// starts an Alt key).
enum KeysSeq { KEYS_SEQ_MORE, KEYS_SEQ_DONE, KEYS_SEQ_NONE };
KeysSeq keys_sequence_state(const std::string &after_esc);
// The key a complete sequence stands for, whatever terminal sent it
// (xterm, screen and tmux, the linux console, vt100, rxvt): a TermKey, a
// byte (the vt100 keypad's digits and Enter), or -1 for a sequence that
// is no key here (modifiers are ignored: Ctrl+End is End).  Never the
// sequence's bytes one by one.
int keys_sequence(const std::string &after_esc);
