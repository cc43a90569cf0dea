// Main-menu item 6: the puzzle in memory on the screen, as it is printed,
// with its solution and its word list, so that it can be seen without a
// printout.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "shell/shell.h"
#include "state/state.h"
#include "toolkit/screens.h"

using namespace state;

namespace
{

constexpr int GRID_TOP = 3;    // screen row of the first grid row shown
constexpr int GRID_LINES = 21; // grid rows shown at once (rows 3..23)
constexpr int PLACE_ROW = 24;  // which rows are shown, when not all are
constexpr int KEY_ROW = 25;    // the key line
constexpr int LIST_TOP = 3;    // screen row of the first word of a page
constexpr int LIST_LINES = 20; // words per column of a page
constexpr int WHEEL_STEP = 3;  // grid rows per turn of the wheel
constexpr unsigned char ESC = 27;

// Where the view stands.
struct View {
    int top = 1;           // grid row shown first
    bool solution = false; // the words' letters marked
};

// Writes text centred on row r.
void view_centred(int r, const char *text)
{
    int len = static_cast<int>(std::strlen(text));
    console_gotoxy(std::max(1, (CONSOLE_COLS - len) / 2 + 1), r);
    console_cputs(text);
}

// The key line: each key in yellow between "<" and ">", its meaning in
// light grey.
void view_keys(std::initializer_list<std::pair<const char *, const char *>> keys)
{
    int len = 0;
    for (const auto &k : keys)
        len += static_cast<int>(std::strlen(k.first) + std::strlen(k.second)) + 5;
    console_gotoxy(std::max(1, (CONSOLE_COLS - len + 2) / 2 + 1), KEY_ROW);
    bool first = true;
    for (const auto &k : keys) {
        console_textcolor(LIGHTGRAY);
        console_cputs(first ? "<" : "  <");
        console_textcolor(YELLOW);
        console_cputs(k.first);
        console_textcolor(LIGHTGRAY);
        console_cprintf("> %s", k.second);
        first = false;
    }
}

// The first grid row that shows the end of the grid.
int view_last_top() { return std::max(1, vt - GRID_LINES + 1); }

// The title, the rows of the grid from view.top (three columns per cell, as
// printed), where they stand and the keys.  With the solution the words'
// letters are bright on red and the filler dim.
void view_draw_grid(const View &view)
{
    console_clrscr();
    console_textcolor(WHITE);
    char heading[TEXT_LEN + 12];
    std::snprintf(heading, sizeof heading, "%s%s", view.solution ? "SOLUTION: " : "", nam);
    view_centred(1, heading);

    int x0 = (CONSOLE_COLS - (3 * hr - 2)) / 2 + 1;
    for (int r = 0; r < GRID_LINES && view.top + r <= vt; ++r) {
        int y = view.top + r;
        for (int x = 1; x <= hr; ++x) {
            console_gotoxy(x0 + 3 * (x - 1), GRID_TOP + r);
            if (!view.solution) {
                console_textcolor(WHITE);
            } else if (plot[x][y]) {
                console_textcolor(YELLOW);
                console_textbackground(RED);
            } else {
                console_textcolor(DARKGRAY);
            }
            console_putch(static_cast<unsigned char>(pln[y][3 * (x - 1)]));
            console_textbackground(BLUE);
        }
    }
    console_textcolor(LIGHTGRAY);
    if (vt > GRID_LINES) {
        char place[48];
        std::snprintf(place, sizeof place, "ROWS %d TO %d OF %d", view.top,
                      std::min<int>(vt, view.top + GRID_LINES - 1), vt);
        view_centred(PLACE_ROW, place);
        view_keys({{"S", "SOLUTION"},
                   {"W", "WORD LIST"},
                   {"E", "RETURN"},
                   {"\x18\x19 PGUP PGDN HOME END", "SCROLL"}});
    } else {
        view_keys({{"S", "SOLUTION"}, {"W", "WORD LIST"}, {"E", "RETURN"}});
    }
}

// The word list in pages of columns, as the printout runs it; true when
// the user asked to return to the main menu from it.
bool view_word_list()
{
    int width = max1 + 3;
    int columns = std::max(1, (CONSOLE_COLS - 2) / std::max(1, width));
    int per_page = columns * LIST_LINES;
    int pages = std::max(1, (i + per_page - 1) / per_page);
    int page = 1;
    for (;;) {
        console_clrscr();
        console_textcolor(WHITE);
        char heading[TEXT_LEN + 12];
        std::snprintf(heading, sizeof heading, "WORD LIST: %s", nam);
        view_centred(1, heading);
        console_textcolor(LIGHTGRAY);
        int first = (page - 1) * per_page + 1;
        for (int k = first; k <= i && k < first + per_page; ++k) {
            int n = k - first;
            console_gotoxy(2 + (n / LIST_LINES) * width, LIST_TOP + n % LIST_LINES);
            console_cputs(wd[k]);
        }
        char place[32];
        std::snprintf(place, sizeof place, "PAGE %d OF %d", page, pages);
        view_centred(PLACE_ROW, place);
        if (pages > 1)
            view_keys({{"PGUP", "PAGE"}, {"PGDN", "PAGE"}, {"W", "PUZZLE"}, {"E", "RETURN"}});
        else
            view_keys({{"W", "PUZZLE"}, {"E", "RETURN"}});

        for (;;) {
            ConsoleEvent ev = input_wait();
            int step = 0;
            if (ev.kind == ConsoleEvent::MOUSE) {
                step = ev.wheel;
            } else {
                char key[3] = {};
                input_store_key(key, ev.key);
                unsigned char c = static_cast<unsigned char>(key[0]);
                if (c == 'E' || c == 'e' || c == ESC)
                    return true;
                if (c == 'W' || c == 'w')
                    return false;
                int scan = c == 0 ? static_cast<unsigned char>(key[1]) : 0;
                if (scan == SCAN_PGUP || scan == SCAN_UP)
                    step = -1;
                else if (scan == SCAN_PGDN || scan == SCAN_DOWN)
                    step = 1;
                else if (scan == SCAN_HOME)
                    step = 1 - page;
                else if (scan == SCAN_END)
                    step = pages - page;
            }
            int to = std::clamp(page + step, 1, pages);
            if (to != page) {
                page = to;
                break;
            }
        }
    }
}

} // namespace

// Shows the puzzle in memory until E or Escape; the no-puzzle notice when
// there is none.
void view_puzzle()
{
    if (prev == 0) {
        no_puz();
        return;
    }
    View view;
    for (;;) {
        view_draw_grid(view);
        int top = view.top;
        for (;;) {
            ConsoleEvent ev = input_wait();
            if (ev.kind == ConsoleEvent::MOUSE) {
                top += ev.wheel * WHEEL_STEP;
            } else {
                char key[3] = {};
                input_store_key(key, ev.key);
                unsigned char c = static_cast<unsigned char>(key[0]);
                if (c == 'E' || c == 'e' || c == ESC)
                    return;
                if (c == 'S' || c == 's') {
                    view.solution = !view.solution;
                    break;
                }
                if (c == 'W' || c == 'w') {
                    if (view_word_list())
                        return;
                    break;
                }
                switch (c == 0 ? static_cast<unsigned char>(key[1]) : 0) {
                case SCAN_UP:
                    --top;
                    break;
                case SCAN_DOWN:
                    ++top;
                    break;
                case SCAN_PGUP:
                    top -= GRID_LINES;
                    break;
                case SCAN_PGDN:
                    top += GRID_LINES;
                    break;
                case SCAN_HOME:
                    top = 1;
                    break;
                case SCAN_END:
                    top = view_last_top();
                    break;
                default:
                    break;
                }
            }
            top = std::clamp(top, 1, view_last_top());
            if (top != view.top) {
                view.top = top;
                break;
            }
        }
    }
}
