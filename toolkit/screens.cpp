// The screens every area shares: the menu hints, the no-puzzle notice, the
// settings banner.
#include "toolkit/screens.h"

#include <cstddef>

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/printer.h"
#include "state/state.h"
#include "toolkit/dialog.h"

using namespace state;

namespace
{

// The banner's value texts, by setting value.
const char *const printer_names[] = {"STANDARD", "EPSON FX", "IBM PRO II", "IBM GRAPHICS",
                                     "EPSON LQ"};
const char *const char_set_names[] = {"?", "ENGLISH", "FRENCH", "SPANISH", "GERMAN", "ITALIAN"};
const char *const auto_list_names[] = {"OFF", "SMALL WORDS", "BIG WORDS", "UNRESTRICTED"};
const char *const quality_names[] = {"DRAFT", "LETTER"};
const char *const difficulty_names[] = {"CHILD", "ADULT"};
const char *const spell_names[] = {"OFF", "ENGLISH", "FRENCH", "SPANISH", "GERMAN", "ITALIAN"};
const char *const on_off_names[] = {"OFF", "ON"};
// The name of value v in a table of n names; "?" for a value out of range.
template <std::size_t N> const char *name_of(const char *const (&names)[N], int v)
{
    return v >= 0 && static_cast<std::size_t>(v) < N ? names[v] : "?";
}

const char *const paper_names[] = {"SYSTEM", "A4", "LETTER"};

// The paper the worksheet is printed on, as the banner says it.
std::string screens_paper()
{
    if (const char *env = std::getenv("GRIDGEN_PAPER"); env && *env) {
        std::string text;
        for (const char *p = env; *p && text.size() < 12; ++p)
            text += *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 32) : *p;
        return text;
    }
    return name_of(paper_names, sheet_paper);
}

} // namespace

// The hint lines under a menu.
void mouse_show()
{
    console_gotoxy(9, 17);
    console_textcolor(WHITE);
    console_cputs("TYPE A NUMBER or SELECT AN OPTION WITH ARROW KEYS AND PRESS <");
    console_textcolor(YELLOW);
    console_cputs("ENTER");
    console_textcolor(WHITE);
    console_cputs(">.");
    if (mouse_state == 1) {
        console_gotoxy(14, 18);
        console_cputs("or POINT TO OPTION WITH MOUSE AND PRESS LEFT BUTTON.");
    }
    console_textcolor(LIGHTGRAY);
}

// The notice that there is no puzzle to work on, until a key.
void no_puz()
{
    console_clrscr();
    console_textcolor(WHITE);
    console_gotoxy(10, 12);
    console_cputs("NO PUZZLE HAS BEEN CREATED OR LOADED INTO MEMORY!");
    dialog_wait_key(30, 20, "Press any key.");
}

// The settings banner on rows 21 to 25.
void show_settings()
{
    console_window(1, 21, CONSOLE_COLS, CONSOLE_ROWS);
    console_textbackground(LIGHTGRAY);
    console_clrscr();
    console_window(1, 1, CONSOLE_COLS, CONSOLE_ROWS);

    struct Entry {
        const char *label;
        int x, y;
        const char *value;
    };
    const Entry entries[] = {
        {"PRINTER: ", 4, 22, name_of(printer_names, printer)},
        {"CHARACTER SET: ", 27, 22, name_of(char_set_names, char_set)},
        {"AUTO WORD LIST: ", 52, 22, name_of(auto_list_names, auto_list_flag)},
        {"QUALITY: ", 4, 23, name_of(quality_names, quality)},
        {"DIFFICULTY:    ", 27, 23, name_of(difficulty_names, difficulty)},
        {"SPELL CHECKER:  ", 52, 23, name_of(spell_names, spell_dic)},
        {"SORT:    ", 4, 24, name_of(on_off_names, sort_flag)},
        {"MOUSE:         ", 27, 24, name_of(on_off_names, mouse_state)},
    };
    for (const Entry &e : entries) {
        console_gotoxy(e.x, e.y);
        two_colors(e.label, e.value, LIGHTGREEN, LIGHTRED);
    }
    // The printed sheet on the row the banner has free.
    // Up to 13 characters, so that one blank stays before the next label.
    std::string paper = screens_paper() + (sheet_large == 1 ? ", LARGE" : "");
    if (paper.size() > 13)
        paper.resize(13);
    std::string dest = printer_destination_text();
    if (dest.size() > 38)
        dest = dest.substr(0, 35) + "...";
    console_gotoxy(4, 25);
    two_colors("PAPER:   ", paper.c_str(), LIGHTGREEN, LIGHTRED);
    console_gotoxy(27, 25);
    two_colors("PRINT TO:      ", dest.c_str(), LIGHTGREEN, LIGHTRED);

    console_textcolor(LIGHTGRAY);
    console_textbackground(BLUE);
}

// Two texts in two colours at the cursor.
void two_colors(const char *str1, const char *str2, int color1, int color2)
{
    console_textcolor(color1);
    console_cputs(str1);
    console_textcolor(color2);
    console_cputs(str2);
}
