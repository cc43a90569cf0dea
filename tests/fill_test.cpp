// The checked fill: no listed word a second time and no rude word through a
// filler cell, today's letters where the first fill is clean, foreign filler
// letters for the foreign character sets; and the obscenity lists it reads.
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/fill.h"
#include "engine/puzzle.h"
#include "engine/rude.h"
#include "platform/random.h"
#include "tests/placed_words.h"
#include "tests/support.h"
#include "tests/word_lists.h"

namespace
{

class FillTest : public GridgenTest
{
  protected:
    // Everything back to its start, for the next case of a table.
    void fresh()
    {
        script = ScriptBackend();
        SetUp();
    }

    // An empty grid of cols x rows and no listed word.
    void empty_grid(int cols, int rows)
    {
        const int set = p.settings.char_set;
        p = Puzzle();
        p.settings.char_set = set;
        p.resize(cols, rows);
    }

    // Lists a word and writes it from (x, y) by steps (dx, dy).
    void place(const char *text, int x, int y, int dx, int dy)
    {
        p.words.push_back(PuzzleWord{text, text, x, y, dx, dy});
        for (const char *c = text; *c; ++c, x += dx, y += dy) {
            p.letters[p.at(x, y)] = static_cast<unsigned char>(*c);
            p.filler[p.at(x, y)] = false;
        }
    }

    // The letters the first fill draws with seed, before any mend.
    Puzzle first_fill(std::uint64_t seed)
    {
        Puzzle g = p;
        rnd_seed(seed);
        const FillRates rates = fill_rates(g);
        for (int y = 1; y <= g.rows; ++y)
            fill_draw_row(g, rates, y);
        return g;
    }

    // The first fill with seed, then mended as assembly mends it.
    Puzzle mended(std::uint64_t seed)
    {
        Puzzle g = first_fill(seed);
        fill_mend(g, fill_rates(g));
        return g;
    }

    // The letters of a grid, rows joined by '/'.
    static std::string text(const Puzzle &g)
    {
        std::string s;
        for (int y = 1; y <= g.rows; ++y) {
            for (int x = 1; x <= g.cols; ++x)
                s += static_cast<char>(g.letter(x, y));
            s += '/';
        }
        return s;
    }

    // Every word cell of the puzzle holds its word's letter.
    void expect_word_cells_kept(const Puzzle &g)
    {
        for (int y = 1; y <= p.rows; ++y)
            for (int x = 1; x <= p.cols; ++x) {
                if (!p.is_filler(x, y)) {
                    EXPECT_EQ(p.letter(x, y), g.letter(x, y)) << "column " << x << " row " << y;
                }
            }
    }

    Puzzle p;

    // The first seed from 1 whose first fill puts letter c at (x, y).
    unsigned seed_drawing(unsigned char c, int x, int y)
    {
        for (unsigned seed = 1; seed < 20000; ++seed)
            if (first_fill(seed).letter(x, y) == c)
                return seed;
        ADD_FAILURE() << "no seed draws " << c;
        return 0;
    }
};

// ---------------------------------------------------------------- mending

TEST_F(FillTest, AListedWordSpelledAgainByTheFillIsRedrawn)
{
    // Two words; the second takes the three letters the first fill draws at
    // row 4, columns 2..4, so that the fill spells it a second time there.
    // English draws do not depend on the word letters, so the first fill
    // stays the same.
    empty_grid(6, 6);
    place("CAT", 1, 1, 1, 0);
    place("???", 6, 2, 0, 1);
    std::string again;
    {
        Puzzle g = first_fill(99);
        for (int x = 2; x <= 4; ++x)
            again += static_cast<char>(g.letter(x, 4));
    }
    p.words[1].shown = p.words[1].placed = again;
    for (int k = 0; k < 3; ++k)
        p.letters[p.at(6, 2 + k)] = static_cast<unsigned char>(again[k]);
    Puzzle before = first_fill(99);
    ASSERT_GE(fill_findings(before).filler_answers, 1) << text(before);

    Puzzle after = mended(99);
    FillFindings f = fill_findings(after);
    EXPECT_EQ(0, f.filler_answers) << text(after);
    EXPECT_EQ(0, f.filler_rude) << text(after);
    expect_word_cells_kept(after);
    std::string row4;
    for (int x = 2; x <= 4; ++x)
        row4 += static_cast<char>(after.letter(x, 4));
    EXPECT_NE(again, row4);
}

// A rude word read backwards along a diagonal: up and to the left from
// (4, 4), S of SUN, E of MESA, and the first fill's X at (2, 2).
TEST_F(FillTest, ARudeWordBackwardsAndDiagonallyIsRedrawn)
{
    empty_grid(6, 6);
    place("MESA", 2, 3, 1, 0);
    place("SUN", 4, 4, 0, 1);
    unsigned seed = seed_drawing('X', 2, 2);
    Puzzle before = first_fill(seed);
    ASSERT_GE(fill_findings(before).filler_rude, 1) << text(before);

    Puzzle after = mended(seed);
    FillFindings f = fill_findings(after);
    EXPECT_EQ(0, f.filler_rude) << text(after);
    EXPECT_EQ(0, f.filler_answers) << text(after);
    EXPECT_NE('X', after.letter(2, 2));
    expect_word_cells_kept(after);
}

TEST_F(FillTest, ARudeWordAllOfFillerIsRedrawnInEveryDirection)
{
    // A grid of filler only: for each of the 8 directions, a seed whose
    // first fill spells ASS along a run of it.
    const struct {
        int x, y, dx, dy;
    } runs[] = {{1, 1, 1, 1}, {3, 3, -1, -1}, {3, 1, -1, 1}, {1, 3, 1, -1},
                {1, 2, 1, 0}, {3, 2, -1, 0},  {2, 1, 0, 1},  {2, 3, 0, -1}};
    for (const auto &r : runs) {
        fresh();
        empty_grid(3, 3);
        auto spells_it = [&](const Puzzle &g) {
            std::string run;
            for (int k = 0; k < 3; ++k)
                run += static_cast<char>(g.letter(r.x + k * r.dx, r.y + k * r.dy));
            return run == "ASS";
        };
        unsigned seed = 0;
        for (unsigned s = 1; s < 1000000 && !seed; ++s)
            if (spells_it(first_fill(s)))
                seed = s;
        ASSERT_NE(0u, seed) << r.x << "," << r.y << " by " << r.dx << "," << r.dy;
        Puzzle after = mended(seed);
        EXPECT_EQ(0, fill_findings(after).filler_rude) << text(after);
        EXPECT_FALSE(spells_it(after)) << text(after);
    }
}

TEST_F(FillTest, ACleanFirstFillIsTodaysFillLetterForLetter)
{
    empty_grid(7, 5);
    place("HOUSE", 1, 1, 1, 0);
    place("TREE", 7, 2, 0, 1);
    int clean = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Today's fill: one draw of A..Z per empty cell, row by row.
        rnd_seed(seed);
        std::string today;
        for (int y = 1; y <= p.rows; ++y) {
            for (int x = 1; x <= p.cols; ++x)
                today += !p.is_filler(x, y) ? static_cast<char>(p.letter(x, y))
                                            : static_cast<char>('A' + rnd_range(26) - 1);
            today += '/';
        }
        Puzzle first = first_fill(seed);
        ASSERT_EQ(today, text(first)) << seed;
        FillFindings f = fill_findings(first);
        if (f.filler_answers || f.filler_rude)
            continue;
        ++clean;
        EXPECT_EQ(today, text(mended(seed))) << seed;
    }
    EXPECT_GE(clean, 20);
}

TEST_F(FillTest, RoundsAreBoundedWhereNoLetterWillDo)
{
    // Every letter between A and X spells a listed word: the fill gives up
    // after its rounds, and the grid is still whole and A-Z.
    empty_grid(3, 1);
    place("A", 1, 1, 1, 0);
    place("X", 3, 1, 1, 0);
    p.words.clear();
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string word = std::string("A") + c + "X";
        p.words.push_back(PuzzleWord{word, word});
    }
    Puzzle g = first_fill(5);
    EXPECT_EQ(FILL_ROUNDS, fill_mend(g, fill_rates(g)));
    EXPECT_EQ('A', g.letter(1, 1));
    EXPECT_EQ('X', g.letter(3, 1));
    EXPECT_TRUE(g.letter(2, 1) >= 'A' && g.letter(2, 1) <= 'Z');
}

// ---------------------------------------------------------------- the puzzle's own filler

TEST_F(FillTest, AssemblyDrawsThePuzzlesOwnFillerAndLeavesTheGeneratorAlone)
{
    empty_grid(7, 5);
    p.title = "GARDEN";
    place("HOUSE", 1, 1, 1, 0);
    place("TREE", 7, 2, 0, 1);
    const std::string own = text(mended(fill_seed(p)));
    for (std::uint64_t seed : {1u, 2u, 77u}) {
        rnd_seed(seed);
        const std::uint64_t next = rnd_next();
        puzzle_to_state(p);
        rnd_seed(seed);
        assemble_puzzle();
        EXPECT_EQ(next, rnd_next()) << "the fill took draws of the program's generator";
        EXPECT_EQ(own, text(puzzle_from_state())) << seed;
        Puzzle again = p;
        fill_puzzle(again);
        EXPECT_EQ(own, text(again)) << seed;
    }
}

TEST_F(FillTest, TheFillersSeedIsWhatThePuzzleIs)
{
    empty_grid(7, 5);
    p.title = "GARDEN";
    place("HOUSE", 1, 1, 1, 0);
    place("TREE", 7, 2, 0, 1);
    const Puzzle base = p;
    struct Case {
        const char *change;
        bool same;
        void (*edit)(Puzzle &);
    };
    const Case cases[] = {
        {"the words listed the other way round", true,
         [](Puzzle &g) { std::swap(g.words[0], g.words[1]); }},
        {"other settings and seed", true,
         [](Puzzle &g) {
             g.settings.printer = 3;
             g.settings.sort_flag = 0;
             g.seed = 99;
         }},
        {"filler letters drawn", true, [](Puzzle &g) { fill_puzzle(g); }},
        {"a mask of every cell", true, [](Puzzle &g) { g.mask.assign(g.letters.size(), true); }},
        {"another title", false, [](Puzzle &g) { g.title = "GARDENS"; }},
        {"another word as listed", false, [](Puzzle &g) { g.words[1].shown = "T-REE"; }},
        {"a word's letter in another cell", false,
         [](Puzzle &g) {
             g.filler[g.at(7, 5)] = false;
             g.letters[g.at(7, 5)] = 'S';
         }},
        {"a mark", false, [](Puzzle &g) { g.ends[g.at(1, 1)] = END_FIRST_H; }},
        {"a mask", false,
         [](Puzzle &g) {
             g.mask.assign(g.letters.size(), true);
             g.mask[g.at(1, 5)] = false;
         }},
        {"a message", false, [](Puzzle &g) { g.message = "HI"; }},
    };
    for (const Case &c : cases) {
        Puzzle g = base;
        c.edit(g);
        EXPECT_EQ(c.same, fill_seed(g) == fill_seed(base)) << c.change;
    }
}

TEST_F(FillTest, OnlyCellsOfTheMaskAreDrawnAndAMessageIsNeverMended)
{
    // Column 1 is outside the mask; the message cells spell ASS along row
    // 3, which the fill would redraw if they were its own.
    empty_grid(5, 3);
    place("CAT", 2, 1, 1, 0);
    p.mask.assign(p.letters.size(), true);
    for (int y = 1; y <= 3; ++y) {
        p.mask[p.at(1, y)] = false;
        p.letters[p.at(1, y)] = ' ';
    }
    Puzzle shaped = p;
    fill_puzzle(shaped);
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 5; ++x) {
            const unsigned char c = shaped.letter(x, y);
            if (x == 1)
                EXPECT_EQ(' ', c) << "row " << y;
            else
                EXPECT_TRUE(c >= 'A' && c <= 'Z') << "column " << x << " row " << y;
        }

    const std::string message = "XYZQRVASS";
    p.message = message;
    std::size_t k = 0;
    for (std::size_t at = 0; at < p.letters.size(); ++at)
        if (p.filler[at] && p.mask[at])
            p.letters[at] = static_cast<unsigned char>(message[k++]);
    ASSERT_EQ(message.size(), k);
    Puzzle hidden = p;
    EXPECT_EQ(0, fill_mend(hidden, fill_rates(hidden)));
    fill_puzzle(hidden);
    EXPECT_EQ(text(p), text(hidden));
    EXPECT_GE(fill_findings(hidden).filler_rude, 1) << "the message cells are still leftover cells";
}

// ---------------------------------------------------------------- findings

TEST_F(FillTest, WordCellsAloneAreCountedNotMended)
{
    struct Case {
        const char *name;
        std::vector<const char *> words; // placed in rows 1, 3, 5 from column 1
        int answers;
    };
    const Case cases[] = {
        {"a word inside a longer one", {"SCATTER", "CAT"}, 1},
        {"a word listed twice, placed twice", {"CAT", "CAT"}, 0},
        {"a palindrome reads both ways along its own cells", {"LEVEL"}, 0},
        {"a word and its reversal, each placed", {"STOP", "POTS"}, 0},
        {"a reversal read in another word", {"STOP", "SPOTS"}, 1},
    };
    for (const Case &c : cases) {
        fresh();
        empty_grid(7, 5);
        int row = 1;
        for (const char *word : c.words) {
            place(word, 1, row, 1, 0);
            row += 2;
        }
        Puzzle g = mended(3);
        FillFindings f = fill_findings(g);
        EXPECT_EQ(c.answers, f.word_answers) << c.name << ": " << text(g);
        EXPECT_EQ(0, f.filler_answers) << c.name << ": " << text(g);
        expect_word_cells_kept(g);
    }
}

TEST_F(FillTest, RemadePuzzlesHideNoSecondAnswerNorRudeWord)
{
    const std::vector<std::string> list = {
        "APPLE", "BANANA", "CHERRY", "GRAPE", "LEMON",  "MANGO",  "ORANGE", "PEACH",
        "PEAR",  "PLUM",   "KIWI",   "LIME",  "MELON",  "PAPAYA", "GUAVA",  "FIG",
        "DATE",  "OLIVE",  "BERRY",  "PRUNE", "RAISIN", "QUINCE", "TANGO",  "SALSA",
        "WALTZ", "POLKA",  "RUMBA",  "SAMBA", "DISCO",  "BALLET", "OPERA",  "JAZZ",
        "BLUES", "SOUL",   "FUNK",   "PUNK",  "ROCK",   "METAL",  "FOLK",   "PIANO"};
    for (int mode : {0, 1})
        for (unsigned seed = 1; seed <= 10; ++seed) {
            fresh();
            state::difficulty = static_cast<i16>(mode);
            puzzle_list_to_state(list);
            rnd_seed(seed);
            remake();
            ASSERT_EQ(1, state::prev);
            FillFindings f = fill_findings(puzzle_from_state());
            EXPECT_EQ(0, f.filler_answers) << "mode " << mode << " seed " << seed;
            EXPECT_EQ(0, f.filler_rude) << "mode " << mode << " seed " << seed;
        }
}

// ---------------------------------------------------------------- crossings

TEST_F(FillTest, CrossingsCountWhatWordCellsAloneSpellAcrossWords)
{
    // Words written in rows 1, 2, 3, ... from column 1 (or as given), so
    // that a column reads across them.
    struct Word {
        const char *text;
        int x, y, dx, dy;
    };
    struct Case {
        const char *name;
        std::vector<Word> words;
        int answers, rude;
        const char *filler_at = nullptr; // "x,y": that cell is filler
    };
    const Case cases[] = {
        {"a listed word again, down column 4",
         {{"CAT", 1, 1, 1, 0}, {"ICE", 3, 3, 1, 0}, {"HAM", 3, 4, 1, 0}, {"STY", 3, 5, 1, 0}},
         1,
         0},
        {"the same, one of its words placed backwards",
         {{"CAT", 3, 1, -1, 0}, {"ICE", 3, 3, 1, 0}, {"HAM", 3, 4, 1, 0}, {"YTS", 5, 5, -1, 0}},
         1,
         0},
        {"a listed word inside a longer one", {{"SCATTER", 1, 1, 1, 0}, {"CAT", 1, 3, 1, 0}}, 0, 0},
        {"a rude word of 4 down column 2",
         {{"THE", 1, 1, 1, 0}, {"BED", 1, 2, 1, 0}, {"OLD", 1, 3, 1, 0}, {"ALL", 1, 4, 1, 0}},
         0,
         1},
        {"a rude word of 3, not among the worst",
         {{"CAB", 1, 1, 1, 0}, {"ASK", 1, 2, 1, 0}, {"USE", 1, 3, 1, 0}},
         0,
         0},
        {"a rude word of 3 among the worst",
         {{"ASKED", 1, 1, 1, 0}, {"INKY", 1, 2, 1, 0}, {"OAKS", 1, 3, 1, 0}},
         0,
         1},
        {"a rude word inside a listed word", {{"SCRAPE", 1, 1, 1, 0}}, 0, 0},
        {"a run through a filler cell is the fill's to mend",
         {{"THE", 1, 1, 1, 0}, {"BED", 1, 2, 1, 0}, {"OLD", 1, 3, 1, 0}, {"ALL", 1, 4, 1, 0}},
         0,
         0,
         "2,4"},
    };
    for (const Case &c : cases) {
        fresh();
        empty_grid(7, 7);
        for (const Word &word : c.words)
            place(word.text, word.x, word.y, word.dx, word.dy);
        if (c.filler_at) {
            int x = c.filler_at[0] - '0', y = c.filler_at[2] - '0';
            p.filler[p.at(x, y)] = true;
        }
        std::vector<FillRun> runs;
        FillCrossings f = fill_crossings(p, &runs);
        EXPECT_EQ(c.answers, f.answers) << c.name << ": " << text(p);
        EXPECT_EQ(c.rude, f.rude) << c.name << ": " << text(p);
        EXPECT_EQ(static_cast<std::size_t>(c.answers + c.rude), runs.size()) << c.name;
    }
}

TEST_F(FillTest, CrossingsNameTheirRunsAndIgnoreTheFillerLetters)
{
    // HELL down column 2 across four words; the filler around it holds
    // letters or none.
    for (bool filled : {false, true}) {
        fresh();
        empty_grid(5, 5);
        place("THE", 1, 1, 1, 0);
        place("BED", 1, 2, 1, 0);
        place("OLD", 1, 3, 1, 0);
        place("ALL", 1, 4, 1, 0);
        Puzzle g = filled ? first_fill(1) : p;
        std::vector<FillRun> runs;
        FillCrossings f = fill_crossings(g, &runs);
        EXPECT_EQ(1, f.rude) << text(g);
        ASSERT_EQ(1u, runs.size()) << text(g);
        EXPECT_EQ(2, runs[0].x);
        EXPECT_EQ(1, runs[0].y);
        EXPECT_EQ(0, runs[0].dx);
        EXPECT_EQ(1, runs[0].dy);
        EXPECT_EQ(4, runs[0].len);
    }
}

// ---------------------------------------------------------------- placement rounds

// A backend that keeps row 18 of every screen presented, where placement
// says how its rounds went.
class RoundsBackend : public ScriptBackend
{
  public:
    void present(const ConsoleScreen &screen) override
    {
        ScriptBackend::present(screen);
        std::string row = screen_row(18);
        row.erase(0, row.find_first_not_of(' '));
        row.erase(row.find_last_not_of(' ') + 1);
        if (!row.empty() && (shown.empty() || shown.back() != row))
            shown.push_back(row);
    }
    std::vector<std::string> shown;
};

class RoundsTest : public FillTest
{
  protected:
    void TearDown() override
    {
        remake_round_limit = REMAKE_ROUNDS;
        FillTest::TearDown();
    }

    // The puzzle remake makes of list in adult mode with seed and the
    // rounds bounded by limit, on the screen of backend when given.
    Puzzle made(const std::vector<std::string> &list, unsigned seed, int limit,
                ConsoleBackend *backend = nullptr)
    {
        fresh();
        if (backend)
            console_set_backend(backend);
        state::difficulty = 1;
        puzzle_list_to_state(list);
        remake_round_limit = limit;
        rnd_seed(seed);
        remake();
        EXPECT_EQ(1, state::prev);
        return puzzle_from_state();
    }

    // The grid's letters, marks and word places, as one text.
    static std::string whole(const Puzzle &g)
    {
        std::string s = text(g);
        for (std::size_t at = 0; at < g.ends.size(); ++at)
            s += std::to_string(g.ends[at]) + "," + std::to_string(g.sides[at]) + ";";
        for (const PuzzleWord &word : g.words)
            s += word.shown + "@" + std::to_string(word.x) + "," + std::to_string(word.y) + "," +
                 std::to_string(word.dx) + "," + std::to_string(word.dy) + ";";
        return s;
    }
};

TEST_F(RoundsTest, ACrossingThatSpellsARudeWordIsPlacedAgain)
{
    // Placed once, seed 49 reads S-H-I-T-S down one column, every cell a
    // word cell; the rounds lift a word out of it and place it again.
    Puzzle once = made(TWENTY, 49, 1);
    ASSERT_GE(fill_crossings(once).rude, 1) << text(once);
    const std::set<std::string> spelled = placed_crossing_words(once);
    EXPECT_TRUE(spelled.count("SHITS") || spelled.count("STIHS")) << text(once);
    EXPECT_EQ(1, remake_rounds().rounds);
    EXPECT_FALSE(remake_rounds().clean());

    Puzzle again = made(TWENTY, 49, REMAKE_ROUNDS);
    EXPECT_GE(remake_rounds().rounds, 2);
    EXPECT_TRUE(remake_rounds().clean());
    EXPECT_TRUE(fill_crossings(again).clean()) << text(again);
    expect_all_placed(again);
    EXPECT_EQ(0, fill_findings(again).filler_rude) << text(again);
}

TEST_F(RoundsTest, ACleanFirstPlacementIsThePuzzleOfOnePlacement)
{
    int clean = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Puzzle once = made(TWENTY, seed, 1);
        if (!remake_rounds().clean())
            continue;
        ++clean;
        Puzzle rounds = made(TWENTY, seed, REMAKE_ROUNDS);
        EXPECT_EQ(1, remake_rounds().rounds) << seed;
        EXPECT_EQ(whole(once), whole(rounds)) << seed;
    }
    EXPECT_GE(clean, 15);
}

TEST_F(RoundsTest, WhenNoRoundIsCleanTheBestIsKeptAndSaid)
{
    // One placement allowed: the first is kept as it is, and the screen
    // says so before the puzzle is assembled.
    RoundsBackend screen;
    Puzzle once = made(TWENTY, 49, 1, &screen);
    console_set_backend(&script);
    EXPECT_EQ(1, remake_rounds().rounds);
    EXPECT_GE(remake_rounds().rude, 1);
    EXPECT_EQ(fill_crossings(once).rude, remake_rounds().rude);
    expect_all_placed(once);
    ASSERT_FALSE(screen.shown.empty());
    EXPECT_EQ("*** STRAY WORDS IN EVERY PLACEMENT: THE BEST OF 1 IS KEPT ***", screen.shown.back());
    EXPECT_GE(screen.slept_ms, 1000) << "the message stays a moment";
}

// ---------------------------------------------------------------- foreign letters

TEST_F(FillTest, FillerDrawsTheForeignLettersOfTheSetAtTheirRate)
{
    // French words with \x90 (E acute) and \x80 (C cedilla): 2 and 1 of the 17
    // word cells.
    struct Case {
        const char *name;
        int set;
        std::set<unsigned char> foreign; // the filler's bytes above 'Z'
    };
    const Case cases[] = {
        {"French: its letters of the words", 2, {0x90, 0x80}},
        {"English: A-Z as always", 1, {}},
    };
    for (const Case &c : cases) {
        fresh();
        p.settings.char_set = c.set;
        empty_grid(25, 40);
        place("\x90T\x90", 2, 2, 1, 0);
        place("GAR\x80ON", 5, 10, 0, 1);
        place("MAISON", 10, 30, 1, 1);
        place("LE", 20, 5, 1, 0);
        Puzzle g = mended(7);
        std::set<unsigned char> seen;
        int e_acute = 0, fillers = 0;
        for (int y = 1; y <= p.rows; ++y)
            for (int x = 1; x <= p.cols; ++x) {
                if (!p.is_filler(x, y))
                    continue;
                unsigned char b = g.letter(x, y);
                ++fillers;
                if (b > 'Z')
                    seen.insert(b);
                else
                    EXPECT_TRUE(b >= 'A') << c.name;
                e_acute += b == 0x90;
            }
        EXPECT_EQ(c.foreign, seen) << c.name;
        if (c.set == 2) {
            // 2 of 17 word cells: some 115 of the 983 filler cells.
            EXPECT_GT(e_acute, fillers * 2 / 17 / 2) << c.name;
            EXPECT_LT(e_acute, fillers * 2 / 17 * 2) << c.name;
        }
        expect_word_cells_kept(g);
    }
}

TEST_F(FillTest, AForeignSetWithoutForeignWordLettersDrawsAsEnglish)
{
    empty_grid(6, 6);
    place("CAT", 1, 1, 1, 0);
    Puzzle english = first_fill(11);
    p.settings.char_set = 4;
    Puzzle german = first_fill(11);
    EXPECT_EQ(text(english), text(german));
}

// ---------------------------------------------------------------- lists

TEST_F(FillTest, ObscenityListsAreFoldedToGridLetters)
{
    for (const char *lang : {"en", "fr", "es", "de", "it"}) {
        const std::vector<std::string> &words = rude_words(lang);
        EXPECT_GT(words.size(), 40u) << lang;
        for (const std::string &word : words)
            EXPECT_EQ(std::string::npos, word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
                << lang << ": " << word;
    }
    struct Case {
        const char *utf8, *folded;
        bool ok;
    };
    const Case cases[] = {
        {"encul\xc3\xa9", "ENCULE", true},    // accent dropped
        {"fils de pute", "FILSDEPUTE", true}, // blanks gone
        {"schei\xc3\x9f"
         "e",
         "SCHEISSE", true},                      // sharp s
        {"pousse-crotte", "POUSSECROTTE", true}, // hyphen gone
        {"2g1c", "", false},                     // digits: not a grid word
        {"\xe3\x81\x82", "", false},             // another script
    };
    for (const Case &c : cases) {
        std::string out;
        EXPECT_EQ(c.ok, rude_fold_utf8(c.utf8, out)) << c.utf8;
        EXPECT_EQ(c.folded, out) << c.utf8;
    }
    EXPECT_STREQ("fr", rude_language(2));
    EXPECT_STREQ("it", rude_language(5));
    EXPECT_STREQ("en", rude_language(9));
}

} // namespace
