// Terminal input to console keys.
#include "platform/keys.h"

#include "platform/console.h"

int keys_translate(int input)
{
    switch (input) {
    case 10:
    case 13:
    case TK_ENTER:
        return 0x0D;
    case 127:
    case 8:
    case TK_BACKSPACE:
        return 0x08;
    case TK_UP:
        return CONSOLE_EXT | SCAN_UP;
    case TK_DOWN:
        return CONSOLE_EXT | SCAN_DOWN;
    case TK_LEFT:
        return CONSOLE_EXT | SCAN_LEFT;
    case TK_RIGHT:
        return CONSOLE_EXT | SCAN_RIGHT;
    case TK_PGUP:
        return CONSOLE_EXT | SCAN_PGUP;
    case TK_PGDN:
        return CONSOLE_EXT | SCAN_PGDN;
    case TK_HOME:
        return CONSOLE_EXT | SCAN_HOME;
    case TK_END:
        return CONSOLE_EXT | SCAN_END;
    case TK_INS:
        return CONSOLE_EXT | SCAN_INS;
    case TK_DEL:
        return CONSOLE_EXT | SCAN_DEL;
    default:
        break;
    }
    if (input & TK_CHAR) {
        int c = input & ~TK_CHAR;
        if (c < 0x80)
            return keys_translate(c);
        // C1 controls, surrogates and what lies beyond Unicode are no keys.
        if (c < 0xA0 || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
            return -1;
        return CONSOLE_CHAR | c;
    }
    if (input >= TK_F1 && input <= TK_F10)
        return CONSOLE_EXT | (SCAN_F1 + input - TK_F1);
    if (input >= 0 && input < 128)
        return input; // Ctrl+C arrives as 3 and Ctrl+Z as 26, like any byte
    return -1;        // bytes of multi-byte characters, unknown keys
}

KeysSeq keys_sequence_state(const std::string &seq)
{
    if (seq.empty())
        return KEYS_SEQ_MORE;
    if (seq[0] == 'O')
        return seq.size() >= 2 ? KEYS_SEQ_DONE : KEYS_SEQ_MORE;
    if (seq[0] != '[')
        return KEYS_SEQ_NONE;
    // The linux console's function keys: "[[A" .. "[[E".
    if (seq.size() >= 2 && seq[1] == '[')
        return seq.size() >= 3 ? KEYS_SEQ_DONE : KEYS_SEQ_MORE;
    for (std::size_t k = 1; k < seq.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(seq[k]);
        if (c >= 0x40 && c <= 0x7E)
            return k + 1 == seq.size() ? KEYS_SEQ_DONE : KEYS_SEQ_NONE;
        if (c < 0x20 || c > 0x3F)
            return KEYS_SEQ_NONE; // no byte of a CSI: broken off
    }
    return seq.size() > 32 ? KEYS_SEQ_NONE : KEYS_SEQ_MORE;
}

namespace
{

// The key of a final byte both CSI and SS3 sequences end in (arrows, Home,
// End, F1..F4); 0 for none.
int keys_final(char final)
{
    switch (final) {
    case 'A':
        return TK_UP;
    case 'B':
        return TK_DOWN;
    case 'C':
        return TK_RIGHT;
    case 'D':
        return TK_LEFT;
    case 'H':
        return TK_HOME;
    case 'F':
        return TK_END;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return TK_F1 + (final - 'P');
    default:
        return 0;
    }
}

} // namespace

int keys_sequence(const std::string &seq)
{
    if (keys_sequence_state(seq) != KEYS_SEQ_DONE)
        return -1;
    char final = seq.back();
    if (seq[0] == 'O') {
        if (int key = keys_final(final))
            return key;
        if (final == 'M')
            return TK_ENTER; // keypad Enter
        if (final >= 'p' && final <= 'y')
            return '0' + (final - 'p'); // keypad digits in application mode
        if (final == 'l' || final == 'm' || final == 'n')
            return ",-."[final - 'l'];
        return -1;
    }
    if (seq[1] == '[') // linux console F1..F5
        return final >= 'A' && final <= 'E' ? TK_F1 + (final - 'A') : -1;
    // CSI: the first parameter, the rest (modifiers) ignored.
    int first = 0;
    for (std::size_t k = 1; k < seq.size() && seq[k] >= '0' && seq[k] <= '9'; ++k)
        first = first * 10 + (seq[k] - '0');
    if (int key = keys_final(final))
        return key;
    if (final != '~')
        return -1;
    switch (first) {
    case 1:
    case 7:
        return TK_HOME;
    case 2:
        return TK_INS;
    case 3:
        return TK_DEL;
    case 4:
    case 8:
        return TK_END;
    case 5:
        return TK_PGUP;
    case 6:
        return TK_PGDN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return TK_F1 + (first - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return TK_F1 + 5 + (first - 17);
    case 200:
        return TK_PASTE_BEGIN;
    case 201:
        return TK_PASTE_END;
    default:
        return -1;
    }
}
