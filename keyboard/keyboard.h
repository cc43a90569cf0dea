// Menus, keys and mouse; text entry with the foreign letters.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/console.h"

// The second byte of the key buffer (after a 0) for a typed character
// outside ASCII that the character set does not hold: no screen takes it,
// and the entry fields ring the bell.
constexpr char KEY_FOREIGN = static_cast<char>(0xFF);
// The second byte (after a 0) for a bracketed paste, while one is taken
// (input_take_pastes): input_paste() holds its text.  Elsewhere a paste
// is dropped whole, so that it never answers a question.
constexpr char KEY_PASTE = static_cast<char>(0xFE);

// ---------------------------------------------------------------- menu.cpp

// Fills the menu buffer: line 0 the title, then the items, each cut to the
// buffer's width.  Returns the number of items, what vertmenu is given.
int menu_fill(const char *title, std::initializer_list<const char *> items);

// Shows items 1..choices of menu (line 0 the title) at column posx0, row
// posy0, boxed when there are more than two, and waits for a choice: the
// chosen item's key comes back in strobe[0].  strobe holds 3 bytes.
// With pages, a menu of several pages: PgUp and PgDn end it too (strobe
// then holds 0 and the scan code), and an item's letter key is taken in
// either case.
void vertmenu(char *strobe, int choices, int posx0, int posy0, bool pages = false);
// Draws title, items and the pointer on item 1.
void vshowmenu(int choices, int posx0, int posy0);
// Moves the pointer after one input event; returns the new item index.
int vchoose(char *selection, int disp, int choices, int posx0, int posy0);

// ---------------------------------------------------------------- input.cpp

// Waits for a key or a mouse change.  A key goes to strobe as the key
// buffer: ordinary key as its byte and 0, extended key as 0 and its scan
// code (byte 2 then 0).  Sets mouse_flag when the mouse changed.
void char_input(char *strobe);
// Waits for a key; the mouse is not looked at.
void key_inp(char *keystroke);
// One key or mouse event, mouse reports on exactly while mouse_state is
// 1; the waits above go through it.  For screens that need the event
// itself (the mouse wheel).
ConsoleEvent input_wait();
// The key buffer of a key event, as char_input fills it.
void input_store_key(char *buf, int key);
// The character the last key was folded from (a letter the character set
// lacks, typed: é under English gives E), 0 when it was typed as it is.
char32_t input_folded_from();
// True when the last key is a further base letter of a folded letter (the
// second S of ß).
bool input_folded_more();
// Pastes reach char_input as KEY_PASTE while on.
void input_take_pastes(bool on);
// The text of the last paste taken, UTF-8.
const std::string &input_paste();
// Drops the keys typed ahead: called as a question appears.
void input_flush_typeahead();
// Reads up to 4 digits at column x, row y, ended by Enter.
int type_num(int x, int y);
void mouse();      // reads the mouse into button, mouseh, mousev
int reset_mouse(); // non-zero when a mouse answers
void mouse_sensitivity();
void beep();
// Gives the console back in its normal state; registered at start-up and
// run on every way out.
void exitfunc();

// Scrolls the word-list window by one line (step -1 up, +1 down).  Word
// entry sets it; char_input calls it for the up and down arrows while the
// list-scroll mode (create_flag or edit_flag) is on.
using ListScrollHook = void (*)(int step);
void set_list_scroll_hook(ListScrollHook hook);

// Sets the list-scroll mode (create_flag, edit_flag) for a scope and puts
// the mode before it back at the end, on every way out.  Dialogs inside
// word entry use it to have the arrows for themselves.
class ListScrollMode
{
  public:
    ListScrollMode(int create, int edit);
    ~ListScrollMode();
    ListScrollMode(const ListScrollMode &) = delete;
    ListScrollMode &operator=(const ListScrollMode &) = delete;

  private:
    int old_create, old_edit;
};

// ---------------------------------------------------------------- entry.cpp

// A line of any printable text (a path), UTF-8, at most length
// characters, at column x + 1 of row y: Enter ends it (0x0D), Escape
// cancels (27, text as it was).  A paste is typed in.
int enter_text(std::string &text, int length, int x, int y);
// enter_alphanum's result for a paste: key_str holds what was typed before
// it, input_paste() the pasted text.
constexpr int ENTRY_PASTE = 0x100;
int enter_alphanum(char *key_str, int length, int x, int y);
int enter_alphanum2(char *keystr, int length, int x, int y);
void show_char_set(char *char_list, char *fchars, int y);
int type_alt_char(char *answer, const char *fchars);
// The last entry as it was typed (UTF-8, capitals) when a letter of it was
// folded into the character set ("ÂNE" stored as ANE); "" when none was.
const std::string &entry_typed_as();
// The Ctrl code that types the foreign letter byte in the current
// character set; 0 when the set has no such letter.
int entry_ctrl_code(int letter);
