// The shared dialogs, written once for every screen that asks, waits or
// reports a failure.
#include "toolkit/dialog.h"

#include "keyboard/keyboard.h"
#include "platform/console.h"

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

void dialog_failure(const char *head, const char *name, const char *reason)
{
    console_clrscr();
    console_textcolor(WHITE);
    console_gotoxy(1, 12);
    console_cprintf(head, name);
    console_textcolor(LIGHTGRAY);
    if (reason && *reason) {
        console_gotoxy(1, 14);
        console_cprintf("%s.", reason);
    }
    dialog_wait_key(30, 24, "Press any key.");
}
