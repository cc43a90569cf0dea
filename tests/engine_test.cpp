// The puzzle engine: sizing, placement, the limit stops, trimming, filling
// and the outlined solution.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/puzzle.h"
#include "platform/random.h"
#include "tests/support.h"

using namespace state;

namespace
{

// Runs the puzzle engine on its global state and examines what it leaves there: letters in plot,
// word marks in ends and sides, the text lines of puzzle and solution, and the screen. Larger
// tests load a word list and call remake through run, which gives false while a message still
// waits for a key. Smaller ones lay out a grid by hand with empty_grid and put, then call a single
// stage such as find_place or assemble_solution. Because state is global, table-driven tests call
// fresh before each case and set seeds, modes and flags only after it.
class EngineTest : public GridgenTest
{
  protected:
    // Starts a case of a table afresh: state, screen, seed and script.
    void fresh()
    {
        // A new backend drops unread keys and resets counters such as bells, which the tables
        // expect to start from zero in each case.
        script = ScriptBackend();
        SetUp();
    }

    // Words as typed, as word entry leaves them for remake.
    void set_words(const std::vector<std::string> &words) { puzzle_list_to_state(words); }

    // A grid of the given size with nothing in it, as remake leaves it
    // before the first word.
    void empty_grid(int cols, int rows)
    {
        // All three arrays are cleared, since marks left without their letters would still be
        // drawn as strokes in the solution.
        erase_plot();
        erase_ends();
        erase_sides();
        hr = static_cast<i16>(cols);
        vt = static_cast<i16>(rows);
    }

    // Writes word text from column x, row y in direction code c.
    void put(const char *text, int x, int y, int c)
    {
        // Each pair is the column step and the row step: code 0 runs right, 1 down, 2 down-right
        // and 3 down-left.
        static const int step[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
        // Slot 200 serves as scratch, so the low entries that a test fills itself are not
        // overwritten.
        std::strcpy(w[200], text);
        j = 200;
        l = static_cast<i16>(std::strlen(text));
        dir = static_cast<i16>(c);
        // The addresses are those of this helper's own parameters, so nothing place_word does to
        // them reaches the caller.
        place_word(&x, &y, step[c][0], step[c][1]);
    }

    // Rows 1..vt of the grid, '.' for an empty cell.
    std::vector<std::string> grid() const
    {
        // plot is indexed by column first, so rows form the outer loop here. HELLO lying across
        // gives one string; lying down it gives five of one letter each.
        std::vector<std::string> rows;
        for (int y = 1; y <= vt; ++y) {
            std::string row;
            for (int x = 1; x <= hr; ++x)
                row += plot[x][y] ? static_cast<char>(plot[x][y]) : '.';
            rows.push_back(row);
        }
        return rows;
    }

    // The directions (codes 0..3) in which text lies in the grid whole, with
    // its first, inner and last marks.
    std::vector<int> directions_of(const std::string &text) const
    {
        // Tries each cell as a start in each direction. CAT across from column 1, row 2 needs 0x01
        // in ends under C, 0x01 in sides under A and 0x10 in ends under T. A code is listed once
        // per place found, so equal words give several entries.
        static const int step[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
        std::vector<int> found;
        const int n = static_cast<int>(text.size());
        for (int c = 0; c < 4; ++c)
            for (int x0 = 1; x0 <= hr; ++x0)
                for (int y0 = 1; y0 <= vt; ++y0) {
                    bool ok = true;
                    for (int k = 0; k < n && ok; ++k) {
                        int x = x0 + k * step[c][0], y = y0 + k * step[c][1];
                        // The bounds come first in the condition, so plot is not read outside the
                        // grid. The cast lets letters above 0x7F compare equal where char is
                        // signed.
                        if (x < 1 || x > hr || y < 1 || y > vt ||
                            plot[x][y] != static_cast<unsigned char>(text[k]))
                            ok = false;
                        else if (k == 0 && !(ends[x][y] & (0x01 << c)))
                            ok = false;
                        else if (k == n - 1 && !(ends[x][y] & (0x10 << c)))
                            ok = false;
                        else if (k > 0 && k < n - 1 && !(sides[x][y] & (0x01 << c)))
                            ok = false;
                    }
                    if (ok)
                        found.push_back(c);
                }
        return found;
    }

    // Word k of w as its letters lie in the grid: adult words were reversed
    // once more after they were written.
    std::string grid_form(int k) const
    {
        // A word that reads the same both ways needs no such turning, which is why some tests pass
        // their text to directions_of directly.
        std::string s = w[k];
        if (difficulty)
            std::reverse(s.begin(), s.end());
        return s;
    }

    // Copying into a string makes the comparisons look at the characters and not at the pointers.
    static std::string line(char *m, int k) { return mat_line(m, k); }

    // Letters of the grid that lie outside every word.
    int letters_in_grid() const
    {
        // Counts each filled cell once, even when two words share it. The sum of the word lengths
        // minus this count is therefore the number of letters saved by crossings.
        int n = 0;
        for (int x = 1; x <= hr; ++x)
            for (int y = 1; y <= vt; ++y)
                n += plot[x][y] != 0;
        return n;
    }
};

// Pseudo-random capital words of 4 to 8 letters, the same every run.
std::vector<std::string> sample_words(int n, unsigned seed)
{
    std::vector<std::string> words;
    std::set<std::string> seen;
    while (static_cast<int>(words.size()) < n) {
        // Unsigned arithmetic wraps, so the sequence depends on the seed argument alone and not on
        // the engine's random numbers.
        seed = seed * 1103515245u + 12345u;
        int len = 4 + static_cast<int>((seed >> 16) % 5);
        std::string s;
        for (int k = 0; k < len; ++k) {
            seed = seed * 1103515245u + 12345u;
            s += static_cast<char>('A' + (seed >> 16) % 26);
        }
        // A repeated word is thrown away and another one drawn, so the list has exactly n
        // different words.
        if (seen.insert(s).second)
            words.push_back(s);
    }
    return words;
}

// Where the print head leaves each character of a line: position 1 is the
// first byte, a backspace steps back.
std::vector<std::string> overstrike(const std::string &text)
{
    // Position 0 exists for a backspace past the first byte, and 600 leaves room for lines of at
    // most 399 bytes. For example, the bytes A, backspace, underscore leave both glyphs at
    // position 1.
    std::vector<std::string> at(600);
    int pos = 1;
    for (char c : text) {
        if (c == '\b')
            --pos;
        else
            at[pos++] += c;
    }
    return at;
}

// ---------------------------------------------------------------- sizing

TEST(EngineSizing, RootAndLineSizesTruncateLikeTheExtendedProduct)
{
    struct Case {
        int n, size;
    };
    // The double nearest 1.2 lies slightly below it. For 25 letters the root is 5 and the product
    // just under 6, which truncates to 5; for 101 it is about 12.06 and gives 12. Rounding the
    // product to double first would give 6 for 25.
    const Case root[] = {{1, 1},    {4, 2},    {16, 4},   {25, 5},   {36, 7},   {64, 9},
                         {99, 11},  {100, 11}, {101, 12}, {144, 14}, {225, 17}, {400, 23},
                         {624, 29}, {625, 29}, {626, 30}, {900, 35}, {2500, 59}};
    for (const Case &c : root)
        EXPECT_EQ(c.size, remake_root_size(c.n)) << "letters " << c.n;
    // The same effect at whole products: 5 gives 5, not 6, and 85 gives 101, not 102, while 84 is
    // 100.8 and gives 100 either way.
    const Case line[] = {{1, 1},   {4, 4},   {5, 5},    {10, 11},  {40, 47},  {41, 49},
                         {82, 98}, {83, 99}, {84, 100}, {85, 101}, {100, 119}};
    for (const Case &c : line)
        EXPECT_EQ(c.size, remake_line_size(c.n)) << "q " << c.n;
}

TEST(EngineSizing, AgreesWithTheExtendedProductWhereTheMachineHasIt)
{
    // 64 mantissa bits identify the x87 extended format; elsewhere the product would be rounded
    // differently and prove nothing.
    if (std::numeric_limits<long double>::digits != 64)
        GTEST_SKIP() << "no 80-bit long double here";
    const long double factor = 1.2; // the double nearest 1.2, widened
    for (int n = 1; n <= 201 * 65; ++n) {
        // The root is rounded to double before it is widened; taking it in extended precision
        // could change the truncated result.
        long double root = std::sqrt(static_cast<double>(n));
        ASSERT_EQ(static_cast<int>(root * factor), remake_root_size(n)) << "letters " << n;
        ASSERT_EQ(static_cast<int>(n * factor), remake_line_size(n)) << "q " << n;
    }
}

// ---------------------------------------------------------------- stops

struct Stop {
    // The test with the 101-line message adds a three-letter word to these, so its total is one
    // higher than this field.
    int words, length; // words of this many letters
    int difficulty;
    int prev, saved; // before the call
    int prev_after, saved_after;
    int hr, vt;
};

TEST_F(EngineTest, TooManyLettersStopAt101Lines)
{
    const Stop cases[] = {
        // 85 x 25 letters: q = 85 gives 101 rows, not 102.
        {85, 25, 1, 0, 1, 0, 1, 25, 101},
        {85, 25, 0, 0, 0, 0, 0, 25, 101},
        // q = 84: 100 rows, the least that stops.
        {84, 25, 1, 0, 1, 0, 1, 25, 100},
        // A puzzle in memory is given up whole.
        {84, 25, 1, 1, 0, 0, 1, 25, 100},
    };
    for (const Stop &c : cases) {
        fresh();
        difficulty = static_cast<i16>(c.difficulty);
        prev = static_cast<i16>(c.prev);
        saved = static_cast<i16>(c.saved);
        // Planted in the puzzle text so that a stopped call that wrote new lines would be noticed.
        std::strcpy(pln[1], "OLD LINE");
        // A short first word, which sorting by size moves last.
        std::vector<std::string> words(c.words, std::string(c.length, 'Q'));
        // CAT still being entry 1 afterwards shows that the list is not left in size order.
        words.insert(words.begin(), "CAT");
        set_words(words);
        // The state as the message waits for its key: no puzzle, the list
        // as typed.
        ASSERT_FALSE(run([] { remake(); }));
        EXPECT_EQ(1, script.bells);
        EXPECT_EQ(c.words + 1, i);
        EXPECT_EQ(c.hr, hr);
        EXPECT_EQ(c.vt, vt);
        // With prev at 0, saved comes back as it went in. With prev at 1, prev drops to 0 and
        // saved becomes 1.
        EXPECT_EQ(c.prev_after, prev);
        EXPECT_EQ(c.saved_after, saved);
        EXPECT_EQ(1, list_kept);
        EXPECT_STREQ("CAT", w[1]);
        EXPECT_STREQ("CAT", wd[1]);
        EXPECT_EQ(std::string(c.length, 'Q'), w[c.words + 1]);
        EXPECT_STREQ("OLD LINE", pln[1]);
        // The word count stays; the message has rows of its own.
        EXPECT_EQ("*** " + std::to_string(c.words + 1) + " *** WORDS.", screen_text(12));
        EXPECT_EQ(std::string(9, ' ') + "THE PROGRAM MAXIMUM OF 101 PUZZLE LINES HAS BEEN REACHED.",
                  screen_text(14));
        EXPECT_EQ(std::string(14, ' ') + "THE PUZZLE WILL NOT BE CREATED.  PRESS ANY KEY.",
                  screen_text(15));
        // The nine leading blanks put the first letter in column 10, and the fourteen of the next
        // row put its first in column 15.
        EXPECT_EQ(WHITE, screen_cell(10, 14).fg);
        EXPECT_EQ(WHITE, screen_cell(15, 15).fg);
        EXPECT_EQ("", screen_text(20)); // no longer figuring
        // With one key queued the call returns, so the message asks for no more than one.
        script.key('x');
        EXPECT_TRUE(run([] { remake(); }));
    }
}

TEST_F(EngineTest, FourWordsLongerThan25StopAt100Lines)
{
    // A word of 26 or more letters fits 25 columns only when upright. The first three go down; the
    // fourth must take a direction not yet used, and each of those needs more than 25 columns. So
    // only the height grows, to the limit: from 30 rows that counts 100 - 30 - 1 = 69 growths,
    // from 26 rows 73.
    const Stop cases[] = {
        {4, 30, 1, 0, 1, 0, 1, 25, 100},
        {4, 30, 0, 0, 0, 0, 0, 25, 100},
        {4, 26, 1, 1, 0, 0, 1, 25, 100},
    };
    for (const Stop &c : cases) {
        fresh();
        difficulty = static_cast<i16>(c.difficulty);
        prev = static_cast<i16>(c.prev);
        saved = static_cast<i16>(c.saved);
        std::strcpy(pln[1], "OLD LINE");
        std::vector<std::string> words;
        // A different letter for each word keeps directions_of from mistaking one word for
        // another.
        for (int k = 0; k < c.words; ++k)
            words.push_back(std::string(c.length, static_cast<char>('A' + k)));
        set_words(words);
        // At the key wait already: no puzzle with a 100-row grid.
        ASSERT_FALSE(run([] { remake(); }));
        EXPECT_EQ(1, script.bells);
        EXPECT_EQ(c.words, i);
        EXPECT_EQ(c.hr, hr);
        EXPECT_EQ(c.vt, vt);
        // From c.length rows, one row per growth, the last one not counted.
        EXPECT_EQ(100 - c.length - 1, expand);
        EXPECT_EQ(c.prev_after, prev);
        EXPECT_EQ(c.saved_after, saved);
        EXPECT_EQ(1, list_kept);
        for (int k = 1; k <= c.words; ++k) // as typed, none turned round
            EXPECT_EQ(words[k - 1], w[k]);
        EXPECT_STREQ("OLD LINE", pln[1]);
        // The three words placed so far stay, upright.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(std::vector<int>{1}, directions_of(grid_form(k))) << w[k];
        const std::string expected =
            std::string(9, ' ') + "THE PROGRAM MAXIMUM OF 100 PUZZLE LINES HAS BEEN REACHED.\n" +
            std::string(14, ' ') + "THE PUZZLE WILL NOT BE CREATED. PRESS ANY KEY.";
        // Eleven line ends put the message on rows 12 and 13, and 24 in all cover the 25-row
        // screen, so stray text anywhere fails. This message has one space before PRESS, the
        // 101-line one has two.
        EXPECT_EQ(std::string(11, '\n') + expected + std::string(12, '\n'), screen_dump());
        EXPECT_EQ(WHITE, screen_cell(10, 12).fg);
    }
}

// ---------------------------------------------------------------- placement

TEST_F(EngineTest, OneChildWordFillsARowOrColumnOfItsSquare)
{
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        fresh();
        // The seed has to follow fresh, which sets one of its own.
        rnd_seed(seed);
        difficulty = 0;
        set_words({"HELLO"});
        ASSERT_TRUE(run([] { remake(); }));
        EXPECT_EQ(1, i);
        EXPECT_EQ(0, expand);
        // The seed decides between row and column, so both are accepted. Trimming has removed the
        // empty lines, which leaves 5 x 1 or 1 x 5.
        if (hr == 5) {
            EXPECT_EQ(1, vt);
            EXPECT_EQ(std::vector<std::string>{"HELLO"}, grid());
        } else {
            EXPECT_EQ(1, hr);
            EXPECT_EQ(5, vt);
            EXPECT_EQ((std::vector<std::string>{"H", "E", "L", "L", "O"}), grid());
        }
        // A finished puzzle is in memory and not yet saved.
        EXPECT_EQ(1, prev);
        EXPECT_EQ(0, saved);
    }
}

TEST_F(EngineTest, EveryWordSurvivesWholeAndChildWordsShareNoCell)
{
    struct Case {
        int difficulty, words;
    };
    // Both modes run with short, medium and 200-word lists, each with three seeds.
    const Case cases[] = {{0, 20}, {1, 20}, {0, 60}, {1, 60}, {1, 200}, {0, 200}};
    for (const Case &c : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            fresh();
            rnd_seed(seed);
            difficulty = static_cast<i16>(c.difficulty);
            std::vector<std::string> words = sample_words(c.words, static_cast<unsigned>(seed));
            // Letters that agree, to tempt a shared cell.
            words[0] = "AAAAAA";
            words[1] = "AAAAA";
            set_words(words);
            ASSERT_TRUE(run([] { remake(); }));
            ASSERT_EQ(c.words, i);
            int letters = 0;
            for (int k = 1; k <= i; ++k) {
                letters += static_cast<int>(std::strlen(w[k]));
                EXPECT_FALSE(directions_of(grid_form(k)).empty())
                    << "word " << w[k] << " mode " << c.difficulty << " seed " << seed;
            }
            // Equal totals mean that no cell serves two words; in adult mode a smaller count means
            // at least one crossing took place.
            if (c.difficulty == 0)
                EXPECT_EQ(letters, letters_in_grid()) << "seed " << seed;
            else
                EXPECT_LT(letters_in_grid(), letters) << "adult words cross";
            for (int k = 1; k <= vt; ++k) {
                // 399 characters and the terminating zero fill a line of 400 bytes.
                EXPECT_LE(std::strlen(mat_line(sln, k)), 399u);
                EXPECT_LE(std::strlen(mat_line(uln, k)), 399u);
            }
        }
    }
}

TEST_F(EngineTest, FitTestRules)
{
    struct Case {
        const char *name;
        int difficulty, word, fit_tests; // j, cn before the test
        int x, y, a1, a2;
        int no;
    };
    // The grid holds CAT across row 2 of a 5 x 5 grid; the word tested is
    // BAD, 4 x hr x vt is 100.
    const Case cases[] = {
        {"adult crossing", 1, 2, 0, 2, 1, 0, 1, 0},
        {"adult no crossing", 1, 2, 0, 5, 1, 0, 1, 1},
        {"adult first word", 1, 1, 0, 5, 1, 0, 1, 0},
        {"adult tests reached 4 x hr x vt", 1, 2, 99, 5, 1, 0, 1, 0},
        {"adult one short of it", 1, 2, 98, 5, 1, 0, 1, 1},
        {"adult other letter", 1, 2, 0, 1, 1, 0, 1, 1},
        {"child same letter", 0, 2, 0, 2, 1, 0, 1, 1},
        {"child free cells", 0, 2, 0, 5, 1, 0, 1, 0},
        {"off the bottom", 1, 2, 500, 5, 4, 0, 1, 1},
        {"off the left", 1, 2, 500, 2, 3, -1, 1, 1},
    };
    // BAD going down from column 2, row 1 puts its A on the A of CAT, which adult mode accepts and
    // child mode refuses. From column 5 it touches nothing, so a later adult word is refused until
    // the count reaches 100: 99 before the call becomes 100 and passes, 98 becomes 99 and does
    // not. Leaving the grid is refused even at 500.
    for (const Case &c : cases) {
        fresh();
        empty_grid(5, 5);
        // CAT has to be written before j and l are set below, because put changes both.
        put("CAT", 1, 2, 0);
        difficulty = static_cast<i16>(c.difficulty);
        std::strcpy(w[c.word], "BAD");
        j = static_cast<i16>(c.word);
        l = 3;
        cn = static_cast<i16>(c.fit_tests);
        int x = c.x, y = c.y, x1 = 0, y1 = 0;
        find_place(&x, &y, &x1, &y1, c.a1, c.a2);
        EXPECT_EQ(c.no, no) << c.name;
        // The start that was tried is handed back, and the test counted, whether or not the word
        // fits.
        EXPECT_EQ(c.x, x1) << c.name;
        EXPECT_EQ(c.y, y1) << c.name;
        EXPECT_EQ(c.fit_tests + 1, cn) << c.name;
    }
}

TEST_F(EngineTest, PlaceWordSetsTheMarksOfEachDirection)
{
    empty_grid(6, 6);
    put("ABC", 1, 1, 0);
    put("DEF", 6, 1, 1);
    put("GHI", 1, 2, 2);
    put("JKL", 5, 3, 3);
    put("M", 3, 6, 0);
    EXPECT_EQ(
        (std::vector<std::string>{"ABC..D", "G....E", ".H..JF", "..IK..", "..L...", "..M..."}),
        grid());
    struct Mark {
        int x, y, ends, sides;
    };
    // In ends the low four bits mark a first letter and the high four a last one, one bit per
    // direction; the single letter M has both, 0x11. In sides the low bits mark inner letters. The
    // high bits go with a last letter: in its own cell for down, in the cell to its left for
    // down-right (column 2, row 4), and to its right for down-left (column 4, row 5).
    const Mark marks[] = {
        {1, 1, 0x01, 0},    {2, 1, 0, 0x01}, {3, 1, 0x10, 0}, {6, 1, 0x02, 0}, {6, 2, 0, 0x02},
        {6, 3, 0x20, 0x20}, {1, 2, 0x04, 0}, {2, 3, 0, 0x04}, {2, 4, 0, 0x40}, {3, 4, 0x40, 0},
        {5, 3, 0x08, 0},    {4, 4, 0, 0x08}, {4, 5, 0, 0x80}, {3, 5, 0x80, 0}, {3, 6, 0x11, 0},
    };
    for (const Mark &m : marks) {
        EXPECT_EQ(m.ends, ends[m.x][m.y]) << m.x << "," << m.y;
        EXPECT_EQ(m.sides, sides[m.x][m.y]) << m.x << "," << m.y;
    }
}

TEST_F(EngineTest, WordsFourToSixTakeAnUnusedDirection)
{
    for (int mode = 0; mode <= 1; ++mode)
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            fresh();
            rnd_seed(seed);
            difficulty = static_cast<i16>(mode);
            set_words(sample_words(12, static_cast<unsigned>(seed + 100)));
            ASSERT_TRUE(run([] { remake(); }));
            std::set<int> used;
            for (int k = 1; k <= 6; ++k) {
                std::vector<int> found = directions_of(grid_form(k));
                // Exactly one place must match, or the direction read from it would be ambiguous.
                ASSERT_EQ(1u, found.size()) << w[k];
                int code = found[0];
                // Once every direction has been used, a word may repeat one, so the rule is tested
                // only while some are left.
                if (k >= 4 && static_cast<int>(used.size()) < dirs) {
                    EXPECT_EQ(0u, used.count(code)) << "word " << k << " seed " << seed;
                }
                used.insert(code);
            }
            // Even if the first three words share one direction, the next three add up to three
            // more, enough for all four.
            EXPECT_EQ(static_cast<std::size_t>(dirs), used.size()) << "seed " << seed;
        }
}

TEST_F(EngineTest, GrowthAlternatesWidthAndHeight)
{
    // Word 4 is forced down-left, which needs 8 x 8: width then height grow
    // once each.  Growing the width first would take 19 growths.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        fresh();
        rnd_seed(seed);
        difficulty = 1;
        // Words of one repeated letter can cross anywhere and read the same reversed, so grid_form
        // is not needed.
        set_words({"AAAAAAA", "AAAAAAA", "AAAAAAA", "AAAAAAA"});
        ASSERT_TRUE(run([] { remake(); }));
        EXPECT_EQ(2, expand) << "seed " << seed;
        EXPECT_FALSE(directions_of("AAAAAAA").empty());
        // The four words are equal, so this lists the directions of them all; code 3, down-left,
        // has to be among them.
        std::vector<int> found = directions_of("AAAAAAA");
        EXPECT_NE(found.end(), std::find(found.begin(), found.end(), 3)) << "seed " << seed;
    }
}

TEST_F(EngineTest, SortsKeepEqualEntriesInOrder)
{
    // The octal escape ends after three digits; a hexadecimal one would take in the B and the E as
    // further digits.
    set_words({"BE", "ZULU", "\201BER", "ANT", "ZOO", "ANT", "ALPHA", "ICE CREAM"});
    // Loading a list leaves i one past the last word. remake takes that one off itself, but the
    // sorts called directly need the true count.
    --i;
    sort_by_size();
    // Longest first, with ties in typed order: ZULU stays before the other four-letter word, and
    // ZOO between the two ANTs. The length is that without the space, so ICECREAM counts 8.
    const char *by_size[] = {"ICECREAM", "ALPHA", "ZULU", "\201BER", "ANT", "ZOO", "ANT", "BE"};
    for (int k = 1; k <= i; ++k)
        EXPECT_STREQ(by_size[k - 1], w[k]);
    sort_word_list();
    // Bytes compare as unsigned, so the word starting with 0x81 comes after Z and not before A.
    const char *alpha[] = {"ALPHA", "ANT", "ANT", "BE", "ICE CREAM", "ZOO", "ZULU", "\201BER"};
    for (int k = 1; k <= i; ++k)
        EXPECT_STREQ(alpha[k - 1], wd[k]);
}

TEST_F(EngineTest, RegenerateKeepsTheWordCount)
{
    set_words(sample_words(30, 9));
    ASSERT_TRUE(run([] { remake(); }));
    ASSERT_EQ(30, i);
    for (int round = 0; round < 2; ++round) {
        // Entries 1 to 30 are copied as strings, since remake works on the arrays themselves.
        std::vector<std::string> before(wd + 1, wd + 31);
        prev = 1;
        saved = 1;
        // remake expects i one above the number of words; without this step each round would lose
        // a word.
        ++i;
        ASSERT_TRUE(run([] { remake(); }));
        EXPECT_EQ(30, i);
        EXPECT_EQ(1, prev);
        EXPECT_EQ(0, saved);
        EXPECT_EQ(before, std::vector<std::string>(wd + 1, wd + 31));
        EXPECT_TRUE(std::is_sorted(
            wd + 1, wd + 31, [](const char *a, const char *b) { return std::strcmp(a, b) < 0; }));
        // The engine's own list stays longest first, while the displayed one is alphabetical.
        for (int k = 1; k < 30; ++k)
            EXPECT_GE(std::strlen(w[k]), std::strlen(w[k + 1]));
        for (int k = 1; k <= 30; ++k)
            EXPECT_FALSE(directions_of(grid_form(k)).empty()) << w[k];
    }
}

TEST_F(EngineTest, TheLastProgressScreens)
{
    // Without sorting, the assembly screen with the last row counter stays.
    sort_flag = 0;
    set_words({"PUZZLE", "GRID"});
    ASSERT_TRUE(run([] { remake(); }));
    EXPECT_EQ("*** ASSEMBLING SOLUTION & PUZZLE ***", screen_text(12));
    ASSERT_LT(vt, 9);
    // The counter begins at column 35, index 34. With a height of one digit, the rest of the row
    // must hold nothing more.
    EXPECT_EQ("PUZ " + std::to_string(vt), screen_text(14).substr(34));
    EXPECT_STREQ("PUZZLE", wd[1]);
    // Sorting wipes its own notice from the cleared screen.
    fresh();
    // Here sort_flag keeps the value that fresh gives it, and GRID moves ahead of PUZZLE.
    set_words({"PUZZLE", "GRID"});
    ASSERT_TRUE(run([] { remake(); }));
    EXPECT_EQ(std::string(24, '\n'), screen_dump());
    EXPECT_STREQ("GRID", wd[1]);
}

TEST_F(EngineTest, TheSameSeedGivesTheSamePuzzle)
{
    setenv("GRIDGEN_SEED", "4242", 1);
    std::vector<std::string> first;
    for (int round = 0; round < 2; ++round) {
        fresh();
        // Reads the seed from the environment; it has to come after fresh, which would otherwise
        // replace it.
        rnd_start();
        set_words(sample_words(50, 3));
        ASSERT_TRUE(run([] { remake(); }));
        // Gathers size, puzzle text, both sets of solution lines and the word order, so a
        // difference at any stage shows up.
        std::vector<std::string> made;
        made.push_back(std::to_string(hr) + "x" + std::to_string(vt));
        for (int k = 1; k <= vt; ++k)
            made.push_back(pln[k]);
        for (int k = 1; k <= vt + 1; ++k) {
            made.push_back(line(sln, k));
            made.push_back(line(uln, k));
        }
        for (int k = 1; k <= i; ++k)
            made.push_back(w[k]);
        if (round == 0)
            first = made;
        else
            EXPECT_EQ(first, made);
    }
    // Later tests in the same process would otherwise inherit the fixed seed.
    unsetenv("GRIDGEN_SEED");
}

// ---------------------------------------------------------------- trimming

TEST_F(EngineTest, TrimmingCutsEmptyEdges)
{
    struct Case {
        const char *name;
        int cols, rows;
        const char *word;
        int x, y, code;
        std::vector<std::string> expected;
    };
    // With an even size at most half of the leading lines are cut: AB in columns 5 and 6 of 6 has
    // four empty ones before it, three go, and one stays as the dot. Odd sizes and trailing edges
    // have no such remainder in these cases.
    const Case cases[] = {
        {"odd width: both leading columns go", 5, 5, "CAT", 3, 4, 0, {"CAT"}},
        {"even width 6: only 3 of 4 leading columns go", 6, 1, "AB", 5, 1, 1 - 1, {".AB"}},
        {"even height 6: only 3 of 4 leading rows go", 1, 6, "AB", 1, 5, 1, {".", "A", "B"}},
        {"odd height: every leading row goes", 2, 7, "XY", 2, 4, 1, {"X", "Y"}},
        {"trailing columns and rows, however many", 9, 9, "ON", 1, 1, 2, {"O.", ".N"}},
        {"a full grid stays", 3, 1, "SKY", 1, 1, 0, {"SKY"}},
        {"down-left word in the middle", 8, 8, "TOP", 5, 3, 3, {"..T", ".O.", "P.."}},
    };
    for (const Case &c : cases) {
        fresh();
        empty_grid(c.cols, c.rows);
        put(c.word, c.x, c.y, c.code);
        assemble_solution();
        EXPECT_EQ(c.expected, grid()) << c.name;
        // directions_of also demands the marks, so this fails if letters are shifted without their
        // ends and sides.
        EXPECT_TRUE(directions_of(c.word).size() == 1) << c.name;
        for (int x = 1; x <= hr; ++x) {
            EXPECT_EQ(0, ends[x][0]) << c.name;
            EXPECT_EQ(0, ends[x][vt + 1]) << c.name;
            // Only the inner-letter bits have to be clear below the last row; the high bits, which
            // accompany a last letter, are not examined.
            EXPECT_EQ(0, sides[x][vt + 1] & 0x0F) << c.name;
        }
    }
}

TEST_F(EngineTest, EvenWidthKeepsHalfWhenAllButTheLastColumnsAreEmpty)
{
    empty_grid(8, 1);
    // Seven empty columns precede the letter, but half of 8 is 4, so three remain.
    put("Q", 8, 1, 0);
    assemble_solution();
    EXPECT_EQ(std::vector<std::string>{"...Q"}, grid());
}

// ---------------------------------------------------------------- filling

TEST_F(EngineTest, FillerIsAToZAndWordsKeepTheirLetters)
{
    empty_grid(25, 40);
    put("\201BER", 3, 7, 0);
    put("\x84\x94", 20, 30, 1);
    assemble_puzzle();
    std::set<char> fillers;
    for (int y = 1; y <= vt; ++y) {
        // Each cell takes a letter and two spaces: 25 x 3 = 75 characters, with column 1 at index
        // 0 and column 25 at index 72.
        ASSERT_EQ(75u, std::strlen(pln[y]));
        for (int x = 1; x <= hr; ++x) {
            char c = pln[y][3 * x - 3];
            EXPECT_EQ("  ", std::string(pln[y] + 3 * x - 2, 2));
            if (plot[x][y]) {
                // plot holds unsigned bytes, so without the cast a letter such as 0x81 would
                // differ from a signed char.
                EXPECT_EQ(static_cast<char>(plot[x][y]), c);
            } else {
                EXPECT_TRUE(c >= 'A' && c <= 'Z') << "row " << y << " column " << x;
                fillers.insert(c);
            }
        }
    }
    // The words cover 6 of the 1000 cells. Among 994 random fillers a missing letter of the
    // alphabet is practically impossible, so this detects a range that is too narrow.
    EXPECT_EQ(26u, fillers.size());
    EXPECT_EQ("PUZ 40", screen_at(35, 14, 6));
}

// ---------------------------------------------------------------- solution

struct Lines {
    const char *name;
    int printer;
    std::vector<std::string> uln, sln; // lines 1..vt + 1
};

TEST_F(EngineTest, SolutionLinesByteForByte)
{
    const std::string none = "";
    // A uln line holds the strokes above its row, an sln line the row itself, and there is one of
    // each more than there are rows. The first cell of CAT reads: a space, three underscores, four
    // backspaces to position 1, the bracket there, C at position 2, two spaces. Printer 0 closes
    // an upright word with an underscore under its last letter, printer 1 leaves it open, and +
    // stands for an empty cell.
    const Lines cases[] = {
        {"one horizontal word, trimmed to its row",
         0,
         {" ___\b\b\b   ___\b\b\b   _\b   ", "          "},
         {" ___\b\b\b\b[C  ___\b\b\bA  T\b_]\b  ", " "}},
        {"vertical word, printer 0: closed",
         0,
         {" _\b   ", " \b| |\b\b   ", " \b| |\b\b   ", "    "},
         {" \b|S|\b  ", " \b|U|\b  ", " _\b\b|N|\b  ", " "}},
        {"vertical word, printer 1: open",
         1,
         {" _\b   ", " \b| |\b\b   ", " \b| |\b\b   ", "    "},
         {" \b|S|\b  ", " \b|U|\b  ", " \b|N|\b  ", " "}},
        {"one-letter horizontal word",
         0,
         {" ___\b\b\b_\b   ", "    "},
         {" ___\b\b\b\b[I\b_]\b  ", " "}},
        {"one-letter down-right word",
         0,
         {" \b\b\b\\  \\\b\b/\\\b   ", " \\/\b\b   "},
         {" \b\\\b\\I\\\b\\\b  ", " "}},
        {"horizontal and vertical crossing",
         0,
         {"    _\b      ", " ___\b\b\b   ___\b\b\b\b| |\b\b   _\b   ", "    \b| |\b\b      ",
          "          "},
         {" +  \b|B|\b  +  ", " ___\b\b\b\b[C  ___\b\b\b\b|A|\b  T\b_]\b  ", " +  _\b\b|D|\b  +  ",
          " "}},
        {"diagonals crossing",
         0,
         {" \b/\\\b      /\\\b\b   ", "    \b\b\b\\  \\\b/  /\b\b\b\b      ",
          " /  /\b\b\b\b      \b\b\b\\  \\\b   ", " \b\\/\b      \\/\b\b   "},
         {" \b\\A\\\b  +  \b/C/\b  ", " +  \b\\\b/X\\\b/\b  +  ", " \b/D/\b  +  \b\\B\\\b  ", " "}},
    };
    for (int n = 0; n < static_cast<int>(std::size(cases)); ++n) {
        const Lines &c = cases[n];
        fresh();
        printer = static_cast<i16>(c.printer);
        // The case numbers are positions in the table above, so a row inserted there shifts them;
        // the last row falls to default.
        switch (n) {
        case 0:
            empty_grid(5, 5);
            put("CAT", 2, 3, 0);
            break;
        case 1:
        // Shares its grid with the case before; only the printer differs.
        case 2:
            empty_grid(1, 3);
            put("SUN", 1, 1, 1);
            break;
        case 3:
            empty_grid(1, 1);
            put("I", 1, 1, 0);
            break;
        case 4:
            empty_grid(1, 1);
            put("I", 1, 1, 2);
            break;
        case 5:
            empty_grid(3, 3);
            // CAT and BAD share the A in the middle cell, which therefore gets both the across and
            // the upright strokes.
            put("CAT", 1, 2, 0);
            put("BAD", 2, 1, 1);
            break;
        default:
            empty_grid(3, 3);
            // Both diagonals pass through the X at column 2, row 2.
            put("AXB", 1, 1, 2);
            put("CXD", 3, 1, 3);
            break;
        }
        assemble_solution();
        // Stops here on a wrong height, since the loop below indexes the expected lines by it.
        ASSERT_EQ(c.uln.size(), static_cast<std::size_t>(vt + 1)) << c.name;
        for (int k = 1; k <= vt + 1; ++k) {
            EXPECT_EQ(c.uln[k - 1], line(uln, k)) << c.name << ": uln line " << k;
            EXPECT_EQ(c.sln[k - 1], line(sln, k)) << c.name << ": sln line " << k;
        }
        EXPECT_EQ("*** ASSEMBLING SOLUTION & PUZZLE ***", screen_text(12)) << c.name;
    }
}

TEST_F(EngineTest, CrowdedRowsStayInTheirLinesWithEveryLetter)
{
    // Every cell of a 25-wide grid carries every mark: far more strokes
    // than a 400-byte line holds.
    empty_grid(25, 3);
    for (int x = 1; x <= 25; ++x)
        for (int y = 0; y <= 4; ++y) {
            plot[x][y] = y >= 1 && y <= 3 ? static_cast<unsigned char>('A' + x - 1) : 0;
            ends[x][y] = 0xFF;
            sides[x][y] = 0xFF;
        }
    // The rows just outside the grid carry no marks after trimming either, so the crowding comes
    // from the three real rows alone.
    for (int x = 1; x <= 25; ++x) {
        ends[x][0] = sides[x][0] = 0;
        ends[x][4] = sides[x][4] = 0;
    }
    // Filling both tables with a visible character keeps old zero bytes from passing as the end of
    // a line that was never terminated.
    std::memset(sln, '#', MAT_LINES * MAT_WIDTH);
    std::memset(uln, '#', MAT_LINES * MAT_WIDTH);
    circle_words();
    for (int k = 1; k <= 4; ++k) {
        const std::string s = line(sln, k), u = line(uln, k);
        EXPECT_LE(s.size(), 399u);
        EXPECT_LE(u.size(), 399u);
        if (k > 3)
            continue;
        std::vector<std::string> at = overstrike(s);
        // A line opens with one space and each cell advances three positions, so the letter of
        // column x lands on 3x - 1: 2 for the first, 74 for the last. Strokes left out for lack of
        // room must take their backspaces with them, or the later letters would move.
        for (int x = 1; x <= 25; ++x)
            EXPECT_NE(std::string::npos, at[3 * x - 1].find(static_cast<char>('A' + x - 1)))
                << "row " << k << " letter " << x;
        // The first cell keeps its full outline.
        const std::string first = " \b/___\b\b\b_\b\b\\\b\\\b/\b[\b|A";
        EXPECT_EQ(first, s.substr(0, first.size()));
    }
}

} // namespace
