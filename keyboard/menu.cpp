// Vertical menus: items one under the other, a pointer, an optional box.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "state/state.h"

using namespace state;

namespace
{

constexpr char FRAME = '\xB0';  // light shade
constexpr char SHADOW = '\xB1'; // medium shade
// old_index before the first mouse report of a menu: no row is 100.
constexpr i16 NO_REPORT = 100;

// The item (0 for item 1) shown at column x, row y, from the pointer's
// place to the end of its label; -1 when there is none.
int menu_item_at(int x, int y, int choices, int posx0, int posy0)
{
    int k = y - posy0 - 1;
    if (k < 1 || k > choices)
        return -1;
    int right = posx0 + static_cast<int>(std::strlen(menu[k])) + 1;
    if (x < posx0 - 3 || x > right)
        return -1;
    return k - 1;
}

void repeat(char c, int n)
{
    for (int k = 0; k < n; ++k)
        console_putch(c);
}

void draw_box(int choices, int x, int y)
{
    int len = 0;
    for (int k = 0; k <= choices; ++k)
        len = std::max<int>(len, static_cast<int>(std::strlen(menu[k])));

    console_textcolor(WHITE);
    console_gotoxy(x - 5, y - 1);
    repeat(FRAME, len + 9);
    for (int r = y; r <= y + choices + 1; ++r) {
        console_textcolor(WHITE);
        console_gotoxy(x - 5, r);
        console_putch(FRAME);
        console_gotoxy(x + len + 3, r);
        console_putch(FRAME);
        console_textcolor(BLACK);
        console_putch(SHADOW);
    }
    console_textcolor(WHITE);
    console_gotoxy(x - 5, y + choices + 2);
    repeat(FRAME, len + 9);
    console_textcolor(BLACK);
    console_putch(SHADOW);
    console_gotoxy(x - 4, y + choices + 3);
    repeat(SHADOW, len + 9);
}

// Item k (from 1) in its row, marked while the pointer stands on it, so
// that a terminal without colours shows it in reverse video.
void menu_draw_item(int k, int posx0, int posy0, bool marked)
{
    console_gotoxy(posx0, posy0 + 1 + k);
    console_mark(marked);
    console_textcolor(LIGHTGRAY);
    console_putch('<');
    console_textcolor(YELLOW);
    if (menu[k][0])
        console_putch(menu[k][0]);
    console_textcolor(LIGHTGRAY);
    console_putch('>');
    if (menu[k][0])
        console_cputs(menu[k] + 1);
    console_mark(false);
}

} // namespace

int menu_fill(const char *title, std::initializer_list<const char *> items)
{
    std::snprintf(menu[0], MENU_WIDTH, "%s", title);
    int k = 1;
    for (const char *text : items)
        if (k < MENU_LINES)
            std::snprintf(menu[k++], MENU_WIDTH, "%s", text);
    return k - 1;
}

void vshowmenu(int choices, int posx0, int posy0)
{
    console_gotoxy(posx0, posy0);
    console_textcolor(WHITE);
    console_cputs(menu[0]);
    console_textcolor(LIGHTGRAY);
    for (int k = 1; k <= choices; ++k)
        menu_draw_item(k, posx0, posy0, k == 1);
    console_gotoxy(posx0 - 3, posy0 + 2);
    console_textcolor(YELLOW);
    console_cputs("->");
    console_textcolor(LIGHTGRAY);
}

int vchoose(char *selection, int disp, int choices, int posx0, int posy0)
{
    int was = disp;
    console_gotoxy(posx0 - 3, posy0 + 2 + disp);
    console_cputs("  ");
    // The terminal reports where the mouse is: over an item, the pointer
    // goes there.  The first report of a menu says only where the mouse
    // was left (by the click that opened it), unless it is a press.
    if (mouse_flag == 1) {
        if (old_index != NO_REPORT || button == 1) {
            int k = menu_item_at(mouseh, mousev, choices, posx0, posy0);
            if (k >= 0)
                disp = k;
        }
        old_index = mousev;
    }
    if (mouse_flag == 0 && selection[0] == 0 && selection[1] > 0) {
        if (selection[1] == 0x48 && disp != 0)
            --disp;
        else if (selection[1] == 0x50 && disp < choices - 1)
            ++disp;
    }
    if (disp != was) {
        menu_draw_item(was + 1, posx0, posy0, false);
        menu_draw_item(disp + 1, posx0, posy0, true);
    }
    console_gotoxy(posx0 - 3, posy0 + 2 + disp);
    console_textcolor(YELLOW);
    console_cputs("->");
    console_textcolor(LIGHTGRAY);
    return disp;
}

void vertmenu(char *strobe, int choices, int posx0, int posy0, bool pages)
{
    if (choices > 2)
        draw_box(choices, posx0, posy0);
    if (mouse_state != 0)
        reset_mouse();
    console_textcolor(WHITE);
    vshowmenu(choices, posx0, posy0);

    strobe[0] = 0;
    int disp = 0;
    bool find = false;
    old_index = NO_REPORT;
    do {
        if (mouse_state != 0)
            mouse(); // the button as the last report left it
        int was_down = button;
        char_input(strobe);
        console_gotoxy(1, 1);
        disp = vchoose(strobe, disp, choices, posx0, posy0);
        find = false;
        if (pages && strobe[0] >= 'a' && strobe[0] <= 'z')
            strobe[0] = static_cast<char>(strobe[0] - 'a' + 'A');
        for (int k = 1; k <= choices; ++k)
            if (strobe[0] == menu[k][0])
                find = true;
        if (pages && mouse_flag == 0 && strobe[0] == 0 &&
            (strobe[1] == SCAN_PGUP || strobe[1] == SCAN_PGDN))
            return;
        // A press of the left button on an item chooses it; anywhere else
        // it does nothing.
        if (!find && mouse_flag == 1 && button == 1 && was_down == 0 &&
            menu_item_at(mouseh, mousev, choices, posx0, posy0) >= 0)
            strobe[0] = 0x0D;
    } while (!find && strobe[0] != 0x0D);

    if (strobe[0] == 0x0D)
        strobe[0] = menu[disp + 1][0];
}
