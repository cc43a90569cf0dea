// The puzzle on the screen: the grid as printed, scrolling, the solution's
// colours, the word list in pages, and the notice without a puzzle.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "tests/support.h"

using namespace state;

namespace
{

class ViewTest : public GridgenTest
{
  protected:
    // A puzzle of hr x vt cells: filler 'a' + (x + y) % 26 in capitals, and
    // the word HELLO across row vt from column 2, CAT down column hr from
    // row 1.
    void make_puzzle(int cols, int rows)
    {
        hr = static_cast<i16>(cols);
        vt = static_cast<i16>(rows);
        std::strcpy(nam, "ANIMALS");
        for (int y = 1; y <= vt; ++y)
            for (int x = 1; x <= hr; ++x)
                set_cell(x, y, static_cast<char>('A' + (x + y) % 26), false);
        for (int k = 0; k < 5; ++k)
            set_cell(2 + k, vt, "HELLO"[k], true);
        for (int k = 0; k < 3; ++k)
            set_cell(hr, 1 + k, "CAT"[k], true);
        i = 2;
        std::strcpy(wd[1], "CAT");
        std::strcpy(wd[2], "HELLO");
        max1 = 5;
        prev = 1;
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
    EXPECT_NE(std::string::npos, screen_text(25).find("<S> SOLUTION  <W> WORD LIST  <E> RETURN"));
    for (int x = 1; x <= 25; ++x) {
        EXPECT_EQ(WHITE, screen_cell(column(x), 23).fg) << "column " << x;
        EXPECT_EQ(BLUE, screen_cell(column(x), 23).bg) << "column " << x;
    }

    // S: HELLO's cells (row 40, columns 2 to 6) bright on red, the filler dim.
    script.ext(SCAN_END);
    script.keys("s");
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("SOLUTION: ANIMALS", screen_at(32, 1, 17));
    for (int x = 1; x <= 25; ++x) {
        bool word = x >= 2 && x <= 6;
        ConsoleCell c = screen_cell(column(x), 23);
        EXPECT_EQ(word ? YELLOW : DARKGRAY, c.fg) << "column " << x;
        EXPECT_EQ(word ? RED : BLUE, c.bg) << "column " << x;
        EXPECT_EQ(BLUE, screen_cell(column(x) + 1, 23).bg) << "the gap after column " << x;
    }
    EXPECT_EQ("H  E  L  L  O", screen_at(column(2), 23, 13));

    // Home with the solution on: CAT down the last column, rows 1 to 3.
    script.keys("s");
    script.ext(SCAN_HOME);
    EXPECT_FALSE(run([] { view_puzzle(); }));
    for (int r = 3; r <= 6; ++r)
        EXPECT_EQ(r <= 5 ? RED : BLUE, screen_cell(column(25), r).bg) << "row " << r;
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
    EXPECT_NE(std::string::npos, screen_text(25).find("B SPACE HOME END> SCROLL"));
    EXPECT_EQ(CONSOLE_MARK, screen_cell(column(2), 23).attr); // HELLO on row 40
    EXPECT_EQ(0, screen_cell(column(1), 23).attr);            // filler
    script.ext(SCAN_END);
    script.keys("b"); // a new view, without the solution
    EXPECT_FALSE(run([] { view_puzzle(); }));
    EXPECT_EQ("ROWS 1 TO 21 OF 40", screen_text(24).substr(31));
    EXPECT_EQ(0, screen_cell(column(25), 3).attr); // no solution: no marks
}

} // namespace
