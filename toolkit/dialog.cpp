// The shared dialogs, written once for every screen that asks, waits or
// reports a failure.
#include "toolkit/dialog.h"

#include <string>

#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/cp437.h"

bool dialog_yes_no(const char *question, int x, int y)
{
    char answer[3] = {};
    // Keys typed before the question showed are no answer to it.
    input_flush_typeahead();
    vertmenu(answer, menu_fill(question, {"0 = NO", "1 = YES"}), x, y);
    return answer[0] == '1';
}

void dialog_wait_key()
{
    // A key, or a press of the left button (with the mouse in use).
    int x, y;
    bool was_down;
    console_mouse_read(x, y, was_down);
    for (;;) {
        ConsoleEvent ev = input_wait();
        if (ev.kind == ConsoleEvent::KEY)
            return;
        if (ev.kind == ConsoleEvent::MOUSE) {
            if (ev.left && !was_down)
                return;
            was_down = ev.left;
        }
    }
}

void dialog_wait_key(const char *text)
{
    console_cputs(text);
    dialog_wait_key();
}

void dialog_wait_key(int x, int y, const char *text)
{
    console_gotoxy(x, y);
    dialog_wait_key(text);
}

int dialog_wrapped(const std::string &utf8, int row, int last_row)
{
    std::u32string rest = utf8_decode(utf8);
    const std::size_t width = CONSOLE_COLS;
    while (!rest.empty() && row <= last_row) {
        std::size_t n = rest.size();
        if (n > width) {
            // The last blank that leaves the line within the screen.
            n = rest.rfind(U' ', width);
            if (n == std::u32string::npos || n == 0)
                n = width;
        }
        console_gotoxy(1, row++);
        console_cputs_utf8(utf8_cut(rest, n).c_str());
        rest.erase(0, n);
        if (!rest.empty() && rest[0] == U' ')
            rest.erase(0, 1);
    }
    return row;
}

void dialog_failure(const char *head, const char *name, const char *reason)
{
    console_clrscr();
    console_textcolor(WHITE);
    console_gotoxy(1, 12);
    console_cprintf(head, name);
    console_textcolor(LIGHTGRAY);
    if (reason && *reason)
        dialog_wrapped(std::string(reason) + ".", 14, 22);
    dialog_wait_key(30, 24, "Press any key.");
}
