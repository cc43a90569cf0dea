// Word checks and the scrolling word-list window at the top of the screen.
#include <cstring>

#include "platform/console.h"
#include "shell/shell.h"
#include "state/state.h"

using namespace state;

namespace
{

// Keeps a window of at most fifteen words of wd on screen. z, the last word shown, is the anchor:
// scrolling moves z by one, derives st from it and redraws the rows from st to z.
constexpr int WINDOW_LINES = 15;

// With z = 20, st is 6, so words 6 to 20 fill the fifteen rows; with z below 15 it is 1.
void recompute_st() { st = static_cast<i16>(z >= WINDOW_LINES ? z - (WINDOW_LINES - 1) : 1); }

} // namespace

bool chk_duplicate(int num)
{
    // i is one past the last word here, so the scan ends at i - 1; num is skipped because it would
    // match itself.
    for (int k = 1; k < i; ++k)
        if (k != num && std::strcmp(wd[k], wd[num]) == 0)
            return true;
    return false;
}

int chk_entry(int num)
{
    if (!chk_duplicate(num))
        return 0;
    console_gotoxy(1, 22);
    console_textcolor(WHITE);
    console_cputs("YOU HAVE ALREADY ENTERED THAT WORD.");
    console_textcolor(LIGHTGRAY);
    return 1;
}

void show_words()
{
    int row = 1;
    for (int k = st; k <= z && row <= WINDOW_LINES; ++k, ++row) {
        console_gotoxy(1, row);
        console_cprintf("%d %s", k, wd[k]);
        console_clreol();
    }
}

void display_list_up()
{
    if (z < 2)
        return;
    if (z > WINDOW_LINES)
        --z;
    recompute_st();
    show_words();
}

void display_list_down()
{
    // z stops at word i - 1, the last one.
    if (i - 1 > WINDOW_LINES && z < i - 1)
        ++z;
    recompute_st();
    show_words();
}

void wordlist_scroll(int step)
{
    if (step < 0)
        display_list_up();
    else
        display_list_down();
}

void scroll_mess()
{
    console_gotoxy(20, 24);
    console_cputs("SCROLL WORD LIST: <");
    console_textcolor(YELLOW);
    console_cputs("UP ARROW");
    console_textcolor(LIGHTGRAY);
    console_cputs("> or <");
    console_textcolor(YELLOW);
    console_cputs("DOWN ARROW");
    console_textcolor(LIGHTGRAY);
    console_cputs(">");
}
