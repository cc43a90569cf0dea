// The spell check of new words.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "tests/support.h"

using namespace state;

namespace
{

class SpellTest : public GridgenTest
{
  protected:
    // Runs scan_check on a copy of item, left in text; -1 when it waited
    // for a key the script lacks.
    int check(int dic, const char *item)
    {
        spell_dic = static_cast<i16>(dic);
        std::snprintf(text, sizeof text, "%s", item);
        int result = -1;
        if (!run([&] { result = scan_check(text); }))
            return -1;
        return result;
    }
    char text[TEXT_LEN] = {};
};

TEST_F(SpellTest, KnownWordsPassWithoutADialogue)
{
    struct Case {
        int dic;
        const char *item;
    } cases[] = {
        {1, "HOUSE"},
        {1, "ICE CREAM"},
        {1, "SELF-ESTEEM"},
        {2, "MAISON"},
        {2, "\x90"
            "COLE"},   // ÉCOLE
        {3, "A\xA5O"}, // AÑO
        {4, "HAUS"},
        {4, "F\x9AR"}, // FÜR
        {5, "CASA"},
        {5, "PI\x97"},  // PIù: the small letters of the Italian set
        {5, "PER\x95"}, // PERò
    };
    for (const Case &c : cases)
        EXPECT_EQ(1, check(c.dic, c.item)) << c.item;
    EXPECT_EQ("", screen_text(16));
}

// A word typed with the accents its set lacks folded (CHEVRE for chèvre
// under French, CAFE for café under English) is the dictionary's word; a
// question for a word typed before it showed is not answered by that word.
TEST_F(SpellTest, FoldedWordsPassAndTypeaheadAnswersNothing)
{
    char_set = 2;
    EXPECT_EQ(1, check(2, "CHEVRE"));
    EXPECT_EQ(1, check(2, "ANE"));
    char_set = 1;
    EXPECT_EQ(1, check(1, "CAFE"));
    EXPECT_EQ("", screen_text(16));

    script.typeahead("1"); // typed before the question
    EXPECT_EQ(-1, check(1, "HOUSX"));
    EXPECT_EQ(1, script.flushed);
}

TEST_F(SpellTest, AnUnknownWordAsksWhetherToKeepIt)
{
    // Whatever the callers show around the dialogue stays.
    console_gotoxy(1, 15);
    console_cputs("15 WORD");
    console_gotoxy(1, 20);
    console_cputs("TYPE WORD #");

    EXPECT_EQ(-1, check(1, "XQZVPLE"));
    EXPECT_EQ("XQZVPLE NOT FOUND IN THE ENGLISH DICTIONARY", screen_text(16));
    EXPECT_EQ(YELLOW, screen_cell(1, 16).fg);
    EXPECT_EQ(WHITE, screen_cell(9, 16).fg);
    EXPECT_EQ("NO SUGGESTIONS.", screen_text(17));
    EXPECT_EQ("-> <0> TYPE THE WORD AGAIN", screen_text(18));
    EXPECT_EQ("   <1> KEEP THE WORD AS TYPED", screen_text(19));

    struct Case {
        const char *keys;
        int result;
    } answers[] = {{"1", 1}, {"0", 0}, {"\r", 0}};
    for (const Case &a : answers) {
        script.keys(a.keys);
        EXPECT_EQ(a.result, check(1, "XQZVPLE")) << a.keys;
        for (int r = 16; r <= 19; ++r)
            EXPECT_EQ("", screen_text(r)) << "row " << r << " cleared";
        EXPECT_EQ("15 WORD", screen_text(15));
        EXPECT_EQ("TYPE WORD #", screen_text(20));
    }
}

TEST_F(SpellTest, EachPartOfAnEntryIsCheckedAndSuggestionsAreItems)
{
    EXPECT_EQ(-1, check(1, "ICE HOUSX"));
    // A boxed menu: the word, then one item for each suggestion.
    EXPECT_EQ("HOUSX NOT FOUND IN THE ENGLISH DICTIONARY", screen_at(6, 17, 41));
    EXPECT_EQ("-> <0> TYPE THE WORD AGAIN", screen_at(3, 19, 26));
    EXPECT_EQ("<1> KEEP THE WORD AS TYPED", screen_at(6, 20, 26));
    EXPECT_EQ("<2> USE HOUSE", screen_at(6, 21, 13));
    EXPECT_EQ(YELLOW, screen_cell(7, 21).fg);
    EXPECT_EQ(0xB0, screen_cell(1, 16).ch);
    EXPECT_EQ(0xB1, screen_cell(2, 17 + 3 + 3).ch); // three items: below the last

    // French suggestions come back in code page 437 capitals, in the French
    // set.
    char_set = 2;
    EXPECT_EQ(-1, check(2, "\x90"
                           "COLX"));
    bool found = false;
    for (int r = 21; r <= 23; ++r)
        found = found || screen_bytes(6, r, 40).find("USE \x90"
                                                     "COLE") != std::string::npos;
    EXPECT_TRUE(found);

    // Kept parts go on to the next one; a refused one ends the check.
    script.keys("1");
    EXPECT_EQ(-1, check(1, "XQZVPLE-HOUSX"));
    EXPECT_EQ("HOUSX NOT FOUND IN THE ENGLISH DICTIONARY", screen_at(6, 17, 41));
    script.keys("10");
    EXPECT_EQ(0, check(1, "XQZVPLE-HOUSX"));
    EXPECT_STREQ("XQZVPLE-HOUSX", text);
}

TEST_F(SpellTest, ASuggestionIsPickedByNumber)
{
    // "2 USE HOUSE" replaces its part; the rest of the entry stays.
    script.keys("2");
    EXPECT_EQ(1, check(1, "ICE HOUSX"));
    EXPECT_STREQ("ICE HOUSE", text);
    for (int r = 16; r <= 25; ++r)
        EXPECT_EQ("", screen_text(r)) << "row " << r << " cleared";

    // Each part its own choice: kept, then a suggestion.
    script.keys("12");
    EXPECT_EQ(1, check(1, "XQZVPLE-HOUSX"));
    EXPECT_STREQ("XQZVPLE-HOUSE", text);

    // Keys of no item choose nothing.
    script.keys("9");
    EXPECT_EQ(-1, check(1, "HOUSX"));
    EXPECT_STREQ("HOUSX", text);
}

} // namespace
