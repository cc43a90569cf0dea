// The spell check of new words.
#include <cstdlib>
#include <cstring>
#include <string>

#include "dictionary/dictionary.h"
#include "tests/support.h"

namespace
{

class SpellTest : public GridgenTest
{
  protected:
    // Runs scan_check; -1 when it waited for a key the script lacks.
    int check(int dic, const char *item)
    {
        spell_dic = static_cast<i16>(dic);
        int result = -1;
        if (!run([&] { result = scan_check(item); }))
            return -1;
        return result;
    }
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

TEST_F(SpellTest, EachPartOfAnEntryIsCheckedAndSuggestionsAreShown)
{
    EXPECT_EQ(-1, check(1, "ICE HOUSX"));
    EXPECT_EQ("HOUSX NOT FOUND IN THE ENGLISH DICTIONARY", screen_text(16));
    EXPECT_EQ("SUGGESTIONS: HOUSE", screen_text(17));
    EXPECT_EQ(YELLOW, screen_cell(14, 17).fg);

    // French suggestions come back in code page 437 capitals.
    EXPECT_EQ(-1, check(2, "\x90"
                           "COLX"));
    std::string row = screen_bytes(1, 17, 80);
    EXPECT_NE(std::string::npos, row.find("\x90"
                                          "COLE"))
        << screen_text(17);

    // Kept parts go on to the next one; a refused one ends the check.
    script.keys("1");
    EXPECT_EQ(-1, check(1, "XQZVPLE-HOUSX"));
    EXPECT_EQ("HOUSX NOT FOUND IN THE ENGLISH DICTIONARY", screen_text(16));
    script.keys("10");
    EXPECT_EQ(0, check(1, "XQZVPLE-HOUSX"));
}

} // namespace
