// Waiting for keys and the mouse, the number field, the speaker.
#include <cstdio>
#include <cstring>
#include <string>

#include "keyboard/charset.h"
#include "keyboard/keyboard.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "state/state.h"

using namespace state;

namespace
{

// A letter the character set lacks comes as its base letters, one key
// after the other: the ones still to come, and where they came from.
std::string fold_pending;
char32_t folded_from = 0;
bool folded_more = false;

// Step 3.1 of the wait: a key into the 3-byte key buffer.  A typed letter
// of the character set becomes its Ctrl key; a letter it lacks becomes
// its base letters (the first now, the others at the next waits); any
// other character outside ASCII becomes the extended key KEY_FOREIGN,
// which no screen takes.
void store_key(char *buf, int key)
{
    folded_from = 0;
    folded_more = false;
    if (key & CONSOLE_CHAR) {
        char32_t c = static_cast<char32_t>(key & ~CONSOLE_CHAR);
        int letter = charset_byte(char_set, c);
        int ctrl = letter >= 0 ? entry_ctrl_code(letter) : 0;
        std::string folded = letter >= 0 ? std::string() : charset_typed(char_set, c);
        if (ctrl > 0) {
            buf[0] = static_cast<char>(ctrl);
            buf[1] = 0;
        } else if (!folded.empty()) {
            buf[0] = folded[0];
            buf[1] = 0;
            fold_pending = folded.substr(1);
            folded_from = c;
        } else {
            buf[0] = 0;
            buf[1] = KEY_FOREIGN;
            buf[2] = 0;
        }
    } else if (key & CONSOLE_EXT) {
        buf[0] = 0;
        buf[1] = static_cast<char>(key & 0xFF);
        buf[2] = 0;
    } else {
        buf[0] = static_cast<char>(key);
        buf[1] = 0;
    }
}

ListScrollHook list_scroll = nullptr;
bool take_pastes = false;
std::string pasted;

// The next base letter of a folded letter, if one is still to come.
bool take_pending(char *buf)
{
    if (fold_pending.empty())
        return false;
    buf[0] = fold_pending[0];
    buf[1] = 0;
    fold_pending.erase(0, 1);
    folded_from = 0;
    folded_more = true;
    return true;
}

} // namespace

void input_store_key(char *buf, int key) { store_key(buf, key); }

char32_t input_folded_from() { return folded_from; }

bool input_folded_more() { return folded_more; }

void set_list_scroll_hook(ListScrollHook hook) { list_scroll = hook; }

void input_take_pastes(bool on) { take_pastes = on; }

const std::string &input_paste() { return pasted; }

void input_flush_typeahead() { console_flush_typeahead(); }

ListScrollMode::ListScrollMode(int create, int edit) : old_create(create_flag), old_edit(edit_flag)
{
    create_flag = static_cast<i16>(create);
    edit_flag = static_cast<i16>(edit);
}

ListScrollMode::~ListScrollMode()
{
    create_flag = static_cast<i16>(old_create);
    edit_flag = static_cast<i16>(old_edit);
}

void mouse()
{
    int x, y;
    bool left;
    console_mouse_read(x, y, left);
    button = left ? 1 : 0;
    mouseh = static_cast<i16>(x);
    mousev = static_cast<i16>(y);
}

int reset_mouse() { return console_mouse_available() ? -1 : 0; }

// The terminal reports the mouse by cells, so one row of movement is
// already one step of the pointer: there is no speed to set.
void mouse_sensitivity() {}

void beep() { console_bell(); }

void exitfunc() { console_backend()->restore(); }

ConsoleEvent input_wait()
{
    console_mouse_tracking(mouse_state == 1);
    return console_wait();
}

void char_input(char *strobe)
{
    mouse_flag = 0;
    if (take_pending(strobe))
        return;
    if (mouse_state != 0)
        mouse();
    int old_button = button, old_h = mouseh, old_v = mousev;
    mouse_flag = 0;
    bool key_flag = false, new_stroke = false;
    do {
        ConsoleEvent ev = input_wait();
        if (ev.kind == ConsoleEvent::KEY) {
            store_key(strobe, ev.key);
            key_flag = new_stroke = true;
        } else if (ev.kind == ConsoleEvent::PASTE && take_pastes) {
            pasted = ev.text;
            strobe[0] = 0;
            strobe[1] = KEY_PASTE;
            strobe[2] = 0;
            key_flag = true;
        }
        if (mouse_state != 0)
            mouse();
        if (button != old_button || mouseh != old_h || mousev != old_v)
            mouse_flag = 1;
        if (strobe[0] == 0 && (strobe[1] == 0x48 || strobe[1] == 0x50) &&
            (create_flag == 1 || edit_flag == 1)) {
            if (new_stroke && list_scroll)
                list_scroll(strobe[1] == 0x48 ? -1 : 1);
            new_stroke = false;
        }
    } while (!key_flag && mouse_flag == 0);
}

void key_inp(char *keystroke)
{
    if (take_pending(keystroke))
        return;
    for (;;) {
        ConsoleEvent ev = input_wait();
        if (ev.kind == ConsoleEvent::KEY) {
            store_key(keystroke, ev.key);
            return;
        }
    }
}

int type_num(int x, int y)
{
    char number[5] = "";
    int lets = 0;
    for (;;) {
        char n[3];
        unsigned char c;
        do {
            std::memset(n, 0, sizeof n);
            char_input(n);
            c = static_cast<unsigned char>(n[0]);
        } while (!((c >= '0' && c <= '9') || c == 0x0D || c == 0x08));

        if (c >= '0' && c <= '9') {
            if (lets < 4) {
                number[lets++] = static_cast<char>(c);
                number[lets] = '\0';
            }
        } else if (c == 0x08 && lets > 0) {
            number[--lets] = '\0';
        }
        console_gotoxy(x, y);
        console_cputs("      ");
        console_gotoxy(x, y);
        console_cprintf("%s", number);
        if (c == 0x0D && lets > 0) {
            int num = 0;
            std::sscanf(number, "%d", &num);
            return num;
        }
    }
}
