// The puzzle on the screen: the grid as printed, scrolling, the solution's
// colours, the word list in pages, the notice without a puzzle, and play.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/shaped.h"
#include "shell/play.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "tests/placed_words.h"
#include "tests/shaped_fixture.h"
#include "tests/support.h"

using namespace state;

namespace
{

class ViewTest : public GridgenTest
{
  protected:
    // A puzzle of hr x vt cells: filler 'a' + (x + y) % 26 in capitals, and
    // the word HELLO across row vt from column 2, CAT down column hr from
    // row 1, with the marks placement leaves.
    void make_puzzle(int cols, int rows)
    {
        hr = static_cast<i16>(cols);
        vt = static_cast<i16>(rows);
        std::strcpy(nam, "ANIMALS");
        for (int y = 1; y <= vt; ++y)
            for (int x = 1; x <= hr; ++x)
                set_cell(x, y, static_cast<char>('A' + (x + y) % 26), false);
        place_word(2, vt, 0, "HELLO");
        place_word(hr, 1, 1, "CAT");
        i = 2;
        std::strcpy(wd[1], "CAT");
        std::strcpy(wd[2], "HELLO");
        std::strcpy(w[1], "HELLO");
        std::strcpy(w[2], "CAT");
        max1 = 5;
        prev = 1;
    }

    // A word from x, y in placement direction dir (0 across, 1 down, 2
    // down-right, 3 down-left), marked as placement marks it.
    void place_word(int x, int y, int dir_code, const char *word)
    {
        const int sx[] = {1, 0, 1, -1}, sy[] = {0, 1, 1, 1};
        const int n = static_cast<int>(std::strlen(word));
        for (int k = 0; k < n; ++k) {
            const int cx = x + k * sx[dir_code], cy = y + k * sy[dir_code];
            set_cell(cx, cy, word[k], true);
            if (k == 0)
                ends[cx][cy] = static_cast<i16>(ends[cx][cy] | (0x01 << dir_code));
            else if (k == n - 1)
                ends[cx][cy] = static_cast<i16>(ends[cx][cy] | (0x10 << dir_code));
            else
                sides[cx][cy] = static_cast<i16>(sides[cx][cy] | (0x01 << dir_code));
        }
    }

    void set_cell(int x, int y, char c, bool word)
    {
        char *line = pln[y];
        line[3 * (x - 1)] = c;
        line[3 * (x - 1) + 1] = line[3 * (x - 1) + 2] = ' ';
        line[3 * hr] = '\0';
        plot[x][y] = word ? static_cast<unsigned char>(c) : 0;
    }

    // Screen column of grid column x: the rows are centred.
    int column(int x) const { return (CONSOLE_COLS - (3 * hr - 2)) / 2 + 1 + 3 * (x - 1); }

    // Grid row y as it should show: its letters three columns apart.
    std::string grid_row(int y) const
    {
        std::string out;
        for (int x = 1; x <= hr; ++x)
            out += std::string(1, pln[y][3 * (x - 1)]) + (x < hr ? "  " : "");
        return out;
    }

    // A screen row without the blanks it is centred by.
    static std::string trimmed(const std::string &text)
    {
        std::size_t from = text.find_first_not_of(' ');
        return from == std::string::npos ? "" : text.substr(from);
    }
};

TEST_F(ViewTest, ATallGridScrollsToItsEndAndShowsItsSolutionCellByCell)
{
    make_puzzle(25, 40);
    // End: grid rows 20 to 40 on screen rows 3 to 23.
    script.ext(SCAN_END);
    EXPECT_FALSE(run([] { view_puzzle(); })); // still waiting
    EXPECT_EQ("ANIMALS", screen_at(37, 1, 7));
    for (int r = 3; r <= 23; ++r)
        EXPECT_EQ(grid_row(20 + r - 3), screen_at(column(1), r, 3 * 25 - 2)) << "row " << r;
    EXPECT_EQ("ROWS 20 TO 40 OF 40", screen_text(24).substr(30));
    EXPECT_NE(std::string::npos,
              screen_text(25).find("<P> PLAY  <S> SOLUTION  <W> WORD LIST  <E> RETURN"));
    for (int x = 1; x <= 25; ++x) {
        EXPECT_EQ(WHITE, screen_cell(column(x), 23).fg) << "column " << x;
        EXPECT_EQ(BLUE, screen_cell(column(x), 23).bg) << "column " << x;
    }

    // S: HELLO's cells (row 40, columns 2 to 6) in the colour of the
    // second word of the list, the filler dim.
    const PlayColour second = play_colour(1);
    script.ext(SCAN_END);
    script.keys("s");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("SOLUTION: ANIMALS", screen_at(32, 1, 17));
    for (int x = 1; x <= 25; ++x) {
        bool word = x >= 2 && x <= 6;
        ConsoleCell c = screen_cell(column(x), 23);
        EXPECT_EQ(word ? second.fg : DARKGRAY, c.fg) << "column " << x;
        EXPECT_EQ(word ? second.bg : BLUE, c.bg) << "column " << x;
        EXPECT_EQ(BLUE, screen_cell(column(x) + 1, 23).bg) << "the gap after column " << x;
    }
    EXPECT_EQ("H  E  L  L  O", screen_at(column(2), 23, 13));

    // Home with the solution on: CAT down the last column, rows 1 to 3, in
    // the first word's colour, another than HELLO's.
    const PlayColour first = play_colour(0);
    EXPECT_NE(first.bg, second.bg);
    script.keys("s");
    script.ext(SCAN_HOME);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    for (int r = 3; r <= 6; ++r)
        EXPECT_EQ(r <= 5 ? first.bg : BLUE, screen_cell(column(25), r).bg) << "row " << r;
    EXPECT_EQ("C", screen_at(column(25), 3, 1));

    // S twice: the solution off again, every cell alike; E leaves.
    script.keys("ssE");
    EXPECT_TRUE(run([] { view_puzzle(); }));
    EXPECT_EQ("ANIMALS", screen_at(37, 1, 7));
    for (int r = 3; r <= 5; ++r)
        for (int x = 1; x <= 25; ++x) {
            EXPECT_EQ(WHITE, screen_cell(column(x), r).fg) << "column " << x << ", row " << r;
            EXPECT_EQ(BLUE, screen_cell(column(x), r).bg) << "column " << x << ", row " << r;
        }
}

TEST_F(ViewTest, ScrollKeysAndTheWheelStopAtTheEnds)
{
    make_puzzle(25, 60);
    mouse_state = 1;
    script.mouse = true;
    struct Case {
        const char *name;
        std::vector<int> keys; // scan codes; 0x100 | n for the wheel by n
        int top;               // the grid row on screen row 3
    } cases[] = {
        {"down one", {SCAN_DOWN}, 2},
        {"up at the top", {SCAN_UP}, 1},
        {"a page down", {SCAN_PGDN}, 22},
        {"two pages down stop at the end", {SCAN_PGDN, SCAN_PGDN}, 40},
        {"end, then down", {SCAN_END, SCAN_DOWN}, 40},
        {"end, then up", {SCAN_END, SCAN_UP}, 39},
        {"end, then a page up", {SCAN_END, SCAN_PGUP}, 19},
        {"end, then home", {SCAN_END, SCAN_HOME}, 1},
        {"the wheel down", {0x100 | 1}, 4},
        {"the wheel down and up", {0x100 | 1, 0x100 | 1, 0x1FF}, 4},
        {"the wheel up at the top", {0x1FF}, 1},
    };
    for (const Case &c : cases) {
        for (int k : c.keys) {
            if (k & 0x100)
                script.wheel(40, 10, static_cast<signed char>(k & 0xFF));
            else
                script.ext(k);
        }
        EXPECT_FALSE(run([] { view_puzzle(); })) << c.name;
        EXPECT_EQ(grid_row(c.top), screen_at(column(1), 3, 73)) << c.name;
        char place[40];
        std::snprintf(place, sizeof place, "ROWS %d TO %d OF 60", c.top, c.top + 20);
        EXPECT_EQ(place, screen_text(24).substr(screen_text(24).find_first_not_of(' '))) << c.name;
    }
}

TEST_F(ViewTest, ASmallGridNeedsNoScrollingAndEscapeLeaves)
{
    make_puzzle(5, 5);
    script.ext(SCAN_DOWN);
    script.key(27);
    EXPECT_TRUE(run([] { view_puzzle(); }));
    EXPECT_EQ(grid_row(1), screen_at(column(1), 3, 13));
    EXPECT_EQ("", screen_text(8));  // nothing after row 5 of the grid
    EXPECT_EQ("", screen_text(24)); // no rows to tell about
    EXPECT_EQ(std::string::npos, screen_text(25).find("SCROLL"));
}

TEST_F(ViewTest, TheWordListInPages)
{
    make_puzzle(25, 25);
    i = 130;
    max1 = 20;
    for (int k = 1; k <= i; ++k)
        std::snprintf(wd[k], TEXT_LEN, "WORD%03d", k);
    // 78 / 23 = 3 columns of 20: pages of 60 words.
    script.keys("w");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("WORD LIST: ANIMALS", screen_at(32, 1, 18));
    EXPECT_EQ("WORD001", screen_at(2, 3, 7));
    EXPECT_EQ("WORD020", screen_at(2, 22, 7));
    EXPECT_EQ("WORD021", screen_at(25, 3, 7));
    EXPECT_EQ("WORD060", screen_at(48, 22, 7));
    EXPECT_EQ("PAGE 1 OF 3", screen_text(24).substr(34));

    script.keys("w");
    script.ext(SCAN_PGDN);
    script.ext(SCAN_PGDN);
    script.ext(SCAN_PGDN); // stays on the last page
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("WORD121", screen_at(2, 3, 7));
    EXPECT_EQ("WORD130", screen_at(2, 12, 7));
    EXPECT_EQ("", screen_text(13));
    EXPECT_EQ("PAGE 3 OF 3", screen_text(24).substr(34));

    // W goes back to the grid; E from the list back to the main menu.
    script.keys("ww");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("ANIMALS", screen_at(37, 1, 7));
    script.keys("wE");
    EXPECT_TRUE(run([] { view_puzzle(); }));
}

TEST_F(ViewTest, WithoutAPuzzleTheNotice)
{
    make_puzzle(5, 5);
    prev = 0;
    script.keys("x");
    EXPECT_TRUE(run([] { view_puzzle(); }));
    EXPECT_EQ("NO PUZZLE HAS BEEN CREATED OR LOADED INTO MEMORY!", screen_text(12).substr(9));
    EXPECT_FALSE(script.pending());
}

TEST_F(ViewTest, TheMainMenuOffersItAsItemSix)
{
    make_puzzle(5, 5);
    script.keys("6");
    char chr[3] = {}, strobe[3] = {};
    main_menu(chr);
    EXPECT_EQ('6', chr[0]);
    EXPECT_EQ("<6> VIEW PUZZLE", screen_at(22, 10, 15));
    script.keys("E");
    EXPECT_TRUE(run([&] { selection(chr, strobe); }));
    EXPECT_EQ("ANIMALS", screen_at(37, 1, 7));
    EXPECT_EQ('\0', strobe[0]);
}

// A larger window shows more of the grid: the view takes the whole
// window, and follows it when it changes size; the menus get their 25 rows
// back afterwards.
TEST_F(ViewTest, TheViewUsesTheWholeWindow)
{
    make_puzzle(25, 39);
    script.rows = 45;
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ(45, console_rows());
    for (int r = 3; r <= 41; ++r)
        EXPECT_EQ(grid_row(r - 2), screen_at(column(1), r, 3 * 25 - 2)) << "row " << r;
    EXPECT_NE(std::string::npos, screen_text(45).find("<E> RETURN"));
    EXPECT_EQ("", screen_text(44)); // all 39 rows show: no place line

    // Down to 24 rows: 20 grid rows, the place and the keys below them.
    script.resize(24);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ(24, console_rows());
    EXPECT_EQ(grid_row(20), screen_at(column(1), 22, 3 * 25 - 2));
    EXPECT_EQ("ROWS 1 TO 20 OF 39", screen_text(23).substr(31));
    EXPECT_NE(std::string::npos, screen_text(24).find("<E> RETURN"));

    script.keys("e");
    ASSERT_TRUE(run([] { view_puzzle(); }));
    EXPECT_EQ(CONSOLE_ROWS, console_rows());
}

// Without colours the solution is marked (reverse video); on a keyboard
// without PgUp and PgDn, B and the space bar page and are named.
TEST_F(ViewTest, WithoutColoursOrPagingKeys)
{
    make_puzzle(25, 40);
    script.mono = true;
    script.paging_keys = false;
    script.keys("s ");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("ROWS 20 TO 40 OF 40", screen_text(24).substr(30));
    EXPECT_NE(std::string::npos, screen_text(25).find("B SPACE> SCROLL"));
    EXPECT_EQ(CONSOLE_MARK, screen_cell(column(2), 23).attr); // HELLO on row 40
    EXPECT_EQ(0, screen_cell(column(1), 23).attr);            // filler
    script.ext(SCAN_END);
    script.keys("b"); // a new view, without the solution
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("ROWS 1 TO 21 OF 40", screen_text(24).substr(31));
    EXPECT_EQ(0, screen_cell(column(25), 3).attr); // no solution: no marks
}

// ---------------------------------------------------------------- play

// A game on the 6 x 6 puzzle: HELLO across row 6 from column 2, CAT down
// column 6; the list beside the grid.
class PlayTest : public ViewTest
{
  protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        make_puzzle(6, 6);
    }

    // Screen row of grid row y, the grid shown from its first row.
    static int row(int y) { return 2 + y; }

    // Keys that move the cursor from (x, y) to (to_x, to_y).
    void walk(int x, int y, int to_x, int to_y)
    {
        for (; x < to_x; ++x)
            script.ext(SCAN_RIGHT);
        for (; x > to_x; --x)
            script.ext(SCAN_LEFT);
        for (; y < to_y; ++y)
            script.ext(SCAN_DOWN);
        for (; y > to_y; --y)
            script.ext(SCAN_UP);
    }

    // P: a game, the cursor on the first cell.
    void play()
    {
        script.keys("p");
        at_x = at_y = 1;
    }

    // A line marked by keys from (x1, y1) to (x2, y2): Enter on the first
    // letter, the space bar on the last.
    void key_line(int x1, int y1, int x2, int y2)
    {
        walk(at_x, at_y, x1, y1);
        script.key(13);
        walk(x1, y1, x2, y2);
        script.key(' ');
        at_x = x2;
        at_y = y2;
    }

    int at_x = 1, at_y = 1; // where the keys left the cursor

    std::string status() const { return trimmed(screen_text(24)); }
};

TEST_F(PlayTest, ByKeysTheWordsAreFoundInColoursOfTheirOwnAgainstTheClock)
{
    // P: the cursor on the first cell, in reverse video; the score, the
    // clock, the list beside the grid, the keys.
    script.keys("p");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("PLAY: ANIMALS", trimmed(screen_text(1)));
    EXPECT_EQ("0 OF 2 FOUND   TIME 00:00", status());
    EXPECT_NE(std::string::npos, screen_text(25).find("<ENTER> FIRST LETTER  <S> SOLUTION"));
    EXPECT_EQ(LIGHTGRAY, screen_cell(column(1), row(1)).bg);
    EXPECT_EQ(BLUE, screen_cell(column(2), row(1)).bg);
    const int list = column(6) + 5; // the list's ticks
    EXPECT_EQ("  CAT", screen_at(list, 3, 5));
    EXPECT_EQ("  HELLO", screen_at(list, 4, 7));
    EXPECT_TRUE(script.tracked);   // the mouse is reported, though not chosen
    EXPECT_FALSE(script.tracking); // and no longer once play has ended
    EXPECT_EQ(1000, script.last_wait_ms);

    // The clock ticks at each second: the wait runs out then, and blocks
    // until then after a key.
    script.keys("p");
    script.idle(61500);
    script.keys("x");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("0 OF 2 FOUND   TIME 01:01", status());
    EXPECT_EQ(500, script.last_wait_ms);

    // HELLO marked backwards, from its last letter: found in the first
    // colour, ticked and dimmed in the list; the mark's key named again.
    play();
    key_line(6, 6, 2, 6);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("1 OF 2 FOUND   TIME 00:00", status());
    for (int x = 2; x <= 6; ++x) {
        bool cursor = x == 2;
        EXPECT_EQ(cursor ? LIGHTGRAY : play_colour(0).bg, screen_cell(column(x), row(6)).bg) << x;
    }
    EXPECT_EQ(BLUE, screen_cell(column(1), row(6)).bg);
    EXPECT_EQ(play_colour(0).bg, screen_cell(column(3) + 1, row(6)).bg); // one bar across
    EXPECT_EQ(BLUE, screen_cell(column(1) + 1, row(6)).bg);
    EXPECT_EQ("\u221A HELLO", screen_at(list, 4, 7));
    EXPECT_EQ(play_colour(0).bg, screen_cell(list, 4).bg);
    EXPECT_EQ(DARKGRAY, screen_cell(list + 2, 4).fg);
    EXPECT_EQ(LIGHTGRAY, screen_cell(list + 2, 3).fg); // CAT still to find
    EXPECT_NE(std::string::npos, screen_text(25).find("<ENTER> FIRST LETTER"));

    // Wrong lines ring and say why for a moment; a found word is not found
    // twice; the first mark shows, and the key for the last.
    struct Wrong {
        const char *name;
        int x1, y1, x2, y2;
        const char *note;
    } wrongs[] = {
        {"letters of no word", 1, 1, 3, 1, "NOT A WORD OF THE LIST"},
        {"not straight", 1, 1, 2, 3, "NOT A STRAIGHT LINE: ACROSS, DOWN OR DIAGONAL"},
        {"a word found already", 2, 6, 6, 6, "NOT A WORD OF THE LIST"},
        {"a word in part", 6, 1, 6, 2, "NOT A WORD OF THE LIST"},
    };
    for (const Wrong &c : wrongs) {
        int bells = script.bells;
        play();
        key_line(2, 6, 6, 6);
        key_line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_FALSE(run([] { view_puzzle(); })) << c.name;
        EXPECT_EQ(c.note, trimmed(screen_text(2))) << c.name;
        EXPECT_EQ(bells + 1, script.bells) << c.name;
        EXPECT_EQ("1 OF 2 FOUND   TIME 00:00", status()) << c.name;
        EXPECT_LE(script.last_wait_ms, 1000) << c.name;
        play();
        key_line(c.x1, c.y1, c.x2, c.y2);
        script.idle(2000);
        EXPECT_FALSE(run([] { view_puzzle(); })) << c.name;
        EXPECT_EQ("", screen_text(2)) << c.name << ": the note stays";
    }
    play();
    walk(1, 1, 3, 2);
    script.key(13);
    script.ext(SCAN_RIGHT);
    script.ext(SCAN_DOWN);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    for (int x = 3; x <= 4; ++x)
        EXPECT_EQ(LIGHTGRAY, screen_cell(column(x), row(x - 1)).bg) << "the line under way";
    EXPECT_NE(std::string::npos, screen_text(25).find("<ENTER> LAST LETTER"));

    // Both found, in 4:05: the closing line, the clock stopped (the wait
    // blocks), any key back to the view.
    play();
    key_line(2, 6, 6, 6);
    script.idle(245000);
    walk(6, 6, 6, 1);
    script.key(13);
    walk(6, 1, 6, 3);
    script.key(13);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("ALL 2 WORDS FOUND IN 4:05!", status());
    EXPECT_EQ("*** PRESS ANY KEY ***", trimmed(screen_text(25)));
    // CAT in the second colour, the cursor on its last letter gone.
    EXPECT_EQ(play_colour(1).bg, screen_cell(column(6), row(3)).bg);
    EXPECT_EQ(-1, script.last_wait_ms);
    script.keys("x");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("ANIMALS", trimmed(screen_text(1)));
    EXPECT_NE(std::string::npos, screen_text(25).find("<P> PLAY"));
    EXPECT_EQ(-1, script.last_wait_ms);
    EXPECT_FALSE(script.tracked);
}

TEST_F(PlayTest, SolutionAndReturnEndTheGameAndNothingIsKept)
{
    // S: the solution, with how the game went; the wait blocks again.
    play();
    key_line(2, 6, 6, 6);
    script.idle(3000);
    script.keys("s");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("SOLUTION: ANIMALS", trimmed(screen_text(1)));
    EXPECT_EQ("YOU FOUND 1 OF 2 IN 0:03", trimmed(screen_text(2)));
    EXPECT_EQ(play_colour(0).bg, screen_cell(column(6), row(1)).bg);
    EXPECT_EQ(-1, script.last_wait_ms);
    EXPECT_FALSE(script.tracked);

    // E leaves for the main menu; Escape takes a mark back first.  The
    // puzzle is as it was: nothing to save.
    saved = 1;
    play();
    walk(1, 1, 2, 6);
    script.key(13);
    walk(2, 6, 4, 6);
    script.key(27);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ(BLUE, screen_cell(column(2), row(6)).bg);
    EXPECT_EQ(BLUE, screen_cell(column(3), row(6)).bg);
    EXPECT_EQ(LIGHTGRAY, screen_cell(column(4), row(6)).bg);
    play();
    key_line(2, 6, 6, 6);
    script.key(13);
    script.key(27);
    script.key(27);
    EXPECT_TRUE(run([] { view_puzzle(); }));
    script.keys("pe");
    EXPECT_TRUE(run([] { view_puzzle(); }));
    EXPECT_EQ(1, saved);
    EXPECT_FALSE(script.tracking);
    script.keys("p");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("0 OF 2 FOUND   TIME 00:00", status());
}

TEST_F(PlayTest, TheMouseMarksByADragOrTwoClicks)
{
    script.mouse = true;
    const int y6 = row(6);
    struct Case {
        const char *name;
        std::vector<std::vector<int>> events; // {x, y, left}: screen cells
        int found, bells;
    } cases[] = {
        {"a drag along HELLO", {{column(2), y6, 1}, {column(4), y6, 1}, {column(6), y6, 0}}, 1, 0},
        {"a drag backwards, released on a blank",
         {{column(6), y6, 1}, {column(2) - 1, y6, 0}},
         1,
         0},
        {"two clicks",
         {{column(2), y6, 1}, {column(2), y6, 0}, {column(6), y6, 1}, {column(6), y6, 0}},
         1,
         0},
        {"a drag off the line snaps to it", {{column(6), row(1), 1}, {column(5), row(3), 0}}, 1, 0},
        {"a drag past the grid's edge", {{column(6), row(1), 1}, {column(6) + 2, row(3), 0}}, 1, 0},
        {"a drag on no word rings", {{column(1), row(1), 1}, {column(3), row(1), 0}}, 0, 1},
        {"a click off the grid takes the mark back",
         {{column(2), y6, 1},
          {column(2), y6, 0},
          {1, 1, 1},
          {1, 1, 0},
          {column(6), y6, 1},
          {column(6), y6, 0}},
         0,
         0},
    };
    for (const Case &c : cases) {
        int bells = script.bells;
        script.keys("p");
        for (const std::vector<int> &e : c.events)
            e[2] ? script.press(e[0], e[1]) : script.release(e[0], e[1]);
        EXPECT_FALSE(run([] { view_puzzle(); })) << c.name;
        char want[32];
        std::snprintf(want, sizeof want, "%d OF 2 FOUND   TIME 00:00", c.found);
        EXPECT_EQ(want, status()) << c.name;
        EXPECT_EQ(bells + c.bells, script.bells) << c.name;
    }

    // While the button is down the line under way shows; the cursor
    // follows the pointer.
    script.keys("p");
    script.press(column(2), y6);
    script.move(column(4), y6);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    for (int x = 1; x <= 6; ++x)
        EXPECT_EQ(x >= 2 && x <= 4 ? LIGHTGRAY : BLUE, screen_cell(column(x), y6).bg) << x;
    EXPECT_EQ(BLUE, screen_cell(column(1), row(1)).bg);
    EXPECT_TRUE(script.tracked);
}

// Without colours found letters are bold (bright) and unmarked, so that
// the cursor's and the line's reverse video stands out from them.
TEST_F(PlayTest, WithoutColoursFoundLettersAreBold)
{
    script.mono = true;
    play();
    key_line(2, 6, 6, 6);
    script.ext(SCAN_UP);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    for (int x = 1; x <= 6; ++x) {
        ConsoleCell c = screen_cell(column(x), row(6));
        EXPECT_EQ(x >= 2 ? WHITE : LIGHTGRAY, c.fg) << x;
        EXPECT_EQ(BLUE, c.bg) << x;
        EXPECT_EQ(0, c.attr) << x;
    }
    EXPECT_EQ(CONSOLE_MARK, screen_cell(column(6), row(5)).attr); // the cursor
    const int list = column(6) + 5;
    EXPECT_EQ(WHITE, screen_cell(list, 4).fg);
    EXPECT_EQ(BLUE, screen_cell(list, 4).bg);
}

// A grid too wide for the list beside it and taller than the screen: the
// view follows the cursor, and W shows the list with the found words
// ticked.
TEST_F(PlayTest, ATallGridScrollsWithTheCursorAndWShowsTheList)
{
    make_puzzle(25, 40);
    script.keys("p");
    script.ext(SCAN_END);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("0 OF 2 FOUND   TIME 00:00   ROWS 20 TO 40 OF 40", status());
    EXPECT_EQ(LIGHTGRAY, screen_cell(column(1), 23).bg);
    EXPECT_EQ(static_cast<std::size_t>(column(25)), screen_text(3).size()); // no list beside

    script.keys("p");
    script.ext(SCAN_END);
    script.ext(SCAN_RIGHT);
    script.key(13);
    walk(2, 40, 6, 40);
    script.key(13);
    script.keys("w");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("WORD LIST: ANIMALS", trimmed(screen_text(1)));
    EXPECT_EQ("  CAT", screen_at(2, 3, 5));
    EXPECT_EQ("\u221A HELLO", screen_at(2, 4, 7));
    EXPECT_EQ(DARKGRAY, screen_cell(4, 4).fg);

    script.keys("p");
    script.keys("ww");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("PLAY: ANIMALS", trimmed(screen_text(1)));
    script.keys("pwe");
    EXPECT_TRUE(run([] { view_puzzle(); }));
}

// A shaped puzzle: the cursor skips the cells outside the shape, and a
// line across them is no word.
TEST_F(PlayTest, OnlyTheCellsOfAShapeArePlayed)
{
    Puzzle p;
    p.title = "RING";
    p.resize(3, 3);
    const char *letters = "CATO.OGOD"; // the middle cell outside
    for (int k = 0; k < 9; ++k) {
        p.letters[static_cast<std::size_t>(k)] =
            static_cast<unsigned char>(letters[k] == '.' ? ' ' : letters[k]);
        p.filler[static_cast<std::size_t>(k)] = false;
    }
    p.mask.assign(9, true);
    p.mask[4] = false;
    p.words = {{"CAT", "CAT", 1, 1, 1, 0}, {"COG", "COG", 1, 1, 0, 1}, {"DOG", "DOG", 3, 3, -1, 0}};
    console_set_rows(CONSOLE_ROWS);
    const int x0 = (CONSOLE_COLS - 7) / 2 + 1;
    // Down from the top row's middle: past the hole to the bottom row.
    script.ext(SCAN_RIGHT);
    script.ext(SCAN_DOWN);
    int top = 1;
    EXPECT_FALSE(run([&] { play_puzzle(p, top); }));
    EXPECT_EQ(LIGHTGRAY, screen_cell(x0 + 3, 5).bg);
    EXPECT_EQ(' ', screen_cell(x0 + 3, 4).ch);
    // A line down the middle column crosses the hole.
    script.ext(SCAN_RIGHT);
    script.key(13);
    script.ext(SCAN_DOWN);
    script.key(13);
    EXPECT_FALSE(run([&] { play_puzzle(p, top); }));
    EXPECT_EQ("NOT A WORD OF THE LIST", trimmed(screen_text(2)));
    script.mouse = true;
    script.click(x0 + 3, 4); // the hole: no mark
    script.click(x0 + 6, 5);
    EXPECT_FALSE(run([&] { play_puzzle(p, top); }));
    EXPECT_EQ(BLUE, screen_cell(x0 + 3, 3).bg);
    EXPECT_EQ("", trimmed(screen_text(2))); // no line tried from the hole
    EXPECT_EQ("0 OF 3 FOUND   TIME 00:00", trimmed(screen_text(24)));
}

// ---------------------------------------------------------------- shaped puzzles

// A heart with a hidden message, as the command line makes it, in the
// menus: loaded from its document, shown, played, saved, made again.
class ShapedTest : public ViewTest
{
  protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        enter_scratch_dir("shaped");
        heart = shaped_heart();
        json = shaped_document(heart);
        write("heart.json", json);
    }

    static void write(const char *name, const std::string &text)
    {
        std::ofstream(name, std::ios::binary) << text;
    }
    static std::string read(const char *name)
    {
        std::ifstream in(name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The document named loaded by the disk menu's item 2.
    void load(const char *name)
    {
        script.keys(std::string(name) + "\r");
        ASSERT_TRUE(run(load_puzzle));
        ASSERT_EQ(1, prev);
    }
    // The main menu's choice c carried out.
    bool choose(const char *keys)
    {
        char chr[3] = {keys[0], 0, 0}, strobe[3] = {};
        script.keys(keys + 1);
        return run([&] { selection(chr, strobe); });
    }

    static std::vector<std::string> shown(const Puzzle &p)
    {
        std::vector<std::string> out;
        for (const PuzzleWord &word : p.words)
            out.push_back(word.shown);
        std::sort(out.begin(), out.end());
        return out;
    }

    Puzzle heart;
    std::string json;
};

// Load, VIEW with its solution, a word found in play, save, load again:
// the document is the same, byte for byte.
TEST_F(ShapedTest, AHeartIsShownAndPlayedInItsShapeAndSavedAsItWas)
{
    load("heart");
    ASSERT_TRUE(heart.cols <= 25 && heart.rows <= 21) << "the whole heart on the screen";
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("Farm animals", trimmed(screen_text(1)));
    EXPECT_EQ("THE LEFTOVER LETTERS SPELL A SECRET MESSAGE", trimmed(screen_text(2)));
    for (int y = 1; y <= heart.rows; ++y)
        for (int x = 1; x <= heart.cols; ++x) {
            const unsigned char want = heart.in_mask(x, y) ? heart.letter(x, y) : ' ';
            EXPECT_EQ(want, screen_cell(column(x), 2 + y).ch) << x << ", " << y;
        }

    // The solution: the words in their colours, the message's letters
    // tinted and the message under the title, nothing outside the shape.
    script.keys("s");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("SOLUTION: Farm animals", trimmed(screen_text(1)));
    EXPECT_EQ("SECRET MESSAGE: HAPPY FARMING", trimmed(screen_text(2)));
    std::string tinted;
    for (int y = 1; y <= heart.rows; ++y)
        for (int x = 1; x <= heart.cols; ++x) {
            const ConsoleCell c = screen_cell(column(x), 2 + y);
            if (!heart.in_mask(x, y))
                EXPECT_EQ(' ', c.ch) << x << ", " << y;
            else if (heart.is_filler(x, y))
                tinted += c.fg == LIGHTCYAN && c.bg == BLUE ? static_cast<char>(c.ch) : '?';
            else
                EXPECT_NE(BLUE, c.bg) << "a word's letter at " << x << ", " << y;
        }
    EXPECT_EQ("HAPPYFARMING", tinted);

    // Play: the first word found by two clicks on its ends.
    script.mouse = true;
    script.keys("p");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    int first = 1;
    while (!heart.in_mask(first, 1))
        ++first;
    const int x0 = static_cast<int>(screen_row(3).find_first_not_of(' ')) + 1 - 3 * (first - 1);
    const PuzzleWord &word = heart.words[0];
    const int last_x = word.x + (word.length() - 1) * word.dx,
              last_y = word.y + (word.length() - 1) * word.dy;
    script.keys("p");
    script.click(x0 + 3 * (word.x - 1), 2 + word.y);
    script.click(x0 + 3 * (last_x - 1), 2 + last_y);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("1 OF 18 FOUND   TIME 00:00", trimmed(screen_text(24)));

    script.keys("again\r ");
    ASSERT_TRUE(run(save_puzzle));
    EXPECT_EQ(json, read("again.json"));
    state_reset();
    load("again");
    EXPECT_EQ(json, shaped_document(puzzle_from_state()));
    EXPECT_EQ(1, saved);
}

// REGENERATE: the same words in the same shape and size, with the same
// message; when they cannot be, the puzzle stays and the screen says why.
TEST_F(ShapedTest, RegenerateKeepsTheShapeAndTheMessage)
{
    load("heart");
    ASSERT_TRUE(choose("2"));
    const Puzzle made = puzzle_from_state();
    EXPECT_EQ(heart.cols, made.cols);
    EXPECT_EQ(heart.rows, made.rows);
    ASSERT_FALSE(made.mask.empty());
    // The shape, or the ring round it a message's spare cells came from.
    for (int y = 1; y <= made.rows; ++y)
        for (int x = 1; x <= made.cols; ++x)
            EXPECT_TRUE(!made.in_mask(x, y) || heart.in_mask(x, y) || heart.in_mask(x + 1, y) ||
                        heart.in_mask(x - 1, y) || heart.in_mask(x, y + 1) ||
                        heart.in_mask(x, y - 1))
                << "a cell beyond the shape: " << x << ", " << y;
    EXPECT_EQ("HAPPY FARMING", made.message);
    EXPECT_EQ("HAPPYFARMING", placed_leftover(made));
    EXPECT_EQ(shown(heart), shown(made));
    for (const PuzzleWord &w : made.words)
        EXPECT_TRUE(w.in_grid()) << w.shown;
    EXPECT_NE(json, shaped_document(made)) << "a new placement";
    EXPECT_EQ(0, saved);

    // A message that reads as a listed word wherever it goes.
    Puzzle cat;
    cat.title = "CAT";
    cat.resize(3, 2);
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 2; ++y)
            cat.letters[cat.at(x, y)] = static_cast<unsigned char>("CAT"[x - 1]);
    cat.words = {{"CAT", "CAT", 1, 1, 1, 0}};
    cat.filler = {false, false, false, true, true, true};
    cat.message = "CAT";
    const std::string cat_json = shaped_document(cat);
    write("cat.json", cat_json);
    saved = 1;
    load("cat");
    saved = 1;
    EXPECT_FALSE(choose("2"));
    EXPECT_EQ("THE PUZZLE CANNOT BE MADE AGAIN IN ITS SHAPE:", screen_text(8));
    EXPECT_NE(std::string::npos, screen_text(10).find("SPELL A LISTED WORD AGAIN"))
        << screen_text(10);
    EXPECT_EQ("THE PUZZLE IN MEMORY IS KEPT AS IT WAS.", trimmed(screen_text(13)));
    EXPECT_TRUE(choose("2 "));
    EXPECT_EQ(cat_json, shaped_document(puzzle_from_state()));
    EXPECT_EQ(1, saved);
}

// EDIT WORD LIST: the new list in the shape, drawn larger where it needs
// room; a list no shape the menus hold can take offers the old puzzle
// back or an ordinary one.
TEST_F(ShapedTest, AnEditedListIsMadeAgainInTheShape)
{
    load("heart");
    ASSERT_TRUE(choose("3"
                       "21"      // EDIT WORD LIST, yes
                       "2COLT\r" // a word added
                       "0"));    // done
    Puzzle made = puzzle_from_state();
    EXPECT_EQ(19u, made.words.size());
    EXPECT_FALSE(made.mask.empty());
    EXPECT_EQ("HAPPYFARMING", placed_leftover(made));
    EXPECT_GE(made.cols, heart.cols);
    EXPECT_EQ(1, masked);

    // Each run from the puzzle saved: a run that stops at the question
    // leaves the list edited.
    const std::string before = shaped_document(made);
    write("edited.json", before);
    const std::string long_word(30, 'W');
    const std::string add = "321"
                            "2" +
                            long_word + "\r0";
    saved = 1;
    load("edited");
    EXPECT_FALSE(choose(add.c_str()));
    EXPECT_EQ("THE CHANGED LIST DOES NOT FIT IN THE PUZZLE'S SHAPE:", screen_text(8));
    EXPECT_NE(std::string::npos, screen_text(10).find("LARGER THAN THE MENUS")) << screen_text(10);
    EXPECT_NE(std::string::npos,
              screen_dump().find("<1> BACK TO THE PUZZLE AS IT WAS (THE CHANGES UNDONE)"));
    EXPECT_NE(std::string::npos,
              screen_dump().find("<2> AN ORDINARY PUZZLE OF THE CHANGED LIST (NO SHAPE, NO "
                                 "MESSAGE)"));
    saved = 1;
    load("edited");
    ASSERT_TRUE(choose((add + "1").c_str()));
    EXPECT_EQ(before, shaped_document(puzzle_from_state())) << "the puzzle as it was";
    EXPECT_EQ(1, saved);

    ASSERT_TRUE(choose((add + "2").c_str()));
    EXPECT_EQ(0, masked);
    EXPECT_STREQ("", hidden_msg);
    EXPECT_EQ(1, prev);
    EXPECT_EQ(20, i);
    EXPECT_EQ(0, saved);
}

} // namespace
