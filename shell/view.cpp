// Main-menu item 6: the puzzle in memory on the screen, as it is printed,
// with its solution and its word list, so that it can be seen without a
// printout.
#include "shell/view.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/puzzle.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "shell/play.h"
#include "shell/shell.h"
#include "state/state.h"
#include "toolkit/screens.h"

using namespace state;

namespace
{

// The view uses the whole window: its rows follow the window's height (24
// and up), the grid from row 3 to two rows above the bottom.
constexpr int GRID_TOP = VIEW_GRID_TOP;
constexpr int LIST_TOP = 3; // screen row of the first word of a page
constexpr unsigned char ESC = 27;

int view_rows() { return console_rows(); }
int view_list_lines() { return view_rows() - 5; } // words per column of a page

} // namespace

int view_grid_lines() { return view_rows() - 4; } // rows 3 .. rows - 2
int view_place_row() { return view_rows() - 1; }  // which rows are shown
int view_key_row() { return view_rows(); }        // the key line

bool view_fit_window()
{
    int rows = std::clamp(console_window_rows(), CONSOLE_ROWS - 1, CONSOLE_MAX_ROWS);
    if (rows == console_rows())
        return false;
    console_set_rows(rows);
    console_textbackground(BLUE);
    return true;
}

namespace
{

// A paging key on any keyboard: PgUp and B up, PgDn and the space bar down
// (-1, 1; 0 for none).
int view_page_key(unsigned char c, int scan)
{
    if (scan == SCAN_PGUP || (scan == 0 && (c == 'B' || c == 'b')))
        return -1;
    if (scan == SCAN_PGDN || (scan == 0 && c == ' '))
        return 1;
    return 0;
}

// How the key line names the paging keys.
const char *view_paging_names() { return console_has_paging_keys() ? "PGUP PGDN" : "B SPACE"; }

// Where the view stands.
struct View {
    int top = 1;           // grid row shown first
    bool solution = false; // the words' letters marked
    // The puzzle as a value, taken once it is needed (play, the solution's
    // colours), and each cell's colour in the solution.
    std::optional<Puzzle> puzzle;
    std::vector<int> turns;
    std::string summary; // how the last game went, over the solution
};

// The puzzle of the view as a value.
const Puzzle &view_take_puzzle(View &view)
{
    if (!view.puzzle) {
        view.puzzle = puzzle_from_state();
        view.turns = play_word_turns(*view.puzzle);
    }
    return *view.puzzle;
}

} // namespace

void view_centred(int r, const char *text)
{
    int len = static_cast<int>(std::strlen(text));
    console_gotoxy(std::max(1, (CONSOLE_COLS - len) / 2 + 1), r);
    console_cputs(text);
}

void view_keys(std::initializer_list<std::pair<const char *, const char *>> keys)
{
    int len = 0;
    for (const auto &k : keys)
        len += static_cast<int>(std::strlen(k.first) + std::strlen(k.second)) + 5;
    console_gotoxy(std::max(1, (CONSOLE_COLS - len + 2) / 2 + 1), view_key_row());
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

namespace
{

// The first grid row that shows the end of the grid.
int view_last_top() { return std::max(1, vt - view_grid_lines() + 1); }

// The title, the rows of the grid from view.top (three columns per cell, as
// printed; only the cells of a shape), where they stand and the keys.  With
// the solution each word's letters take a colour of their own in turn and
// the filler is dim (the letters of a hidden message tinted, the message
// under the title); they are marked as well, so that a terminal without
// colours shows them in reverse video.
void view_draw_grid(const View &view)
{
    const int grid_lines = view_grid_lines();
    console_clrscr();
    console_textcolor(WHITE);
    char heading[TEXT_LEN + 12];
    std::snprintf(heading, sizeof heading, "%s%s", view.solution ? "SOLUTION: " : "", nam);
    view_centred(1, heading);
    if (view.solution && !view.summary.empty()) {
        console_textcolor(LIGHTGRAY);
        view_centred(2, view.summary.c_str());
    } else if (hidden_msg[0]) {
        // The key tells the message in the tint of its letters.
        std::string line = view.solution ? std::string("SECRET MESSAGE: ") + hidden_msg
                                         : "THE LEFTOVER LETTERS SPELL A SECRET MESSAGE";
        if (line.size() > CONSOLE_COLS - 2)
            line = line.substr(0, CONSOLE_COLS - 5) + "...";
        console_textcolor(view.solution ? LIGHTCYAN : LIGHTGRAY);
        view_centred(2, line.c_str());
    }

    int x0 = (CONSOLE_COLS - (3 * hr - 2)) / 2 + 1;
    for (int r = 0; r < grid_lines && view.top + r <= vt; ++r) {
        int y = view.top + r;
        for (int x = 1; x <= hr; ++x) {
            console_gotoxy(x0 + 3 * (x - 1), GRID_TOP + r);
            if (!view.solution) {
                console_textcolor(WHITE);
            } else if (plot[x][y]) {
                const std::size_t at = view.puzzle->at(x, y);
                PlayColour colour = play_colour(at < view.turns.size() ? view.turns[at] : 0);
                console_textcolor(colour.fg);
                console_textbackground(colour.bg);
                console_mark(true);
            } else if (hidden_msg[0]) {
                console_textcolor(LIGHTCYAN); // a letter of the message
            } else {
                console_textcolor(DARKGRAY);
            }
            // A cell outside the shape is no cell of the puzzle.
            const bool in = !masked || in_shape[x][y];
            console_putch(in ? static_cast<unsigned char>(pln[y][3 * (x - 1)]) : ' ');
            console_textbackground(BLUE);
            console_mark(false);
        }
    }
    console_textcolor(LIGHTGRAY);
    if (vt > grid_lines) {
        char place[48];
        std::snprintf(place, sizeof place, "ROWS %d TO %d OF %d", view.top,
                      std::min<int>(vt, view.top + grid_lines - 1), vt);
        view_centred(view_place_row(), place);
        char scroll[40];
        std::snprintf(scroll, sizeof scroll, "\x18\x19 %s", view_paging_names());
        view_keys({{"P", "PLAY"},
                   {"S", "SOLUTION"},
                   {"W", "WORD LIST"},
                   {"E", "RETURN"},
                   {scroll, "SCROLL"}});
    } else {
        view_keys({{"P", "PLAY"}, {"S", "SOLUTION"}, {"W", "WORD LIST"}, {"E", "RETURN"}});
    }
}

} // namespace

// The word list in pages of columns, as the printout runs it.  While
// playing each entry has a tick before it.
bool view_word_list(const std::vector<int> &found)
{
    const bool playing = !found.empty();
    int width = max1 + 3 + (playing ? 2 : 0);
    int columns = std::max(1, (CONSOLE_COLS - 2) / std::max(1, width));
    int page = 1;
    for (;;) {
        const int list_lines = view_list_lines();
        const int per_page = columns * list_lines;
        const int pages = std::max(1, (i + per_page - 1) / per_page);
        page = std::min(page, pages);
        console_clrscr();
        console_textcolor(WHITE);
        char heading[TEXT_LEN + 12];
        std::snprintf(heading, sizeof heading, "WORD LIST: %s", nam);
        view_centred(1, heading);
        console_textcolor(LIGHTGRAY);
        int first = (page - 1) * per_page + 1;
        for (int k = first; k <= i && k < first + per_page; ++k) {
            int n = k - first;
            console_gotoxy(2 + (n / list_lines) * width, LIST_TOP + n % list_lines);
            if (playing)
                play_list_mark(k <= static_cast<int>(found.size())
                                   ? found[static_cast<std::size_t>(k - 1)]
                                   : -1);
            console_cputs(wd[k]);
            console_textcolor(LIGHTGRAY);
        }
        char place[32];
        std::snprintf(place, sizeof place, "PAGE %d OF %d", page, pages);
        view_centred(view_place_row(), place);
        bool paging = console_has_paging_keys();
        if (pages > 1)
            view_keys({{paging ? "PGUP" : "B", "PAGE"},
                       {paging ? "PGDN" : "SPACE", "PAGE"},
                       {"W", "PUZZLE"},
                       {"E", "RETURN"}});
        else
            view_keys({{"W", "PUZZLE"}, {"E", "RETURN"}});

        for (;;) {
            ConsoleEvent ev = input_wait();
            int step = 0;
            if (ev.kind == ConsoleEvent::RESIZE) {
                if (view_fit_window())
                    break;
                continue;
            }
            if (ev.kind == ConsoleEvent::MOUSE) {
                step = ev.wheel;
            } else if (ev.kind == ConsoleEvent::KEY) {
                char key[3] = {};
                input_store_key(key, ev.key);
                unsigned char c = static_cast<unsigned char>(key[0]);
                if (c == 'E' || c == 'e' || c == ESC)
                    return true;
                if (c == 'W' || c == 'w')
                    return false;
                int scan = c == 0 ? static_cast<unsigned char>(key[1]) : 0;
                if (int paged = view_page_key(c, scan))
                    step = paged;
                else if (scan == SCAN_UP)
                    step = -1;
                else if (scan == SCAN_DOWN)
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

namespace
{

// The view on the whole window until E or Escape.
void view_run()
{
    View view;
    for (;;) {
        view_draw_grid(view);
        int top = view.top;
        for (;;) {
            ConsoleEvent ev = input_wait();
            if (ev.kind == ConsoleEvent::RESIZE) {
                if (view_fit_window()) {
                    view.top = std::clamp(view.top, 1, view_last_top());
                    break;
                }
                continue;
            }
            if (ev.kind == ConsoleEvent::MOUSE) {
                top += ev.wheel * VIEW_WHEEL_STEP;
            } else if (ev.kind == ConsoleEvent::KEY) {
                char key[3] = {};
                input_store_key(key, ev.key);
                unsigned char c = static_cast<unsigned char>(key[0]);
                if (c == 'E' || c == 'e' || c == ESC)
                    return;
                if (c == 'S' || c == 's') {
                    view_take_puzzle(view);
                    view.solution = !view.solution;
                    view.summary.clear();
                    break;
                }
                if (c == 'P' || c == 'p') {
                    const Puzzle &puzzle = view_take_puzzle(view);
                    if (std::none_of(puzzle.words.begin(), puzzle.words.end(),
                                     [](const PuzzleWord &word) { return word.in_grid(); }))
                        continue; // no word to find
                    PlayResult played = play_puzzle(puzzle, view.top);
                    if (played.end == PlayEnd::RETURN)
                        return;
                    view.solution = played.end == PlayEnd::SOLUTION;
                    view.summary = played.summary;
                    break;
                }
                if (c == 'W' || c == 'w') {
                    if (view_word_list())
                        return;
                    break;
                }
                int scan = c == 0 ? static_cast<unsigned char>(key[1]) : 0;
                top += view_page_key(c, scan) * view_grid_lines();
                switch (scan) {
                case SCAN_UP:
                    --top;
                    break;
                case SCAN_DOWN:
                    ++top;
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

} // namespace

// Shows the puzzle in memory until E or Escape, on the whole window, then
// the 80 x 25 screen again; the no-puzzle notice when
// there is none.
void view_puzzle()
{
    if (prev == 0) {
        no_puz();
        return;
    }
    console_resize_events(true);
    view_fit_window();
    view_run();
    console_resize_events(false);
    if (console_rows() != CONSOLE_ROWS) {
        console_set_rows(CONSOLE_ROWS);
        console_textbackground(BLUE);
    }
}
