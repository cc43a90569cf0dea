// Vertical menus, the key wait, the number field and the key table.
#include <cstring>
#include <vector>

#include "keyboard/keyboard.h"
#include "platform/keys.h"
#include "tests/support.h"
#include "toolkit/dialog.h"

using namespace state;

namespace
{

// Drives the menus and waits from a scripted keyboard and mouse, then compares the answer bytes
// and the cells left on the screen. Input is queued in script before the call under test, because
// a wait reads until it is satisfied and throws ScriptExhausted when the script runs dry; run
// reports that as false, so a menu that is still waiting can be inspected. Titles and items pass
// through the shared menu table, which menu_fill writes and vertmenu draws from. The mouse and
// list-scroll flags are globals too and have to be set before the wait they affect. The key
// translation tables at the end are checked without the fixture.
class MenuTest : public GridgenTest
{
  protected:
    char answer[3] = {};
};

TEST_F(MenuTest, ThreeItemsDrawTheBoxAndShadow)
{
    menu_fill("    EDIT PUZZLE",
              {"1 CHANGE PUZZLE NAME", "2 EDIT WORD LIST", "0 RETURN TO MAIN MENU"});
    script.keys("0");
    vertmenu(answer, 3, 30, 10);
    EXPECT_EQ('0', answer[0]);

    // L = 21 (the longest item), X = 30, Y = 10, N = 3.
    const int L = 21, X = 30, Y = 10, N = 3;
    // With these numbers the frame spans columns 25 to 54 and rows 9 to 15. Its left side lies
    // five cells before X, which leaves room for the pointer at X - 3.
    for (int c = X - 5; c <= X + L + 3; ++c) {
        EXPECT_EQ(0xB0, screen_cell(c, Y - 1).ch) << "top frame at column " << c;
        EXPECT_EQ(WHITE, screen_cell(c, Y - 1).fg);
        EXPECT_EQ(0xB0, screen_cell(c, Y + N + 2).ch) << "bottom frame at column " << c;
    }
    for (int r = Y; r <= Y + N + 1; ++r) {
        EXPECT_EQ(0xB0, screen_cell(X - 5, r).ch) << "left frame at row " << r;
        EXPECT_EQ(0xB0, screen_cell(X + L + 3, r).ch) << "right frame at row " << r;
        // The shadow is the frame moved one cell right and one down, so on the right it fills
        // column 55 from row 10, not from the frame's top row 9.
        EXPECT_EQ(0xB1, screen_cell(X + L + 4, r).ch) << "right shadow at row " << r;
        EXPECT_EQ(BLACK, screen_cell(X + L + 4, r).fg);
        EXPECT_EQ(BLUE, screen_cell(X + L + 4, r).bg);
    }
    EXPECT_EQ(0xB1, screen_cell(X + L + 4, Y + N + 2).ch);
    for (int c = X - 4; c <= X + L + 4; ++c)
        EXPECT_EQ(0xB1, screen_cell(c, Y + N + 3).ch) << "bottom shadow at column " << c;
    // The bottom shadow on row 16 starts at column 26; the cell under the frame's left corner has
    // to stay blank, or the shadow would not look offset.
    EXPECT_EQ(' ', screen_cell(X - 5, Y + N + 3).ch);

    EXPECT_EQ("    EDIT PUZZLE", screen_at(X, Y, 15));
    // The title's own four leading blanks are drawn as given, so its first visible letter is at X
    // + 4.
    EXPECT_EQ(WHITE, screen_cell(X + 4, Y).fg);
    // The stored text "1 CHANGE PUZZLE NAME" has 20 characters; the brackets put around its key
    // make 22 on the screen. Item k is on row Y + 1 + k, so items 1 to 3 are on rows 12 to 14.
    EXPECT_EQ("<1> CHANGE PUZZLE NAME", screen_at(X, Y + 2, 22));
    EXPECT_EQ("<0> RETURN TO MAIN MENU", screen_at(X, Y + 4, 23));
    EXPECT_EQ(LIGHTGRAY, screen_cell(X, Y + 2).fg);
    // Only the key character is yellow; the brackets on both sides of it keep the label's colour.
    EXPECT_EQ(YELLOW, screen_cell(X + 1, Y + 2).fg);
    EXPECT_EQ(LIGHTGRAY, screen_cell(X + 2, Y + 2).fg);
    EXPECT_EQ("->", screen_at(X - 3, Y + 2, 2));
    EXPECT_EQ(YELLOW, screen_cell(X - 3, Y + 2).fg);
}

// The item under the pointer is marked, so that a terminal without colours
// shows it in reverse video; the colours stay as they were.
TEST_F(MenuTest, ThePointersItemIsMarked)
{
    menu_fill("PICK:", {"1 ONE", "2 TWO", "3 THREE"});
    char strobe[3];
    script.ext(SCAN_DOWN);
    // Down is the only input, so the menu moves its pointer to item 2 and then runs out of script
    // while waiting. That false result is expected: the mark is examined before any choice is
    // made.
    EXPECT_FALSE(run([&] { vertmenu(strobe, 3, 20, 5); }));
    // Columns 20 to 26 are the seven cells of "<1> ONE" and of "<2> TWO", so the whole label is
    // checked and not just its key.
    for (int x = 20; x <= 26; ++x) {
        EXPECT_EQ(0, screen_cell(x, 7).attr) << x;            // item 1
        EXPECT_EQ(CONSOLE_MARK, screen_cell(x, 8).attr) << x; // item 2
    }
    EXPECT_EQ(YELLOW, screen_cell(21, 8).fg);
    EXPECT_EQ(LIGHTGRAY, screen_cell(23, 8).fg);
}

// "PRESS ANY KEY" also ends at a click, with the mouse in use; a release
// or a move alone does not end it.
TEST_F(MenuTest, AClickIsAnyKey)
{
    mouse_state = 1;
    script.mouse = true;
    script.release(10, 10);
    script.move(11, 10);
    // False shows that the wait consumed both reports and went on waiting until the script was
    // empty.
    EXPECT_FALSE(run([] { dialog_wait_key(); }));
    // A click queues a press and a release. The press ends the wait, which leaves one event in the
    // script.
    script.click(10, 10);
    EXPECT_TRUE(run([] { dialog_wait_key(); }));
    EXPECT_EQ(1u, script.left()); // the release is left for the next wait
}

TEST_F(MenuTest, TheTitleWidensTheBox)
{
    menu_fill("A TITLE LONGER THAN EVERY ITEM", {"1 A", "2 B", "3 C"});
    script.keys("1");
    vertmenu(answer, 3, 10, 5);
    // The title has 30 characters and each item 3, so the frame's right side has to follow the
    // title: column 43, with the shadow at 44.
    int L = 30;
    EXPECT_EQ(0xB0, screen_cell(10 + L + 3, 5).ch);
    EXPECT_EQ(0xB1, screen_cell(10 + L + 4, 5).ch);
}

TEST_F(MenuTest, TwoItemsHaveNoBox)
{
    menu_fill("PROCEED?", {"0 = NO", "1 = YES"});
    script.keys("1");
    vertmenu(answer, 2, 30, 10);
    EXPECT_EQ('1', answer[0]);
    // The whole screen is searched, since a frame drawn at any other place would also be wrong.
    for (int r = 1; r <= CONSOLE_ROWS; ++r)
        for (int c = 1; c <= CONSOLE_COLS; ++c)
            EXPECT_NE(0xB0, screen_cell(c, r).ch);
    EXPECT_EQ("<0> = NO", screen_at(30, 12, 8));
}

TEST_F(MenuTest, AMatchingKeyChoosesAtOnceWithoutMovingThePointer)
{
    menu_fill("MENU", {"1 ONE", "2 TWO", "3 THREE"});
    // The keys x, 9 and a match no item and are dropped; 3 then answers without Enter. The arrow
    // is still on row 7, item 1, so the pointer's place says nothing about which item a key chose.
    script.keys("x9a3");
    vertmenu(answer, 3, 20, 5);
    EXPECT_EQ('3', answer[0]);
    EXPECT_EQ("->", screen_at(17, 7, 2));
    EXPECT_EQ("  ", screen_at(17, 9, 2));
    EXPECT_FALSE(script.pending());
}

TEST_F(MenuTest, ArrowsStopAtTheEndsAndEnterTakesThePointer)
{
    menu_fill("MENU", {"1 ONE", "2 TWO", "3 THREE"});
    // Up stays on item 1, the four Downs go to 2, 3, 3, 3, and Left does nothing, so Enter takes
    // item 3. If the pointer wrapped at both ends, the same keys would end on item 1.
    script.ext(SCAN_UP);
    script.ext(SCAN_DOWN);
    script.ext(SCAN_DOWN);
    script.ext(SCAN_DOWN);
    script.ext(SCAN_DOWN);
    script.ext(SCAN_LEFT);
    script.key(0x0D);
    vertmenu(answer, 3, 20, 5);
    EXPECT_EQ('3', answer[0]);
    EXPECT_EQ("->", screen_at(17, 9, 2));
    EXPECT_EQ("  ", screen_at(17, 7, 2));
}

TEST_F(MenuTest, UpOnTheFirstItemStays)
{
    menu_fill("MENU", {"1 ONE", "2 TWO", "3 THREE"});
    // Checked apart from the longer walk, where the extra Downs would hide a wrap at the top
    // alone. Here a wrap would answer 3.
    script.ext(SCAN_UP);
    script.key(0x0D);
    vertmenu(answer, 3, 20, 5);
    EXPECT_EQ('1', answer[0]);
}

TEST_F(MenuTest, LowerCaseDoesNotMatchUpperCaseKeys)
{
    menu_fill("MENU", {"A ONE", "B TWO"});
    script.keys("aB");
    vertmenu(answer, 2, 20, 5);
    EXPECT_EQ('B', answer[0]);
    EXPECT_FALSE(script.pending());
}

// The main menu's nine items at column 22, row 3: item k on row 4 + k.
void fill_main_menu()
{
    // The first character of each string is the key the item answers to, so the ninth item answers
    // 0, not 9.
    menu_fill("              MAIN MENU",
              {"1 CREATE A NEW PUZZLE", "2 REGENERATE PUZZLE", "3 EDIT PUZZLE",
               "4 PRINT CURRENT PUZZLE", "5 DISK STORAGE", "6 VIEW PUZZLE",
               "7 IMPORTANT INFORMATION", "8 SPECIAL FEATURES", "0 QUIT"});
}

TEST_F(MenuTest, AMoveOverAnItemPutsThePointerThere)
{
    mouse_state = 1;
    script.mouse = true;
    for (int k = 1; k <= 9; ++k) {
        // A menu stays on the screen after it returns, so the last round's arrow has to be cleared
        // or it would be counted below.
        console_clrscr();
        fill_main_menu();
        script.move(60, 20);    // the first report: where the mouse was left
        script.move(24, 4 + k); // onto item k
        script.key(0x0D);
        vertmenu(answer, 9, 22, 3);
        // Items start at index 1 of menu, and their first byte is the expected answer; row 13, for
        // example, gives 0.
        EXPECT_EQ(menu[k][0], answer[0]) << "row " << 4 + k;
        EXPECT_EQ("->", screen_at(19, 4 + k, 2)) << "row " << 4 + k;
        // Counts the arrows over all nine item rows, which catches one left behind on item 1 when
        // the pointer jumps.
        int pointers = 0;
        for (int r = 5; r <= 13; ++r)
            pointers += screen_at(19, r, 2) == "->";
        EXPECT_EQ(1, pointers) << "row " << 4 + k;
    }
}

TEST_F(MenuTest, AClickRunsTheItemUnderItAndNothingElse)
{
    mouse_state = 1;
    script.mouse = true;
    // An item's target runs from the arrow's place at column 19 to the end of its label. Item 2
    // has 19 stored characters and 21 with brackets, so it covers columns 22 to 42: a click at 42
    // chooses it and one at 43 does not.
    struct Case {
        const char *name;
        int x, y;  // where the click is
        char want; // the answer, or 0 when the click chooses nothing
    } cases[] = {
        {"on item 7 from the pointer on item 1", 30, 11, '7'},
        {"on the pointer's place of item 9", 19, 13, '0'},
        {"on the last cell of item 2's label", 22 + 20, 6, '2'},
        {"right of item 2's label", 22 + 21, 6, 0},
        {"on the title", 30, 3, 0},
        {"between title and items", 30, 4, 0},
        {"under the last item", 30, 14, 0},
        {"left of the pointer", 18, 8, 0},
    };
    for (const Case &c : cases) {
        console_clrscr();
        fill_main_menu();
        script.click(c.x, c.y);
        // A click that chooses nothing must leave the menu waiting, so a key is supplied to end
        // it; the answer 5 then proves that the click was passed over.
        if (!c.want)
            script.keys("5"); // the menu still waits
        vertmenu(answer, 9, 22, 3);
        EXPECT_EQ(c.want ? c.want : '5', answer[0]) << c.name;
        if (c.want) {
            EXPECT_EQ(1u, script.left()) << c.name; // the release belongs to what follows
            // The key wait skips the leftover release and returns on x. Without this the release
            // would stay queued and be read by the next case's menu.
            script.keys("x");
            key_inp(answer); // drops the release
        }
        EXPECT_FALSE(script.pending()) << c.name;
    }
}

// A menu of pages also ends on PgUp and PgDn and takes an item's letter in
// either case; a plain menu does neither.
TEST_F(MenuTest, AMenuOfPagesEndsOnThePageKeys)
{
    // An extended key is answered as a zero byte followed by its scan code, so want1 matters only
    // where want0 is 0.
    struct Case {
        bool pages;
        int scan;         // an extended key first, or 0
        const char *keys; // then these
        char want0, want1;
    } cases[] = {
        {true, SCAN_PGDN, "", 0, SCAN_PGDN},
        {true, SCAN_PGUP, "", 0, SCAN_PGUP},
        {true, 0, "n", 'N', 0},
        {true, 0, "N", 'N', 0},
        {true, SCAN_DOWN, "\r", '1', 0},
        {false, SCAN_PGDN, "1", '1', 0},
        {false, 0, "n1", '1', 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " " + std::to_string(c.scan) + " " + c.keys);
        console_clrscr();
        // The count returned by menu_fill is handed on to vertmenu, so the two cannot disagree.
        // With "0 ANY" first, one Down reaches the item whose key is 1.
        int items = menu_fill("PAGE 1 OF 2", {"0 ANY", "1 ONE", "N NEXT PAGE"});
        if (c.scan)
            script.ext(c.scan);
        script.keys(c.keys);
        // Without pages, PgDn and the small n are ignored like any unmatched key, and the 1 queued
        // after them gives the answer.
        vertmenu(answer, items, 22, 3, c.pages);
        EXPECT_EQ(c.want0, answer[0]);
        if (c.want0 == 0) {
            EXPECT_EQ(c.want1, answer[1]);
        }
        EXPECT_FALSE(script.pending());
    }
}

TEST_F(MenuTest, TheFirstReportOfAMenuIsNotAMove)
{
    mouse_state = 1;
    script.mouse = true;
    fill_main_menu();
    // The release of the click that opened the menu, over item 4: the
    // pointer stays on item 1 and Enter takes item 1.
    script.release(30, 8);
    script.key(0x0D);
    vertmenu(answer, 9, 22, 3);
    EXPECT_EQ('1', answer[0]);
    // The next menu starts afresh, even with the mouse still where it was.
    console_clrscr();
    fill_main_menu();
    // The first report only tells the new menu where the mouse is. The second differs from it by
    // one column and so counts as a move, onto row 8, which is item 4.
    script.move(31, 8);
    script.move(30, 8);
    script.key(0x0D);
    vertmenu(answer, 9, 22, 3);
    EXPECT_EQ('4', answer[0]);
}

TEST_F(MenuTest, MouseReportsAreOnOnlyWhileTheMouseIsInUse)
{
    script.mouse = true;
    // The closing 0 follows a round with the mouse on, so it checks that reporting is switched off
    // again and not merely never switched on.
    for (int state : {0, 1, 0}) {
        mouse_state = static_cast<i16>(state);
        script.keys("1");
        menu_fill("MENU", {"1 ONE", "2 TWO"});
        vertmenu(answer, 2, 20, 5);
        EXPECT_EQ(state == 1, script.tracking) << "mouse_state " << state;
        // A bare key wait has to keep the same setting as the menu wait before it, so tracking is
        // looked at after each of them.
        script.keys("x");
        key_inp(answer);
        EXPECT_EQ(state == 1, script.tracking) << "mouse_state " << state;
    }
}

TEST_F(MenuTest, WithoutTheMouseInUseMovesNeverEndAWait)
{
    script.mouse = true;
    menu_fill("MENU", {"1 ONE", "2 TWO", "3 THREE"});
    // Nothing here sets mouse_state, so the case depends on starting with it at 0. The reports are
    // still delivered by the script, but they have to be dropped without moving the pointer or
    // ending the menu.
    script.move(40, 120);
    script.click(40, 120);
    script.keys("2");
    vertmenu(answer, 3, 20, 5);
    EXPECT_EQ('2', answer[0]);
    EXPECT_EQ("->", screen_at(17, 7, 2));
}

// The value and the text are kept apart because they can differ: typing 007 returns 7 but leaves
// all three digits in the field.
struct NumberCase {
    const char *name;
    std::vector<int> keys; // bytes; 0x100 | scan for extended keys
    int want;
    const char *shown;
};

TEST_F(MenuTest, TypeNum)
{
    // The field holds four digits, so the 5 in the first case is dropped and the result is 1234.
    // Enter is accepted only once a digit is present.
    const NumberCase cases[] = {
        {"four of five digits", {'1', '2', '3', '4', '5', 0x0D}, 1234, "1234"},
        {"backspace removes the last", {'1', '2', 0x08, '3', 0x0D}, 13, "13"},
        {"backspace on empty", {0x08, '4', 0x0D}, 4, "4"},
        {"enter on empty keeps waiting", {0x0D, 'x', 0x100 | SCAN_UP, '7', 0x0D}, 7, "7"},
        {"leading zeros", {'0', '0', '7', 0x0D}, 7, "007"},
        {"zero", {'0', 0x0D}, 0, "0"},
    };
    for (const NumberCase &c : cases) {
        console_clrscr();
        for (int k : c.keys) {
            // Bit 0x100 marks an extended key and the low byte is its scan code, so Up, 0x48, is
            // listed as 0x148.
            if (k & 0x100)
                script.ext(k & 0xFF);
            else
                script.key(k);
        }
        EXPECT_EQ(c.want, type_num(65, 23)) << c.name;
        // The expected text is padded to six cells, so a digit that backspace removed from the
        // buffer but not from the screen would show up. No text here is longer than four, which
        // keeps the subtraction from going below zero.
        EXPECT_EQ(std::string(c.shown) + std::string(6 - std::strlen(c.shown), ' '),
                  screen_at(65, 23, 6))
            << c.name;
        EXPECT_FALSE(script.pending()) << c.name;
    }
}

TEST_F(MenuTest, CharInputFillsTheKeyBuffer)
{
    // Starts with nonzero bytes so that the zeros found afterwards must have been written by the
    // call. An extended key sets all three bytes, a plain key only the first two.
    char buf[3] = {'x', 'x', 'x'};
    script.ext(SCAN_DOWN);
    char_input(buf);
    EXPECT_EQ(0, buf[0]);
    EXPECT_EQ(0x50, buf[1]);
    EXPECT_EQ(0, buf[2]);
    buf[2] = 'q';
    script.key(5); // Ctrl+E
    char_input(buf);
    EXPECT_EQ(5, buf[0]);
    EXPECT_EQ(0, buf[1]);
    EXPECT_EQ('q', buf[2]); // byte 2 is left as it was
}

// ---------------------------------------------------------------- list scroll

std::vector<int> scrolled;
// The hook is a plain function and cannot carry state of its own, so the steps go into a vector
// that each case clears first.
void record_scroll(int step) { scrolled.push_back(step); }

TEST_F(MenuTest, TheArrowsScrollTheListOnlyInTheListScrollMode)
{
    set_list_scroll_hook(record_scroll);
    struct Case {
        i16 create, edit;
        std::vector<int> steps;
    };
    // Either flag alone turns scrolling on, with Up as -1 and Down as 1; with both at 0 the hook
    // is not called.
    for (const Case &c : {Case{0, 0, {}}, Case{1, 0, {-1, 1}}, Case{0, 1, {-1, 1}}}) {
        scrolled.clear();
        create_flag = c.create;
        edit_flag = c.edit;
        script.ext(SCAN_UP);
        script.ext(SCAN_DOWN);
        script.key('x');
        char buf[3] = {};
        // Three reads for three keys: the arrows reach the caller as well as the hook. If
        // scrolling swallowed them, the first read would already return x and the next would run
        // out of script.
        for (int k = 0; k < 3; ++k)
            char_input(buf);
        EXPECT_EQ(c.steps, scrolled) << c.create << c.edit;
        EXPECT_EQ('x', buf[0]);
    }
}

TEST_F(MenuTest, ListScrollModeIsPutBackOnEveryWayOut)
{
    create_flag = 1;
    edit_flag = 0;
    {
        // The constructor sets create_flag and edit_flag in that order, and the end of the scope
        // puts back what it found.
        ListScrollMode scroll_off(0, 1);
        EXPECT_EQ(0, create_flag);
        EXPECT_EQ(1, edit_flag);
        {
            ListScrollMode inner(0, 0);
            EXPECT_EQ(0, edit_flag);
        }
        // Leaving the inner scope gives back the values of the scope around it, 0 and 1, not the
        // outermost 1 and 0, so nested dialogs can each use a guard.
        EXPECT_EQ(1, edit_flag);
    }
    EXPECT_EQ(1, create_flag);
    EXPECT_EQ(0, edit_flag);
    // A dialog left by the script running out still gives the mode back.
    EXPECT_FALSE(run([] {
        // No key is queued, so vertmenu throws and the guard's destructor runs while the exception
        // passes through. Restoring by hand after the call would be skipped on this path.
        ListScrollMode scroll_off(0, 0);
        char buf[3];
        vertmenu(buf, menu_fill("T", {"1 A", "2 B"}), 5, 5);
    }));
    EXPECT_EQ(1, create_flag);
    EXPECT_EQ(0, edit_flag);
}

TEST_F(MenuTest, MenuFillCountsItsItems)
{
    // The title is not counted, so an empty list gives 0. Item k is stored at index k, which is
    // why the third is menu[3].
    EXPECT_EQ(0, menu_fill("T", {}));
    EXPECT_EQ(3, menu_fill("T", {"1 A", "2 B", "0 C"}));
    EXPECT_STREQ("0 C", menu[3]);
}

TEST_F(MenuTest, AnEmptyScriptFailsInsteadOfHanging)
{
    char buf[3];
    // The other cases lean on this: one that queues too few keys ends with an exception rather
    // than blocking the whole run.
    EXPECT_THROW(key_inp(buf), ScriptExhausted);
}

TEST(Keys, TerminalInputToConsoleKeys)
{
    // The value -1 means that no key results. A decoded ASCII character becomes its plain byte,
    // while one beyond ASCII keeps its code point under CONSOLE_CHAR, so it cannot be mistaken for
    // a raw byte: 0xE9 alone and the character 0xE9 are different inputs.
    struct Row {
        int input, key;
    } rows[] = {
        {10, 0x0D},
        {13, 0x0D},
        {TK_ENTER, 0x0D},
        {127, 0x08},
        {8, 0x08},
        {TK_BACKSPACE, 0x08},
        {3, 3},   // Ctrl+C: an ordinary, inert byte
        {26, 26}, // Ctrl+Z
        {1, 1},
        {27, 27},
        {'a', 'a'},
        {'~', '~'},
        {TK_UP, CONSOLE_EXT | 0x48},
        {TK_DOWN, CONSOLE_EXT | 0x50},
        {TK_LEFT, CONSOLE_EXT | 0x4B},
        {TK_RIGHT, CONSOLE_EXT | 0x4D},
        {TK_PGUP, CONSOLE_EXT | 0x49},
        {TK_PGDN, CONSOLE_EXT | 0x51},
        {TK_DEL, CONSOLE_EXT | 0x53},
        {TK_HOME, CONSOLE_EXT | 0x47},
        {TK_END, CONSOLE_EXT | 0x4F},
        {TK_INS, CONSOLE_EXT | 0x52},
        {TK_F1, CONSOLE_EXT | 0x3B},
        {TK_F10, CONSOLE_EXT | 0x44},
        {0xC3, -1}, // a byte of a UTF-8 character
        {TK_CHAR | 'a', 'a'},
        {TK_CHAR | 0xE9, CONSOLE_CHAR | 0xE9},     // é as the terminal decoded it
        {TK_CHAR | 0x20AC, CONSOLE_CHAR | 0x20AC}, // any character beyond ASCII
        {TK_CHAR | 0x85, -1},                      // a C1 control
        {TK_CHAR | 0xD800, -1},                    // a lone surrogate
        {TK_NONE, -1},
    };
    for (const Row &r : rows)
        EXPECT_EQ(r.key, keys_translate(r.input)) << "input " << r.input;
}

} // namespace

// What the bytes after an ESC become, whatever the terminal: never the
// sequence's bytes one by one (End as ESC [ 4 ~ would otherwise reach a menu
// as "4").
TEST(KeySequences, AsTheTerminalsSendThem)
{
    // A key of -1 does not tell an unfinished sequence from a complete one that means nothing, as
    // with "[20" and "[99~"; only the state separates them. Modifiers are dropped, so "[1;5A" is
    // the same Up as "[A".
    struct Row {
        const char *seq;
        KeysSeq state;
        int key; // when complete
    } rows[] = {
        {"[A", KEYS_SEQ_DONE, TK_UP},
        {"OA", KEYS_SEQ_DONE, TK_UP},
        {"[1;5A", KEYS_SEQ_DONE, TK_UP},
        {"[D", KEYS_SEQ_DONE, TK_LEFT},
        {"[H", KEYS_SEQ_DONE, TK_HOME},
        {"OH", KEYS_SEQ_DONE, TK_HOME},
        {"[1~", KEYS_SEQ_DONE, TK_HOME},
        {"[7~", KEYS_SEQ_DONE, TK_HOME},
        {"[F", KEYS_SEQ_DONE, TK_END},
        {"OF", KEYS_SEQ_DONE, TK_END},
        {"[4~", KEYS_SEQ_DONE, TK_END},
        {"[8~", KEYS_SEQ_DONE, TK_END},
        {"[5~", KEYS_SEQ_DONE, TK_PGUP},
        {"[6;2~", KEYS_SEQ_DONE, TK_PGDN},
        {"[2~", KEYS_SEQ_DONE, TK_INS},
        {"[3~", KEYS_SEQ_DONE, TK_DEL},
        {"OP", KEYS_SEQ_DONE, TK_F1},
        {"[11~", KEYS_SEQ_DONE, TK_F1},
        {"[[A", KEYS_SEQ_DONE, TK_F1},
        {"[21~", KEYS_SEQ_DONE, TK_F10},
        {"Oq", KEYS_SEQ_DONE, '1'},
        {"OM", KEYS_SEQ_DONE, TK_ENTER},
        {"[200~", KEYS_SEQ_DONE, TK_PASTE_BEGIN},
        {"[201~", KEYS_SEQ_DONE, TK_PASTE_END},
        {"[99~", KEYS_SEQ_DONE, -1},
        {"[?1;2c", KEYS_SEQ_DONE, -1},
        {"[", KEYS_SEQ_MORE, -1},
        {"[20", KEYS_SEQ_MORE, -1},
        {"O", KEYS_SEQ_MORE, -1},
        {"x", KEYS_SEQ_NONE, -1},
        {"[\x01", KEYS_SEQ_NONE, -1},
    };
    for (const Row &r : rows) {
        // Both functions are asked about the same bytes, including unfinished ones, so a reader
        // that asks for the key too early gets -1 and not a wrong key.
        EXPECT_EQ(r.state, keys_sequence_state(r.seq)) << r.seq;
        EXPECT_EQ(r.key, keys_sequence(r.seq)) << r.seq;
    }
}
