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
