// Line entry of words and titles, with the foreign letters of the current
// character set typed as Ctrl+letter.
#include <cstring>

#include <string>
#include <vector>

#include "keyboard/charset.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/cp437.h"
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

// The last entry as typed, when a letter of it was folded.
std::string typed_as;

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
// the extra ending keys, the wiping of row y and pastes taken as words
// (ENTRY_PASTE ends it; input_paste() holds the text).  A paste into the
// other entry is typed in, its first line only.
int entry_run(char *key_str, int length, int x, int y, bool wide)
{
    char char_list[TABLE_LEN];
    char fchars[TABLE_LEN];
    show_char_set(char_list, fchars, HELP_ROW);

    key_str[0] = '\0';
    int chars = 0;
    int last = 0;
    // What each stored byte was typed as: itself, a letter folded to it,
    // or nothing (a further base letter of the one before).
    std::vector<std::u32string> parts;
    bool folded = false;
    auto store = [&](unsigned char c, std::u32string part) {
        // Kept terminated after every character in both routines:
        // Backspace cuts the text with left, which needs its end.
        key_str[chars] = static_cast<char>(c);
        key_str[chars + 1] = '\0';
        ++chars;
        parts.push_back(std::move(part));
        console_gotoxy(x + chars, y);
        console_putch(c);
        console_putch(END_MARK);
        console_putch(' ');
    };
    auto ending = [wide](int c) {
        return c == ENTER || c == '/' || c == ENTRY_PASTE || (wide && (c == '~' || c == '|'));
    };
    // Pastes come as keys only while the entry runs, on every way out.
    struct TakePastes {
        TakePastes() { input_take_pastes(true); }
        ~TakePastes() { input_take_pastes(false); }
    } take_pastes;
    while (!ending(last) && chars < length) {
        char answer[3];
        entry_read(answer);
        if (wide && chars == 0) {
            console_gotoxy(1, y);
            console_cputs(blank);
        }
        if (answer[0] == 0 && answer[1] == KEY_PASTE) {
            if (wide) {
                last = ENTRY_PASTE;
                break;
            }
            const std::string &text = input_paste();
            for (char32_t c : utf8_decode(text.substr(0, text.find('\n')))) {
                std::string bytes = charset_typed(char_set, c);
                for (std::size_t k = 0; k < bytes.size() && chars < length; ++k) {
                    unsigned char b = static_cast<unsigned char>(bytes[k]);
                    bool changed = bytes.size() > 1 || cp437_to_unicode(b) != charset_upper(c);
                    folded = folded || changed;
                    store(b, k > 0     ? U""
                             : changed ? std::u32string(1, charset_upper(c))
                                       : std::u32string(1, cp437_to_unicode(b)));
                }
            }
            last = 0;
            continue;
        }
        if (answer[0] == 0 && answer[1] == KEY_FOREIGN) {
            beep(); // no letter at all
        } else if (static_cast<unsigned char>(answer[0]) == BACKSPACE && chars > 0) {
            --chars;
            parts.pop_back();
            left(key_str, chars, key_str);
            console_gotoxy(x + chars + 1, y);
            console_putch(END_MARK);
            console_putch(' ');
        } else {
            int foreign = type_alt_char(answer, fchars);
            unsigned char c = static_cast<unsigned char>(answer[0]);
            if (entry_plain(c) || foreign) {
                std::u32string part(1, cp437_to_unicode(c));
                if (input_folded_more()) {
                    part.clear();
                    folded = true;
                } else if (char32_t from = input_folded_from()) {
                    part.assign(1, charset_upper(from));
                    folded = true;
                }
                store(c, part);
            }
        }
        last = static_cast<unsigned char>(answer[0]);
    }
    typed_as.clear();
    if (folded)
        for (const std::u32string &p : parts)
            for (char32_t c : p)
                utf8_append(typed_as, c);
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

const std::string &entry_typed_as() { return typed_as; }

int enter_text(std::string &text, int length, int x, int y)
{
    std::u32string typed;
    auto draw = [&] {
        console_gotoxy(x + 1, y);
        console_clreol();
        console_cputs_utf8(utf8_cut(typed, typed.size()).c_str());
        console_putch(END_MARK);
    };
    draw();
    for (;;) {
        ConsoleEvent ev = input_wait();
        std::u32string got;
        if (ev.kind == ConsoleEvent::PASTE) {
            for (char32_t c : utf8_decode(ev.text.substr(0, ev.text.find('\n'))))
                got += c;
        } else if (ev.kind == ConsoleEvent::KEY) {
            int key = ev.key;
            if (key == ENTER) {
                text = utf8_cut(typed, typed.size());
                return ENTER;
            }
            if (key == 27)
                return 27;
            if (key == BACKSPACE) {
                if (!typed.empty())
                    typed.pop_back();
                draw();
                continue;
            }
            if (key & CONSOLE_CHAR)
                got += static_cast<char32_t>(key & ~CONSOLE_CHAR);
            else if (key >= 0x20 && key < 0x7F)
                got += static_cast<char32_t>(key);
            else
                beep();
        }
        for (char32_t c : got) {
            if (c < 0x20 || static_cast<int>(typed.size()) >= length) {
                beep();
                break;
            }
            typed += c;
        }
        draw();
    }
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
