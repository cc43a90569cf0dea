// The coded dictionary and the automatic word list.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "dictionary/dictionary.h"
#include "engine/engine.h"
#include "engine/puzzle.h"
#include "engine/rude.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "storage/storage.h"
#include "tests/support.h"
#include "themes/themes.h"

using namespace state;

namespace fs = std::filesystem;

namespace
{

// A scratch directory made the current one, with a dictionary directory
// zbdic.fd/ of files the test writes.
class DictTest : public GridgenTest
{
  protected:
    void SetUp() override
    {
        GridgenTest::SetUp();
        dir = enter_scratch_dir("dict");
        fs::create_directory(dir / "zbdic.fd");
    }

    // Writes the file of letter with the given words coded, then tail
    // bytes that make no whole record.
    void letter_file(char letter, const std::vector<std::string> &words,
                     const std::string &tail = "")
    {
        std::ofstream out(dir / "zbdic.fd" / (std::string(1, letter) + ".dic"), std::ios::binary);
        for (const std::string &word : words) {
            char plain[16], coded[16];
            std::memset(plain, ' ', sizeof plain);
            std::memcpy(plain, word.data(), word.size());
            encode(plain, code, coded);
            out.write(coded, 7);
        }
        out << tail;
    }
    // Every letter: a word of 3, 5, 6 and 7 letters beginning with it.
    std::set<std::string> full_dictionary()
    {
        std::set<std::string> all;
        for (char c = 'A'; c <= 'Z'; ++c) {
            std::string l(1, c);
            std::vector<std::string> words = {l + "BC", l + "BCDE", l + "BCDEF", l + "BCDEFG"};
            letter_file(c, words);
            all.insert(words.begin(), words.end());
        }
        return all;
    }
    // Words 1..n of wd, checked to be all different and to equal w.
    std::set<std::string> drawn(int n)
    {
        std::set<std::string> out;
        for (int k = 1; k <= n; ++k) {
            EXPECT_STREQ(wd[k], w[k]) << "word " << k;
            out.insert(wd[k]);
        }
        EXPECT_EQ(static_cast<std::size_t>(n), out.size()) << "the words are all different";
        return out;
    }

    fs::path dir;
};

TEST_F(DictTest, CodingRoundTripsAndHidesTheWords)
{
    EXPECT_EQ(13u, std::strlen(code));
    for (int k = 0; k < 13; ++k) {
        EXPECT_TRUE(code[k] > ' ' && code[k] < 0x7F) << "printable key byte " << k;
        EXPECT_FALSE(code[k] >= 'A' && code[k] <= 'Z') << "no record byte codes to 0";
    }
    for (const char *plain : {"ABCDEFG", "CAT    ", "       "}) {
        char coded[15], back[15];
        encode(plain, code, coded);
        EXPECT_NE(0, std::memcmp(plain, coded, 7));
        decode(coded, code, back);
        EXPECT_STREQ(plain, back);
    }
}

// A 7-letter record gives all its letters, a shorter one is cut at its
// first blank, and a record beginning with a blank is no word to draw.
TEST_F(DictTest, RecordsGiveTheirWordsAndBlankRecordsAreSkipped)
{
    letter_file('A', {"ABCDEFG", "", "CAT", ""});
    for (char c = 'B'; c <= 'Z'; ++c)
        letter_file(c, {});
    auto_list_flag = 3;
    script.keys("2\r0");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(3, i);
    EXPECT_EQ((std::set<std::string>{"ABCDEFG", "CAT"}), drawn(2));
}

TEST_F(DictTest, AnEmptyFileHoldsNoWordAndIsNeverDrawn)
{
    // A letter is drawn as often as its file has words: the empty files
    // (and one of a few stray bytes) are never opened for a word, so no
    // end-of-file message comes, and no key is asked for.
    letter_file('A', {"ONE", "TWO", "SIX"});
    for (char c = 'B'; c <= 'Z'; ++c)
        letter_file(c, {}, c == 'Q' ? "abc" : "");
    auto_list_flag = 3;
    script.keys("3\r0");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(4, i);
    EXPECT_EQ((std::set<std::string>{"ONE", "TWO", "SIX"}), drawn(3));
}

TEST_F(DictTest, TheLetterIsDrawnAsOftenAsItHasWords)
{
    // The words of each letter in the staged dictionary, roughly: X has 2,
    // S some 1,700.  A chi-square test of 10,000 draws at a fixed seed,
    // letters expected fewer than 5 times pooled (X alone), against the
    // critical value of 25 degrees of freedom at p = 0.001; and a letter
    // without words never comes.
    const long records[26] = {589, 946, 1067, 707, 435, 717,  561, 494, 263, 150, 100, 557, 604,
                              205, 219, 942,  71,  808, 1710, 725, 158, 218, 517, 2,   51,  28};
    long total = 0;
    for (long n : records)
        total += n;
    const int draws = 10000;
    int seen[26] = {};
    rnd_seed(20261221);
    for (int n = 0; n < draws; ++n) {
        const int letter = autolist_draw_letter(records);
        ASSERT_GE(letter, 0);
        ASSERT_LT(letter, 26);
        ++seen[letter];
    }
    double chi = 0, pooled_expected = 0;
    int pooled_seen = 0, bins = 0;
    for (int k = 0; k < 26; ++k) {
        const double expected = static_cast<double>(draws) * records[k] / total;
        if (expected < 5) {
            pooled_expected += expected;
            pooled_seen += seen[k];
            continue;
        }
        chi += (seen[k] - expected) * (seen[k] - expected) / expected;
        ++bins;
    }
    chi += (pooled_seen - pooled_expected) * (pooled_seen - pooled_expected) / pooled_expected;
    ++bins;
    ASSERT_EQ(26, bins); // X pooled alone: 25 degrees of freedom
    EXPECT_LT(chi, 52.62) << "chi-square of " << bins - 1 << " degrees of freedom";
    // The old draw, every letter alike, fails the same test by far.
    EXPECT_GT(seen[18], 10 * seen[16]) << "S against Q";

    long none[26] = {};
    EXPECT_EQ(-1, autolist_draw_letter(none));
    none[23] = 5; // only X has words
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(23, autolist_draw_letter(none));
}

TEST_F(DictTest, AFileThatCannotBeReadShowsTheErrorAndTheWordIsDrawnAgain)
{
    letter_file('A', {"ONE", "TWO", "SIX"});
    for (char c = 'B'; c <= 'Z'; ++c)
        fs::create_directory(dir / "zbdic.fd" / (std::string(1, c) + ".dic"));
    auto_list_flag = 3;
    script.keys("3\r0");
    EXPECT_FALSE(run(make_list));
    EXPECT_EQ("DURING READ : Is a directory", screen_at(38, 14, 28));

    rnd_seed(12345);
    script.keys("3\r0" + std::string(30, ' '));
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(4, i);
    EXPECT_EQ((std::set<std::string>{"ONE", "TWO", "SIX"}), drawn(3));
    EXPECT_EQ("3", screen_at(40, 14, 1)) << "the counter is shown again after a message";
}

// 20 bytes are 2 records and 6 bytes never read: 52 words come without a
// single end-of-file message, and a 53rd is not there.
TEST_F(DictTest, ATwentyByteFileHoldsTwoRecords)
{
    std::set<std::string> all;
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string l(1, c);
        letter_file(c, {l + "AA", l + "BB"}, "zzzzzz");
        all.insert({l + "AA", l + "BB"});
    }
    auto_list_flag = 3;
    script.keys("52\r0");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(53, i);
    EXPECT_EQ(all, drawn(52));

    script.keys("53\r0");
    EXPECT_FALSE(run(make_list));
    EXPECT_EQ("THE DICTIONARY HOLDS NO MORE DIFFERENT WORDS OF THIS SIZE.", screen_at(10, 12, 58));
    EXPECT_EQ("ONLY 52 OF THE 53 WORDS ASKED FOR COULD BE CHOSEN.", screen_at(10, 14, 50));
    rnd_seed(7);
    script.keys("53\r0 ");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(53, i) << "the words found are kept";
}

TEST_F(DictTest, TheNumberAskedIsDrawnAllDifferent)
{
    std::set<std::string> all = full_dictionary();
    auto_list_flag = 3;
    struct Case {
        const char *keys;
        int words;
    } cases[] = {{"0\r", 0}, {"7\r0", 7}, {"050\r0", 50}, {"104\r0", 104}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        script.keys(c.keys);
        ASSERT_TRUE(run(make_list));
        EXPECT_EQ(c.words + 1, i);
        for (const std::string &word : drawn(c.words))
            EXPECT_TRUE(all.count(word)) << word;
    }
    EXPECT_EQ("104", screen_at(40, 14, 3));
    EXPECT_EQ(WHITE, screen_cell(27, 12).fg);
}

TEST_F(DictTest, ADamagedDictionaryGivesOnlyCapitalWordsThatLoadBack)
{
    // Records of control bytes, small letters, digits and foreign bytes
    // beside one good word a letter: only the good ones are drawn.
    std::set<std::string> good;
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string l(1, c);
        good.insert(l + "OK");
        letter_file(c, {l + "\x1b"
                            "X",
                        l + "\f\f", l + "ab", l + "12", l + "\x7f", l + "\x80Q", l + "\tZ",
                        std::string("\x01\x02\x03"), l + "OK"});
    }
    auto_list_flag = 3;
    script.keys("26\r0");
    ASSERT_TRUE(run(make_list));
    ASSERT_EQ(27, i);
    EXPECT_EQ(good, drawn(26));

    // The puzzle made of them is saved and loads back unchanged.
    std::strcpy(nam, "DAMAGED");
    remake();
    assemble_solution();
    assemble_puzzle();
    Status saved = puzfile_save_as("ABC.puz", puzfile_write);
    ASSERT_TRUE(saved.ok()) << saved.why();
    std::ifstream in("ABC.puz", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static PuzFile f;
    Status loaded = puzfile_parse(text.data(), text.size(), f);
    ASSERT_TRUE(loaded.ok()) << loaded.why();
    const Puzzle made = puzzle_grid_from_state();
    EXPECT_EQ(static_cast<std::size_t>(i), f.puzzle.words.size());
    EXPECT_EQ(made.cols, f.puzzle.cols);
    EXPECT_EQ(made.rows, f.puzzle.rows);
    ASSERT_EQ(static_cast<std::size_t>(i), f.w.size());
    for (int k = 1; k <= i; ++k) {
        EXPECT_EQ(w[k], f.w[k - 1]);
        EXPECT_EQ(wd[k], f.wd[k - 1]);
    }
    EXPECT_EQ(made.letters, f.puzzle.letters);
    EXPECT_EQ(made.ends, f.puzzle.ends);
    EXPECT_EQ(made.sides, f.puzzle.sides);
}

TEST_F(DictTest, ZeroDrawsNothing)
{
    full_dictionary();
    auto_list_flag = 3;
    std::strcpy(wd[1], "OLD");
    script.keys("0\r");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(1, i);
    EXPECT_STREQ("OLD", wd[1]);
    EXPECT_EQ("AUTOMATIC WORD LIST GENERATOR", screen_at(25, 5, 29));
    EXPECT_EQ(WHITE, screen_cell(25, 5).fg);
    EXPECT_EQ("HOW MANY WORDS TO PUT IN WORD LIST?", screen_at(20, 12, 35));
    EXPECT_EQ(LIGHTGRAY, screen_cell(20, 12).fg);
    EXPECT_EQ("0", screen_at(65, 12, 1));
}

TEST_F(DictTest, MoreThanTwoHundredIsAskedAgain)
{
    full_dictionary();
    auto_list_flag = 3;
    script.keys("201\r");
    EXPECT_FALSE(run(make_list));
    EXPECT_EQ("YOU MAY NOT HAVE MORE THAN 200 WORDS!", screen_at(20, 18, 37));
    EXPECT_EQ(YELLOW, screen_cell(20, 18).fg);
    EXPECT_EQ("*** PRESS ANY KEY ***", screen_at(30, 24, 21));
    EXPECT_EQ(LIGHTGRAY, screen_cell(30, 24).fg);

    script.keys("201\r 5\r0");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(6, i);
    drawn(5);
}

TEST_F(DictTest, AMissingDictionaryEndsWithNoWordsAndNoPuzzle)
{
    std::strcpy(dicdir, "nodic.fd/");
    auto_list_flag = 3;
    prev = 1;
    std::strcpy(wd[1], "OLD");
    script.keys("5\r0");
    EXPECT_FALSE(run(make_list));
    std::string row1 = screen_text(1);
    EXPECT_EQ("CANNOT OPEN nodic.fd/", row1.substr(11, 21));
    EXPECT_EQ(".dic: No such file or directory", row1.substr(33));
    EXPECT_EQ(WHITE, screen_cell(12, 1).fg);
    EXPECT_EQ("*** Press any key ***", screen_at(30, 24, 21));

    script.keys("5\r0 ");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(0, prev);
    EXPECT_EQ(1, i) << "no words: word entry ends creation";
    EXPECT_STREQ("OLD", wd[1]);
}

TEST_F(DictTest, TheSizeClassesHold)
{
    full_dictionary();
    struct Case {
        int flag;
        std::size_t shortest, longest;
        const char *keys;
        int words;
    } cases[] = {{1, 3, 5, "52\r0", 52}, {2, 6, 7, "52\r0", 52}, {3, 3, 7, "104\r0", 104}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag);
        auto_list_flag = static_cast<i16>(c.flag);
        script.keys(c.keys);
        ASSERT_TRUE(run(make_list));
        EXPECT_EQ(c.words + 1, i);
        std::set<std::size_t> lengths;
        for (const std::string &word : drawn(c.words)) {
            EXPECT_GE(word.size(), c.shortest) << word;
            EXPECT_LE(word.size(), c.longest) << word;
            lengths.insert(word.size());
        }
        EXPECT_EQ(c.shortest, *lengths.begin());
        EXPECT_EQ(c.longest, *lengths.rbegin());
    }
}

TEST_F(DictTest, AClassWithNoWordsEndsWithAMessage)
{
    for (char c = 'A'; c <= 'Z'; ++c)
        letter_file(c, {std::string(1, c) + "AT", std::string(1, c) + "OT"});
    auto_list_flag = 2;
    script.keys("5\r0");
    EXPECT_FALSE(run(make_list));
    EXPECT_EQ("THE DICTIONARY HOLDS NO MORE DIFFERENT WORDS OF THIS SIZE.", screen_at(10, 12, 58));
    EXPECT_EQ("ONLY 0 OF THE 5 WORDS ASKED FOR COULD BE CHOSEN.", screen_at(10, 14, 48));
    EXPECT_EQ("*** PRESS ANY KEY ***", screen_at(30, 24, 21));

    script.keys("5\r0 ");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(1, i);
}

// The words of the dictionary the build stages, each record checked: 26
// files of coded records of 3 to 7 capitals, each filed under its first
// letter, sorted and different.
std::set<std::string> staged_dictionary()
{
    std::string staged = data_path("zbdic.fd/");
    EXPECT_NE("zbdic.fd/", staged) << "the build stages the dictionary";
    std::set<std::string> all;
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::ifstream in(staged + c + ".dic", std::ios::binary);
        EXPECT_TRUE(in) << c;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(0u, bytes.size() % 7) << c;
        EXPECT_LT(bytes.size() / 7, 32768u) << c;
        std::string last;
        for (std::size_t k = 0; k + 7 <= bytes.size(); k += 7) {
            char plain[15];
            decode(bytes.data() + k, code, plain);
            std::string word(plain, std::strcspn(plain, " "));
            EXPECT_EQ(std::string(7 - word.size(), ' '), std::string(plain + word.size()));
            EXPECT_GE(word.size(), 3u);
            EXPECT_EQ(c, word[0]);
            EXPECT_EQ(word.npos, word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << word;
            EXPECT_LT(last, word);
            last = word;
            all.insert(word);
        }
    }
    return all;
}

// The dictionary the build stages is well formed, of common words only;
// and 200 words can be drawn from it in every class.
TEST_F(DictTest, TheStagedDictionaryIsWellFormed)
{
    fs::remove_all(dir / "zbdic.fd"); // use the installed one
    const std::set<std::string> all = staged_dictionary();
    ASSERT_FALSE(HasFailure());
    // Common words, fit for a classroom: no word of any obscenity list, no
    // abbreviation, jargon or numeral.
    EXPECT_GE(all.size(), 8000u);
    for (const char *word : {"HOUSE", "PUZZLE", "ZEBRA", "CAT"})
        EXPECT_TRUE(all.count(word)) << word;
    for (const char *word : {"FUCK", "SHIT", "NIGGER", "VULVA", "SEXY", "NUDE", "CROTCH", "EROTIC",
                             "NIPPLE", "HOOKER", "KINKY", "XOR", "XREFS", "RPM", "XIV"})
        EXPECT_FALSE(all.count(word)) << word;
    for (const char *lang : {"en", "fr", "es", "de", "it"}) {
        ASSERT_FALSE(rude_words(lang).empty()) << lang;
        for (const std::string &word : rude_words(lang))
            EXPECT_FALSE(all.count(word)) << lang << ": " << word;
    }

    for (int flag = 1; flag <= 3; ++flag) {
        auto_list_flag = static_cast<i16>(flag);
        script.keys("200\r0");
        ASSERT_TRUE(run(make_list));
        EXPECT_EQ(201, i);
        for (const std::string &word : drawn(200))
            EXPECT_TRUE(all.count(word)) << word;
    }
}

// Only words in use: what WordNet counts in its tagged texts, the forms of
// such words, regular or not, and the names of animals, foods and plants;
// never a rare, archaic or dialect word or form, nor one that calls people
// names.
TEST_F(DictTest, TheStagedDictionaryLeavesOutOddWords)
{
    fs::remove_all(dir / "zbdic.fd"); // use the installed one
    const std::set<std::string> all = staged_dictionary();
    ASSERT_GE(all.size(), 8000u);
    const struct {
        const char *word;
        bool kept;
        const char *why;
    } cases[] = {
        {"OFFED", false, "a form of a sense never counted"},
        {"ZINCKED", false, "a form of a sense never counted"},
        {"YOCK", false, "not in WordNet"},
        {"DIKE", false, "a slur, its other sense never counted"},
        {"DIKES", false, "a slur, its other sense never counted"},
        {"LEPER", false, "never counted"},
        {"HOBO", false, "never counted"},
        {"FLOGS", false, "counted, but cruel"},
        {"LUNATIC", false, "counted, but calls people names"},
        {"SMOTE", false, "counted, but archaic"},
        {"DAMNS", false, "a form of a word of the obscenity lists"},
        {"XYLEM", true, "the extra list, as it is"},
        {"HOUSE", true, "counted"},
        {"DOGS", true, "a regular plural"},
        {"WALKED", true, "a regular past"},
        {"MICE", true, "an irregular plural"},
        {"HAPPIER", true, "a comparative WordNet lists"},
        {"ZEBRA", true, "an animal"},
        {"PUMPKIN", true, "a food"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.kept, all.count(c.word) == 1) << c.word << ": " << c.why;
}

// ---------------------------------------------------------------- the theme menu

// The automatic list with the staged curated themes and a small dictionary
// for ANY WORDS.
class ThemeMenuTest : public DictTest
{
  protected:
    void SetUp() override
    {
        DictTest::SetUp();
        full_dictionary();
        auto_list_flag = 3;
        Status loaded = themes_curated(themes);
        ASSERT_TRUE(loaded.ok()) << loaded.why();
        pages = static_cast<int>((themes->size() + 8) / 9);
    }
    // The keys that choose a curated theme: its page, then its number.
    void choose(const std::string &name)
    {
        for (std::size_t k = 0; k < themes->size(); ++k)
            if ((*themes)[k].name == name) {
                for (std::size_t p = 0; p < k / 9; ++p)
                    script.ext(SCAN_PGDN);
                script.keys(std::string(1, static_cast<char>('1' + k % 9)));
                return;
            }
        ADD_FAILURE() << "no theme " << name;
    }
    const Theme &theme(const std::string &name)
    {
        Theme t;
        EXPECT_TRUE(theme_find(name, t).ok()) << name;
        for (const Theme &c : *themes)
            if (c.name == t.name)
                return c;
        return themes->front();
    }
    // Words 1..n all different, each one of words.
    void drawn_from(int n, const std::vector<std::string> &words)
    {
        std::set<std::string> seen;
        for (int k = 1; k <= n; ++k) {
            std::string shown = wd[k];
            EXPECT_TRUE(std::binary_search(words.begin(), words.end(), shown)) << shown;
            EXPECT_EQ(puzzle_placed_form(shown), std::string(w[k])) << shown;
            seen.insert(shown);
        }
        EXPECT_EQ(static_cast<std::size_t>(n), seen.size());
    }

    const std::vector<Theme> *themes = nullptr;
    int pages = 0;
};

// The menu after the count: the first item the dictionary's words, nine
// themes a page with their counts, the pages turned by key, arrow or
// letter in either case, round from the last to the first.
TEST_F(ThemeMenuTest, TheMenuComesAfterTheCountAndTurnsItsPages)
{
    ASSERT_GE(themes->size(), 40u);
    difficulty = 0;
    script.keys("5\r");
    EXPECT_FALSE(run(make_list));
    std::string first = "CHOOSE THE WORDS (PAGE 1 OF " + std::to_string(pages) + "):";
    EXPECT_EQ(first, screen_at(25, 3, static_cast<int>(first.size())));
    EXPECT_EQ("-> <0> ANY WORDS", screen_at(22, 5, 16));
    std::size_t child = (*themes)[0].child.size();
    EXPECT_EQ("<1> ANIMALS (" + std::to_string(child) + " WORDS)",
              screen_at(25, 6, 20 + static_cast<int>(std::to_string(child).size())));
    EXPECT_EQ("<T> TYPE A TOPIC", screen_at(25, 15, 16));
    EXPECT_EQ("<N> NEXT PAGE", screen_at(25, 16, 13));
    EXPECT_EQ("<P> PREVIOUS PAGE", screen_at(25, 17, 17));
    EXPECT_EQ("<PGUP> AND <PGDN> TURN THE PAGES.", screen_text(22));
    EXPECT_EQ("THE WORDS ARE FOR A CHILD'S PUZZLE.", screen_text(23));

    struct Case {
        const char *keys;
        int scan;
        int page; // from 1
    } cases[] = {
        {"", SCAN_PGDN, 2}, {"n", 0, 2}, {"N", 0, 2}, {"", SCAN_PGUP, pages}, {"p", 0, pages},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + std::to_string(c.scan));
        script.keys("5\r");
        if (c.scan)
            script.ext(c.scan);
        script.keys(c.keys);
        EXPECT_FALSE(run(make_list));
        std::string title = "PAGE " + std::to_string(c.page) + " OF " + std::to_string(pages);
        EXPECT_NE(std::string::npos, screen_text(3).find(title)) << screen_text(3);
        std::string name = (*themes)[static_cast<std::size_t>(c.page - 1) * 9].name;
        for (char &ch : name)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ("<1> " + name, screen_at(25, 6, 4 + static_cast<int>(name.size())));
    }
}

// A theme's words for the puzzle's difficulty and size; an unnamed puzzle
// takes the theme's title, a named one keeps its own.
TEST_F(ThemeMenuTest, AChosenThemeGivesItsWords)
{
    struct Case {
        int difficulty, size_class;
        const char *title, *theme, *want_title;
    } cases[] = {
        {0, 3, "", "farm animals", "Farm Animals"},
        {1, 3, "ON THE FARM", "farm animals", "ON THE FARM"},
        {0, 2, "", "fruit", "Fruit"},
        {1, 1, "", "US states", "US States"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.theme);
        difficulty = static_cast<i16>(c.difficulty);
        auto_list_flag = static_cast<i16>(c.size_class);
        std::strcpy(nam, c.title);
        rnd_seed(5);
        script.keys("6\r");
        choose(c.theme);
        ASSERT_TRUE(run(make_list));
        EXPECT_EQ(7, i);
        drawn_from(6, theme_pool(theme(c.theme), c.difficulty != 0, c.size_class, 6));
        EXPECT_STREQ(c.want_title, nam);
    }

    // The mouse chooses too: a click on the first theme.
    mouse_state = 1;
    script.mouse = true;
    difficulty = 0;
    auto_list_flag = 3;
    script.keys("4\r");
    script.click(30, 6);
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(5, i);
    drawn_from(4, theme("animals").child);
}

TEST_F(ThemeMenuTest, ATopicWithTooFewWordsGivesAllItHas)
{
    difficulty = 0;
    nam[0] = '\0';
    script.keys("15\r");
    choose("planets");
    EXPECT_FALSE(run(make_list));
    EXPECT_EQ("THE THEME PLANETS HOLDS NO MORE WORDS OF THIS SIZE.", screen_text(12));
    EXPECT_EQ("ONLY 8 OF THE 15 WORDS ASKED FOR COULD BE CHOSEN.", screen_text(14));
    EXPECT_EQ("*** PRESS ANY KEY ***", screen_at(30, 24, 21));

    script.keys("15\r");
    choose("planets");
    script.keys(" ");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(9, i);
    drawn_from(8, theme("planets").child);
    EXPECT_STREQ("Planets", nam);
}

// A typed topic is looked up; one that finds nothing says so with the
// nearest themes and the menu comes back; "/" cancels.
TEST_F(ThemeMenuTest, ATypedTopicIsLookedUp)
{
    difficulty = 1;
    script.keys("4\rTDINOSAURS\r");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(5, i);
    Theme dinosaurs;
    ASSERT_TRUE(theme_find("dinosaurs", dinosaurs).ok());
    drawn_from(4, theme_pool(dinosaurs, true, 3, 4));
    EXPECT_STREQ("Dinosaurs", nam);

    script.keys("4\rtQWZX\r");
    EXPECT_FALSE(run(make_list));
    EXPECT_EQ("\"QWZX\" IS NOT A NOUN THAT WORDNET KNOWS", screen_text(12));
    EXPECT_EQ(0u, screen_text(14).find("THE NEAREST THEMES: ")) << screen_text(14);

    std::set<std::string> all = full_dictionary();
    script.keys("4\rtQWZX\r t/0");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ(5, i);
    for (const std::string &word : drawn(4))
        EXPECT_TRUE(all.count(word)) << word << ": any words, after all";
}

} // namespace

// The spell check tells why a dictionary cannot be loaded: a faulty file
// by its own fault, missing files by where they were looked for.
TEST_F(DictTest, ADictionaryThatCannotBeLoadedIsReportedWithItsReason)
{
    fs::create_directory("faulty");
    std::ofstream("faulty/en_US.aff") << "SET UTF-8\n";
    std::ofstream("faulty/en_US.dic") << "helo\n";
    struct Case {
        int lang;
        const char *dicpath, *why;
    } cases[] = {
        {1, "faulty", "(faulty/en_US.dic: NOT A HUNSPELL DICTIONARY)"},
        {2, "/nonexistent", "(NO fr_FR.aff AND fr_FR.dic IN /nonexistent)"},
    };
    for (const Case &c : cases) {
        ::setenv("DICPATH", c.dicpath, 1);
        spell_dic = static_cast<i16>(c.lang);
        char item[TEXT_LEN] = "CASA";
        console_clrscr();
        EXPECT_FALSE(run([&] { scan_check(item); })) << c.dicpath;
        EXPECT_EQ(c.why, screen_text(17)) << c.dicpath;
    }
    ::unsetenv("DICPATH");
}
