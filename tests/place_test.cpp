// The second placement routine: directions, fixed and grown sizes and their
// refusals, the faithful marks of every direction, the hidden message, and
// one seed for one puzzle.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/fill.h"
#include "engine/place.h"
#include "engine/puzzle.h"
#include "platform/random.h"
#include "tests/placed_words.h"
#include "tests/support.h"
#include "tests/word_lists.h"

namespace
{

// Runs place_make and its helpers on small word lists and checks the finished Puzzle against what
// was asked. Tests that expect a puzzle mostly go through made, which seeds the one shared
// generator and then places; tests that expect a refusal go through refused and compare the reason
// text. The results are then judged from outside, through the letter grid, the mask, the filler
// flags and the marks, or by a round trip through the puzzle state. Two things outlive a call and
// so make order matter: the generator, which goes on from where the last placement left it, and
// place_rounds(), which tells of the latest place_make and must be read before the next one.
class PlaceTest : public GridgenTest
{
  protected:
    // The puzzle of words with options from seed; fails the test when it
    // is refused.
    Puzzle made(const std::vector<std::string> &words, const PlaceOptions &o, std::uint64_t seed)
    {
        Puzzle p;
        p.title = "FARM";
        // Seeding right before place_make ties the result to words, options and seed alone;
        // without it a puzzle would depend on which placements ran earlier in the process.
        rnd_seed(seed);
        Status s = place_make(words, o, p);
        // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a function that
        // returns a value. After a refusal the caller therefore still gets p and its own checks
        // run on it.
        EXPECT_TRUE(s.ok()) << s.why();
        return p;
    }

    // The reason words with options are refused for.
    std::string refused(const std::vector<std::string> &words, const PlaceOptions &o)
    {
        // No seed is set here, so a reason passed on from this method must not be compared on a
        // part that depends on how the words happened to fall.
        Puzzle p;
        Status s = place_make(words, o, p);
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(0, p.cols) << "a refused puzzle leaves p as it was";
        return s.why();
    }

    static Shape shape(const char *name)
    {
        Shape s;
        EXPECT_TRUE(shape_named(name, s).ok()) << name;
        return s;
    }

    // The letters of p as text, one line for each row, with x and y counted from 1. The line end
    // after each row keeps grids of different shape apart: the same six letters as 2 x 3 and as 3
    // x 2 give different strings.
    static std::string grid(const Puzzle &p)
    {
        std::string out;
        for (int y = 1; y <= p.rows; ++y) {
            for (int x = 1; x <= p.cols; ++x)
                out += static_cast<char>(p.letter(x, y));
            out += '\n';
        }
        return out;
    }
};

// ---------------------------------------------------------------- directions

TEST_F(PlaceTest, DirectionsByNameAndLevel)
{
    struct Case {
        const char *text;
        unsigned want;
    };
    // The texts mix commas and blanks as separators and capitals with small letters, and the
    // results are joined as bits: "1, back" is the set of level 1 with the back bit added to it.
    const Case cases[] = {
        {"1", PLACE_LEVEL_1},
        {"2", PLACE_LEVEL_2},
        {"3", PLACE_LEVEL_3},
        {"across,down", PLACE_ACROSS | PLACE_DOWN},
        {"Diagonal-Down diagonal-up", PLACE_DOWN_RIGHT | PLACE_UP_RIGHT},
        {"1, back", PLACE_LEVEL_1 | PLACE_BACK},
        {"up-left,down-left,up", PLACE_UP_LEFT | PLACE_DOWN_LEFT | PLACE_UP},
    };
    for (const Case &c : cases) {
        unsigned got = 0;
        Status s = place_parse_directions(c.text, got);
        EXPECT_TRUE(s.ok()) << c.text << ": " << s.why();
        EXPECT_EQ(c.want, got) << c.text;
    }
    for (const char *bad : {"", " , ", "sideways", "4", "across;down"}) {
        // 7 is a marker: a refused text must leave the caller's set untouched, even where its
        // first part is a good name, as in "across;down", since a semicolon separates nothing.
        unsigned got = 7;
        Status s = place_parse_directions(bad, got);
        EXPECT_FALSE(s.ok()) << bad;
        EXPECT_EQ(7u, got) << bad;
    }
    unsigned got;
    EXPECT_NE(std::string::npos,
              place_parse_directions("sideways", got).why().find("no direction \"sideways\""));
    EXPECT_EQ("across, down, down-right, up-right", place_directions_text(PLACE_LEVEL_2));
}

// ---------------------------------------------------------------- sizes

TEST_F(PlaceTest, AFixedSizeIsKeptOrRefusedWithTheReason)
{
    PlaceOptions o;
    o.fixed = true;
    o.cols = o.rows = 10;
    Puzzle p = made(FARM, o, 3);
    EXPECT_EQ(10, p.cols);
    EXPECT_EQ(10, p.rows);
    // A plain rectangle carries no mask at all, so an empty mask means that every cell belongs to
    // the puzzle. Code that indexes the mask has to test for this first.
    EXPECT_TRUE(p.mask.empty());

    struct Case {
        const char *name;
        std::vector<std::string> words;
        int cols, rows;
        unsigned directions;
        const char *reason;
    };
    // The limit in a reason is the longest run the allowed directions offer: 5 x 20 with across
    // only gives 5, although a column has 20 cells. The first case puts CAT in front to show that
    // the word at fault is named, not the first one. In the third no single word is too long; 20
    // letters meet 16 cells. The reasons are compared whole, so a change of wording must be made
    // here too.
    const Case cases[] = {
        {"a word longer than the grid",
         {"CAT", "HIPPOPOTAMUSES"},
         10,
         10,
         PLACE_LEVEL_3,
         "HIPPOPOTAMUSES has 14 letters; a 10 \u00d7 10 grid holds at most 10 in these "
         "directions"},
        {"only across in a tall grid",
         {"ELEPHANT"},
         5,
         20,
         PLACE_ACROSS,
         "ELEPHANT has 8 letters; a 5 \u00d7 20 grid holds at most 5 in these directions"},
        {"more letters than cells",
         {"ABCD", "EFGH", "IJKL", "MNOP", "QRST"},
         4,
         4,
         PLACE_LEVEL_3,
         "the 5 words (20 letters) do not fit in a 4 \u00d7 4 grid in these directions: choose a "
         "larger size, more directions or crossing"},
        {"a size beyond the largest",
         {"CAT"},
         61,
         10,
         PLACE_LEVEL_2,
         "the size 61 \u00d7 10 is not one from 1 \u00d7 1 to 60 \u00d7 60"},
    };
    for (const Case &c : cases) {
        PlaceOptions f;
        f.fixed = true;
        f.cols = c.cols;
        f.rows = c.rows;
        f.directions = c.directions;
        EXPECT_EQ(c.reason, refused(c.words, f)) << c.name;
    }
}

TEST_F(PlaceTest, AShapeGrowsUntilTheWordsFit)
{
    // Forty words of seven letters do not fit in a heart 10 wide.
    std::vector<std::string> words;
    // The names differ in their last two letters only: k = 0 gives PLACIAA, 25 gives PLACIZA, 26
    // gives PLACIAB and 39 gives PLACINB. That makes 40 different words with 280 letters, against
    // the 100 cells of a full 10 x 10 square.
    for (int k = 0; k < 40; ++k)
        words.push_back(std::string("PLACING").substr(0, 5) + static_cast<char>('A' + k % 26) +
                        static_cast<char>('A' + k / 26));
    PlaceOptions o;
    o.shape = shape("heart");
    o.cols = o.rows = 10;
    Puzzle p = made(words, o, 8);
    // Without fixed, the 10 given above is only the size to start from.
    EXPECT_GT(p.cols, 10);
    for (const PuzzleWord &w : p.words)
        EXPECT_TRUE(w.in_grid()) << w.shown;

    // A word no grid holds is refused whatever the growth.
    PlaceOptions grown;
    // The reason names 60, the largest side, and not the size the growing began with.
    EXPECT_EQ(std::string(61, 'A') + " has 61 letters; a 60 \u00d7 60 grid holds at most 60 in "
                                     "these directions",
              refused({std::string(61, 'A')}, grown));
}

TEST_F(PlaceTest, APictureIsDrawnCellForCellWhileTheWordsFit)
{
    // Ten columns by seven rows with 58 cells marked. No size is set in the options, so the 10 x 7
    // expected below can only come from the picture.
    const std::string picture = "..######..\n"
                                ".########.\n"
                                "##########\n"
                                "##########\n"
                                "##########\n"
                                ".########.\n"
                                "..######..\n";
    PlaceOptions o;
    ASSERT_TRUE(shape_parse(picture, "round.txt", o.shape).ok());
    const Puzzle p = made(FARM, o, 2);
    ASSERT_EQ(10, p.cols);
    ASSERT_EQ(7, p.rows);
    std::string drawn;
    for (int y = 1; y <= p.rows; ++y) {
        for (int x = 1; x <= p.cols; ++x)
            drawn += p.in_mask(x, y) ? '#' : '.';
        drawn += '\n';
    }
    EXPECT_EQ(picture, drawn);
    // Twice the words do not fit: the picture is drawn larger.
    std::vector<std::string> more = FARM;
    for (const char *w : {"RABBIT", "TURKEY", "GOOSE", "PONY", "CALF", "LAMB", "ROOSTER"})
        more.push_back(w);
    // The seven extra words bring 36 more letters; a width over 10 shows that the shape was scaled
    // up instead of the list being refused.
    EXPECT_GT(made(more, o, 2).cols, 10);
}

TEST_F(PlaceTest, OneSeedOnePuzzleAndPlacingAgainGoesOn)
{
    PlaceOptions o;
    o.directions = PLACE_LEVEL_3;
    o.shape = shape("star");
    const Puzzle a = made(FARM, o, 42), b = made(FARM, o, 42);
    EXPECT_EQ(grid(a), grid(b));
    // The grid text shows letters only, so the mask is compared on its own.
    EXPECT_EQ(a.mask, b.mask);
    EXPECT_NE(grid(a), grid(made(FARM, o, 43)));

    // The step a later check calls again: each call a new placement, the
    // generator going on.
    Puzzle p = a;
    // The copy brings the word list that place_once works from, and resize sets the size it places
    // in. Nothing seeds the generator inside the loop; a seed there would make the three grids the
    // same.
    p.resize(12, 12);
    std::vector<std::string> seen;
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(place_once(p, o));
        seen.push_back(grid(p));
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
}

TEST_F(PlaceTest, TheListKeepsItsOrderOrIsSorted)
{
    const std::vector<std::string> words = {"HORSE", "ICE CREAM", "COW", "T-SHIRT"};
    for (int sorted : {0, 1}) {
        Puzzle p;
        // The sorting choice is read from the puzzle's own settings, not from PlaceOptions, so it
        // must be set before place_make. This is why the test does not use made, which starts from
        // a fresh Puzzle.
        p.settings.sort_flag = sorted;
        rnd_seed(1);
        ASSERT_TRUE(place_make(words, PlaceOptions(), p).ok());
        std::vector<std::string> shown, placed;
        for (const PuzzleWord &w : p.words) {
            shown.push_back(w.shown);
            placed.push_back(w.placed);
        }
        const std::vector<std::string> want =
            sorted ? std::vector<std::string>{"COW", "HORSE", "ICE CREAM", "T-SHIRT"} : words;
        EXPECT_EQ(want, shown);
        // A word has two forms: shown keeps the blank of ICE CREAM for the list, while placed
        // holds the letters the grid spells.
        EXPECT_NE(placed.end(), std::find(placed.begin(), placed.end(), "ICECREAM"));
    }
}

TEST_F(PlaceTest, APuzzleHandedToTheMenusIsFilledAsItWasMade)
{
    // A rectangle the puzzle state can hold: assembly, as after a load,
    // draws the filler it was made with.
    PlaceOptions o;
    o.fixed = true;
    o.cols = 12;
    o.rows = 10;
    const Puzzle p = made(FARM, o, 9);
    // The order matters: the state is loaded, assembly works on that state, and only then is it
    // read back. The generator has moved on since made and is not seeded again, so equal filler
    // must come from what the puzzle itself carries.
    puzzle_to_state(p);
    assemble_puzzle();
    EXPECT_EQ(grid(p), grid(puzzle_from_state()));
}

// ---------------------------------------------------------------- marks

TEST_F(PlaceTest, EveryDirectionIsMarkedAsTheFaithfulGridMarksIt)
{
    // One word in each of the eight directions: the marks alone, read back
    // as the faithful puzzle reads them, give every word its place.
    Puzzle p;
    p.resize(11, 11);
    // x and y are the cell of the first letter and dx, dy the step to the next, with y growing
    // downwards. BACKS starts at column 11 and steps left, so its S lies at column 7.
    const struct {
        const char *word;
        int x, y, dx, dy;
    } words[] = {
        {"ACROSS", 1, 1, 1, 0},    {"BACKS", 11, 2, -1, 0}, {"DOWNS", 1, 3, 0, 1},
        {"UPWARD", 11, 11, 0, -1}, {"RIGHT", 3, 3, 1, 1},   {"UPLEFT", 9, 11, -1, -1},
        {"RISER", 2, 11, 1, -1},   {"FALLS", 10, 5, -1, 1},
    };
    for (const auto &w : words) {
        p.words.push_back(PuzzleWord{w.word, w.word, w.x, w.y, w.dx, w.dy});
        for (int k = 0; w.word[k]; ++k) {
            const std::size_t at = p.at(w.x + k * w.dx, w.y + k * w.dy);
            // A cell still flagged as filler has not been taken by an earlier word. The table must
            // keep the eight words apart, or one would overwrite a letter of another.
            ASSERT_TRUE(p.filler[at]) << w.word;
            p.letters[at] = static_cast<unsigned char>(w.word[k]);
            p.filler[at] = false;
        }
    }
    place_marks(p);
    // Backwards words are marked from their last letter, as reversed.
    EXPECT_EQ(END_FIRST_H, p.ends[p.at(7, 2)]); // S of BACKS
    EXPECT_EQ(END_LAST_H, p.ends[p.at(11, 2)]); // B of BACKS
    // Filling comes after all words are written, because it relies on the filler flags cleared in
    // the loop above to tell free cells from word cells.
    fill_puzzle(p);
    puzzle_to_state(p);
    const Puzzle back = puzzle_from_state();
    // Fatal, since the loop below indexes back.words by the positions of p.words. It also expects
    // the words back in list order.
    ASSERT_EQ(p.words.size(), back.words.size());
    for (std::size_t k = 0; k < p.words.size(); ++k) {
        const PuzzleWord &want = p.words[k], &got = back.words[k];
        EXPECT_EQ(want.x, got.x) << want.shown;
        EXPECT_EQ(want.y, got.y) << want.shown;
        EXPECT_EQ(want.dx, got.dx) << want.shown;
        EXPECT_EQ(want.dy, got.dy) << want.shown;
    }
    EXPECT_EQ(p.ends, back.ends);
    EXPECT_EQ(p.sides, back.sides);
}

// ---------------------------------------------------------------- the message

TEST_F(PlaceTest, TheLeftoverLettersSpellTheMessage)
{
    const std::string message = "HAPPY FARMING!";
    for (const char *name : {"heart", "star", "tree"}) {
        PlaceOptions o;
        o.shape = shape(name);
        o.message = message;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            const Puzzle p = made(FARM, o, seed);
            // The grid spells letters only, so the blank and the exclamation mark drop out and 12
            // cells remain, while p.message below keeps the text as typed.
            EXPECT_EQ("HAPPYFARMING", placed_leftover(p)) << name << " seed " << seed << "\n"
                                                          << grid(p);
            EXPECT_EQ(message, p.message);
            for (std::size_t at = 0; at < p.letters.size(); ++at) {
                if (!p.mask.empty() && !p.mask[at]) {
                    EXPECT_EQ(' ', p.letters[at]) << name << " seed " << seed;
                }
            }
        }
    }
}

TEST_F(PlaceTest, SpareCellsLeaveTheMaskAtAFixedSize)
{
    // A 9 x 9 grid of 81 cells, 26 letters of words: far more free cells
    // than the message has letters.
    PlaceOptions o;
    o.fixed = true;
    o.cols = o.rows = 9;
    o.message = "GOOD LUCK";
    const Puzzle p = made({"APPLE", "PEAR", "PLUM", "LEMON", "MANGO", "LIME"}, o, 5);
    EXPECT_EQ(9, p.cols);
    EXPECT_EQ(9, p.rows);
    EXPECT_EQ("GOODLUCK", placed_leftover(p)) << grid(p);
    int in = 0;
    for (bool cell : p.mask)
        in += cell;
    int covered = 0;
    for (std::size_t at = 0; at < p.filler.size(); ++at)
        covered += !p.filler[at];
    // One cell for each of the 8 letters of GOODLUCK and no other free cell stays in. Were 25
    // cells covered, 33 would be in the mask and 48 of the 81 out. Covered cells are counted from
    // the flags because a cell where two words cross holds a letter of both.
    EXPECT_EQ(covered + 8, in);
}

TEST_F(PlaceTest, AMessageTheGridCannotHoldIsRefused)
{
    struct Case {
        const char *name;
        std::string message;
        int char_set;
        const char *reason;
    };
    const Case cases[] = {
        {"a small letter", "Hello", 1, "the message holds \"e\", which a grid cannot spell"},
        {"a letter of another set", "\x90T\x90", 1, "the message holds \"\u00c9\""},
        {"no letter at all", " - ", 1, "the message has no letter"},
        {"a rude word", "YOU ASS", 1, "the message holds \"ASS\", a word of the obscenity list"},
        {"a rude word across a blank", "SH IT", 1, "the message holds \"SHIT\""},
        {"a rude word of the set's language", "MERDE", 2, "the message holds \"MERDE\""},
    };
    for (const Case &c : cases) {
        const Status s = place_check_message(c.message, c.char_set);
        EXPECT_FALSE(s.ok()) << c.name;
        EXPECT_EQ(0u, s.why().find(c.reason)) << c.name << ": " << s.why();
    }
    // ASS inside CLASS and ASSEMBLY is no offence, unlike the separate word refused above; digits
    // and punctuation do not stop a message either.
    EXPECT_TRUE(place_check_message("CLASS ASSEMBLY, 2025!", 1).ok());
    EXPECT_TRUE(place_check_message("\x90T\x90", 2).ok());

    PlaceOptions o;
    o.fixed = true;
    o.cols = o.rows = 5;
    o.message = "A MESSAGE FAR TOO LONG FOR SO FEW CELLS";
    const std::string why = refused({"HORSE", "GOAT", "COW"}, o);
    // The message's 31 letters exceed even the 25 cells of the empty grid, so it is refused
    // however the words lie. How many cells they leave varies with the placement, so the text is
    // checked only around that number.
    EXPECT_EQ(0u, why.find("the message has 31 letters, but the words leave at most ")) << why;
    EXPECT_NE(std::string::npos, why.find("cells free in a 5 \u00d7 5 grid")) << why;
}

// ---------------------------------------------------------------- crossings

TEST_F(PlaceTest, ACrossingThatSpellsARudeWordIsPlacedAgain)
{
    // Placed once, seed 8 reads A-R-S-E across four words; with a message,
    // seed 18 reads R-A-P-E backwards.  The rounds place them again and
    // keep a clean placement.
    const struct {
        const char *message;
        std::uint64_t seed;
        const char *spelled;
    } cases[] = {{"", 8, "ARSE"}, {"WELL DONE", 18, "EPAR"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spelled);
        PlaceOptions o;
        o.message = c.message;
        // With a single round place_make has no second try and hands over the first placement,
        // whatever its crossings spell.
        o.rounds = 1;
        const Puzzle once = made(TWENTY, o, c.seed);
        EXPECT_EQ(1, place_rounds().rounds);
        EXPECT_FALSE(place_rounds().clean()) << "one round keeps what it spells";
        EXPECT_EQ(fill_crossings(once).rude, place_rounds().kept.rude);
        // The crossing words are read along the direction of the run found, so the second case is
        // looked up in its reversed spelling.
        EXPECT_TRUE(placed_crossing_words(once).count(c.spelled)) << grid(once);

        o.rounds = PLACE_ROUNDS;
        const Puzzle again = made(TWENTY, o, c.seed);
        // The same seed repeats the unclean placement of once as round one, so a clean result
        // needs at least one more.
        EXPECT_GE(place_rounds().rounds, 2);
        EXPECT_TRUE(place_rounds().clean());
        EXPECT_TRUE(fill_crossings(again).clean()) << grid(again);
        EXPECT_NE(grid(once), grid(again));
        expect_all_placed(again);
        EXPECT_EQ(0, fill_findings(again).filler_rude) << grid(again);
        if (c.message[0]) {
            EXPECT_EQ(place_message_letters(c.message), placed_leftover(again));
        }
    }
}

TEST_F(PlaceTest, ACleanFirstPlacementIsThePuzzleOfOnePlacement)
{
    int clean = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        PlaceOptions o;
        o.rounds = 1;
        const Puzzle once = made(TWENTY, o, seed);
        // Seeds whose first placement is not clean would go on to further rounds, so there is
        // nothing to compare for them.
        if (!fill_crossings(once).clean())
            continue;
        ++clean;
        o.rounds = PLACE_ROUNDS;
        const Puzzle rounds = made(TWENTY, o, seed);
        EXPECT_EQ(1, place_rounds().rounds) << seed;
        EXPECT_EQ(grid(once), grid(rounds)) << seed;
        EXPECT_EQ(once.mask, rounds.mask) << seed;
        // The words' places are compared as well, since a word could be recorded elsewhere in an
        // identical grid if its letters also occur there.
        for (std::size_t k = 0; k < once.words.size(); ++k)
            EXPECT_TRUE(
                once.words[k].x == rounds.words[k].x && once.words[k].y == rounds.words[k].y &&
                once.words[k].dx == rounds.words[k].dx && once.words[k].dy == rounds.words[k].dy)
                << seed << ": " << once.words[k].shown;
    }
    // Guards the test itself: were nearly all seeds skipped, the loop would pass without having
    // compared much.
    EXPECT_GE(clean, 15);
}

TEST_F(PlaceTest, WhenNoRoundIsCleanTheBestIsKeptOrTheGridGrows)
{
    // A row of 3 cells, across only: K and KK read K-K-K in every
    // placement, the one word at either end.  Kept at that size, the first
    // is kept and said.
    PlaceOptions o;
    o.fixed = true;
    o.cols = 3;
    o.rows = 1;
    o.directions = PLACE_ACROSS;
    o.rounds = 1;
    const std::vector<std::string> words = {"K", "KK"};
    const Puzzle once = made(words, o, 3);
    o.rounds = PLACE_ROUNDS;
    const Puzzle kept = made(words, o, 3);
    // Every round is used up because none is clean, and all of them tie with one rude run.
    EXPECT_EQ(PLACE_ROUNDS, place_rounds().rounds);
    EXPECT_FALSE(place_rounds().clean());
    EXPECT_EQ(1, place_rounds().kept.rude);
    EXPECT_EQ(fill_crossings(kept).rude, place_rounds().kept.rude);
    ASSERT_EQ(2u, kept.words.size());
    // K lies in cell 1 or cell 3 and KK takes the other two, so the x of K settles the whole
    // placement. Equal x shows that a later round with the same count does not replace the first.
    EXPECT_EQ(once.words[0].x, kept.words[0].x) << "the first placement is kept";
    expect_all_placed(kept);

    // Where the size may grow, a larger grid gives them room.
    o.fixed = false;
    const Puzzle grown = made(words, o, 3);
    EXPECT_TRUE(place_rounds().clean());
    // The count runs on across sizes: the rounds spent at 3 x 1 are included, and the larger grid
    // adds its own.
    EXPECT_GT(place_rounds().rounds, PLACE_ROUNDS);
    EXPECT_GT(grown.cols, 3);
    EXPECT_TRUE(fill_crossings(grown).clean()) << grid(grown);

    // A refused list leaves no rounds behind.
    o.fixed = true;
    // HORSE has 5 letters and the row 3 cells. The zero expected next shows that a refusal clears
    // the counts of the puzzle made before it.
    refused({"HORSE"}, o);
    EXPECT_EQ(0, place_rounds().rounds);
}

} // namespace
