// Line entry of words and titles, with the foreign letters of the current
// character set typed as Ctrl+letter.
#include <cstring>

#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "state/state.h"
#include "str_funs/str_funs.h"

using namespace state;

namespace
{

constexpr unsigned char ENTER = 0x0D;
constexpr unsigned char BACKSPACE = 0x08;
constexpr unsigned char END_MARK = 0xB4; // stands after the typed text
constexpr int HELP_ROW = 23;
constexpr int ENTRY_LEN = 13;  // bytes of one help entry
constexpr int ENTRY_CTRL = 6;  // offset of the Ctrl letter in an entry
constexpr int ENTRY_BYTE = 10; // offset of the foreign letter in an entry
constexpr int TABLE_LEN = 81;

// The help text of each character set, 1 English .. 5 Italian: one
// 13-byte entry "<CTRL>L - x, " per letter, in the order they are listed.
const char *const entry_help[6] = {
    "",
    "",
    "<CTRL>A - \x8F, <CTRL>Z - \x80, <CTRL>E - \x90, <CTRL>U - \x9A, ",
    "<CTRL>N - \xA5, ",
    "<CTRL>A - \x8E, <CTRL>O - \x99, <CTRL>U - \x9A, ",
    "<CTRL>E - \x90, <CTRL>U - \x97, <CTRL>A - \x8F, <CTRL>O - \x95, <CTRL>F - \x8A, ",
};

// A key that may be stored in a word or a title.
bool entry_plain(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
}

// Waits for a key (a wait ended by the mouse alone is not one) and turns a
// small letter into its capital.
void entry_read(char *answer)
{
    do {
        std::memset(answer, 0, 3);
        char_input(answer);
    } while (answer[0] == 0 && answer[1] == 0);
    if (answer[0] >= 'a' && answer[0] <= 'z')
        answer[0] = static_cast<char>(answer[0] - 'a' + 'A');
}

// The line entry shared by both routines; wide is the entry of words with
// the extra ending keys and the wiping of row y.
int entry_run(char *key_str, int length, int x, int y, bool wide)
{
    char char_list[TABLE_LEN];
    char fchars[TABLE_LEN];
    show_char_set(char_list, fchars, HELP_ROW);

    key_str[0] = '\0';
    int chars = 0;
    unsigned char last = 0;
    auto ending = [wide](unsigned char c) {
        return c == ENTER || c == '/' || (wide && (c == '~' || c == '|'));
    };
    while (!ending(last) && chars < length) {
        char answer[3];
        entry_read(answer);
        if (wide && chars == 0) {
            console_gotoxy(1, y);
            console_cputs(blank);
        }
        if (answer[0] == 0 && answer[1] == KEY_FOREIGN) {
            beep(); // a letter the character set does not hold
        } else if (static_cast<unsigned char>(answer[0]) == BACKSPACE && chars > 0) {
            --chars;
            left(key_str, chars, key_str);
            console_gotoxy(x + chars + 1, y);
            console_putch(END_MARK);
            console_putch(' ');
        } else {
            int foreign = type_alt_char(answer, fchars);
            unsigned char c = static_cast<unsigned char>(answer[0]);
            if (entry_plain(c) || foreign) {
                // Kept terminated after every character in both routines:
                // Backspace cuts the text with left, which needs its end.
                key_str[chars] = static_cast<char>(c);
                key_str[chars + 1] = '\0';
                ++chars;
                console_gotoxy(x + chars, y);
                console_putch(c);
                console_putch(END_MARK);
                console_putch(' ');
            }
        }
        last = static_cast<unsigned char>(answer[0]);
    }
    return last;
}

} // namespace

// The help line of the current character set on row y, and the pairs of
// control code and letter derived from it.
void show_char_set(char *char_list, char *fchars, int y)
{
    int set = (char_set >= 1 && char_set <= 5) ? char_set : 1;
    std::strcpy(char_list, entry_help[set]);
    int n = 0;
    for (const char *e = char_list; std::strlen(e) >= ENTRY_LEN; e += ENTRY_LEN) {
        fchars[n++] = static_cast<char>(e[ENTRY_CTRL] - 64);
        fchars[n++] = e[ENTRY_BYTE];
    }
    fchars[n] = '\0';
    if (char_list[0]) {
        console_gotoxy(1, y);
        console_textcolor(YELLOW);
        console_cprintf("%s", char_list);
        console_textcolor(LIGHTGRAY);
    }
}

// Replaces a Ctrl code of the set by its foreign letter; 1 when it did.
int type_alt_char(char *answer, const char *fchars)
{
    for (const char *p = fchars; p[0] && p[1]; p += 2) {
        if (p[0] == answer[0]) {
            answer[0] = p[1];
            return 1;
        }
    }
    return 0;
}

int entry_ctrl_code(int letter)
{
    int set = (char_set >= 1 && char_set <= 5) ? char_set : 1;
    for (const char *e = entry_help[set]; std::strlen(e) >= ENTRY_LEN; e += ENTRY_LEN)
        if (static_cast<unsigned char>(e[ENTRY_BYTE]) == letter)
            return e[ENTRY_CTRL] - 64;
    return 0;
}

// Word entry: ends on Enter, "/", "~", "|" or the length-th character; the
// first key of an empty field wipes row y (and any message left there).
int enter_alphanum(char *key_str, int length, int x, int y)
{
    return entry_run(key_str, length, x, y, true);
}

// Title entry and adding a word: ends on Enter, "/" or the length-th
// character; row y is never wiped.
int enter_alphanum2(char *keystr, int length, int x, int y)
{
    return entry_run(keystr, length, x, y, false);
}
