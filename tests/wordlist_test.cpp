// Word entry, list editing and the word-list window, driven through whole
// flows with scripted keys.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "keyboard/keyboard.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "str_funs/str_funs.h"
#include "tests/support.h"

using namespace state;

namespace
{

using Words = std::vector<std::string>;

class WordListTest : public GridgenTest
{
  protected:
    void SetUp() override
    {
        GridgenTest::SetUp();
        // Child mode and no sorting: placement keeps every word readable
        // and the display list in the order typed.
        difficulty = 0;
        sort_flag = 0;
    }

    // The name prompt answered and confirmed.
    void name(const char *text = "MY PUZZLE")
    {
        script.keys(text);
        script.keys("\r1");
    }

    // Words typed one by one with Enter, then "/".
    void typed(const Words &words)
    {
        for (const std::string &word : words)
            script.keys(word + "\r");
        script.keys("/");
    }

    // A puzzle in memory as after a load: i is the word count.
    void loaded(const Words &words)
    {
        i = 0;
        for (const std::string &word : words) {
            ++i;
            std::strcpy(wd[i], word.c_str());
            std::strcpy(w[i], word.c_str());
            strip_spaces(w[i]);
        }
        prev = 1;
        saved = 1;
    }

    // The display forms 1..n in order.
    static Words display(int n)
    {
        Words out;
        for (int k = 1; k <= n; ++k)
            out.emplace_back(wd[k]);
        return out;
    }

    // The placement forms 1..n, in any order (placement sorts them).
    static Words placement(int n)
    {
        Words out;
        for (int k = 1; k <= n; ++k)
            out.emplace_back(w[k]);
        std::sort(out.begin(), out.end());
        return out;
    }

    // The words in both forms; i is as placement or the list editor left it.
    static void expect_words(int count, const Words &shown, Words placed)
    {
        int n = static_cast<int>(shown.size());
        EXPECT_EQ(count, i);
        EXPECT_EQ(shown, display(n));
        std::sort(placed.begin(), placed.end());
        EXPECT_EQ(placed, placement(n));
        EXPECT_EQ(0, create_flag);
    }

    // A puzzle made of the words: placement lowered i to the count.
    static void expect_made(const Words &shown, const Words &placed)
    {
        expect_words(static_cast<int>(shown.size()), shown, placed);
        EXPECT_EQ(1, prev);
        EXPECT_EQ(0, saved);
    }

    // The list editor hands the words on with i one past the last word.
    static void expect_handed(const Words &shown, const Words &placed)
    {
        expect_words(static_cast<int>(shown.size()) + 1, shown, placed);
    }

    // Every key of the script was used.
    void expect_done() { EXPECT_FALSE(script.pending()) << script.left() << " keys left"; }
};

// ---------------------------------------------------------------- word entry

TEST_F(WordListTest, FiveTypedWordsAreHandedOnInBothForms)
{
    name("ANIMALS AND THINGS");
    typed({"cat", "ice cream", "t-shirt", "dog 2", "Emu"});
    ASSERT_TRUE(run(create_puz));
    expect_made({"CAT", "ICE CREAM", "T-SHIRT", "DOG 2", "EMU"},
                {"CAT", "ICECREAM", "TSHIRT", "DOG2", "EMU"});
    EXPECT_STREQ("ANIMALS AND THINGS", nam);
    expect_done();
}

TEST_F(WordListTest, TrimmingAndTheDuplicateTestUseTheDisplayForm)
{
    name();
    // ICE CREAM and ICECREAM differ as shown; CAT - stored as CAT.
    typed({"ice cream", "icecream", "cat - "});
    ASSERT_TRUE(run(create_puz));
    expect_made({"ICE CREAM", "ICECREAM", "CAT"}, {"ICECREAM", "ICECREAM", "CAT"});
}

TEST_F(WordListTest, EmptyAndBlankLedWordsAreAskedAgain)
{
    name();
    script.keys("\r \r-x\r");
    typed({"123"});
    ASSERT_TRUE(run(create_puz));
    expect_made({"123"}, {"123"});
}

TEST_F(WordListTest, ADuplicateIsRefusedWithItsMessageUntilTheNextKey)
{
    name();
    script.keys("CAT\rcat\r");
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ("YOU HAVE ALREADY ENTERED THAT WORD.", screen_text(22));
    EXPECT_EQ(WHITE, screen_cell(1, 22).fg);
    EXPECT_EQ("TYPE WORD #2, <|> TO EDIT A PREVIOUS WORD, </> TO END LIST OR <~> TO QUIT:",
              screen_text(20));
    EXPECT_EQ(LIGHTRED, screen_cell(12, 20).fg);
    EXPECT_EQ(YELLOW, screen_cell(16, 20).fg);
    EXPECT_EQ("1 CAT", screen_text(1));
    EXPECT_EQ("", screen_text(2));
}

TEST_F(WordListTest, TheDuplicateMessageGoesAtTheFirstKeyOfTheNextEntry)
{
    name();
    script.keys("CAT\rCAT\rD");
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ(" D\xE2\x94\xA4", screen_text(22));
}

TEST_F(WordListTest, SlashAndBarAsTheFirstKeyOfWord1AskAgain)
{
    name();
    script.keys("/");
    script.keys("|");
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ(1, i);
    EXPECT_STREQ("", w[1]);
    EXPECT_EQ("TYPE WORD #1,", screen_at(1, 20, 13));
    // The notice on row 24 is painted over by the scroll hint at once.
    EXPECT_EQ("SCROLL WORD LIST: <UP ARROW> or <DOWN ARROW>", screen_at(20, 24, 44));
}

TEST_F(WordListTest, TextBeforeSlashOrBarAtWord1IsAccepted)
{
    for (const char *first : {"cat/", "cat|"}) {
        name();
        script.keys(first);
        typed({"dog"});
        ASSERT_TRUE(run(create_puz)) << first;
        expect_made({"CAT", "DOG"}, {"CAT", "DOG"});
    }
}

TEST_F(WordListTest, TextBeforeSlashAtWord2IsDropped)
{
    name();
    script.keys("CAT\rDOG/");
    ASSERT_TRUE(run(create_puz));
    expect_made({"CAT"}, {"CAT"});
    EXPECT_STREQ("", w[2]);
}

TEST_F(WordListTest, TextBeforeBarAtWord2IsDroppedAfterTheEditor)
{
    name();
    script.keys("CAT\rDOG|0\r"); // the editor left with 0
    script.keys("EMU\r/");
    ASSERT_TRUE(run(create_puz));
    expect_made({"CAT", "EMU"}, {"CAT", "EMU"});
}

TEST_F(WordListTest, TildeLeavesNoPuzzleAndNothingUnsaved)
{
    loaded({"OLD", "LIST"});
    saved = 0;
    script.keys("1"); // proceed although unsaved
    name();
    script.keys("CAT\rDOG~1"); // and yes, discard the word typed
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ(0, prev);
    EXPECT_EQ(1, saved);
    EXPECT_EQ(0, create_flag);
    expect_done();
}

// "~" with words typed asks first, NO under the pointer: Enter keeps them.
TEST_F(WordListTest, TildeWithWordsTypedAsksFirst)
{
    name();
    script.keys("CAT\rDOG\rEMU~");
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ("DISCARD THE 2 WORDS TYPED?", screen_at(25, 16, 26));
    EXPECT_EQ("-> <0> = NO", screen_at(22, 18, 11));
    state_reset();
    name();
    script.keys("CAT\rDOG\rEMU~\r");
    script.keys("/");
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ(1, prev);
    EXPECT_EQ(Words({"CAT", "DOG"}), display(2));
}

// Keys typed before a question showed never answer it.
TEST_F(WordListTest, TypeaheadAnswersNoQuestion)
{
    name();
    script.keys("CAT\r~");
    script.typeahead("1\r"); // already typed when the question shows
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ(2, script.flushed);
    EXPECT_EQ("DISCARD THE 1 WORD TYPED?", screen_at(25, 16, 25));
}

TEST_F(WordListTest, TildeBeforeAnyWordAsksNothing)
{
    name();
    script.keys("~");
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ(0, prev);
    expect_done();
}

TEST_F(WordListTest, TheUnsavedQuestionCanKeepThePuzzle)
{
    loaded({"OLD", "LIST"});
    saved = 0;
    script.keys("0");
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ("YOU HAVEN'T SAVED YOUR LATEST PUZZLE.  IF YOU CREATE A NEW PUZZLE, THE ONE NOW",
              screen_text(7));
    EXPECT_EQ("IN MEMORY WILL BE LOST!", screen_text(8));
    EXPECT_EQ("PROCEED TO CREATE A NEW PUZZLE?", screen_at(4, 10, 31));
    EXPECT_EQ(1, prev);
    EXPECT_EQ(2, i);
    EXPECT_EQ(Words({"OLD", "LIST"}), display(2));
}

// Cancelling the new puzzle's name throws nothing away.
TEST_F(WordListTest, CancellingTheNameKeepsThePuzzleAndItsName)
{
    loaded({"OLD"});
    std::strcpy(nam, "OLD NAME");
    script.keys("NEW/");
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ(1, prev);
    EXPECT_EQ(Words({"OLD"}), display(1));
    EXPECT_EQ(0, create_flag);
    EXPECT_STREQ("OLD NAME", nam);
    EXPECT_EQ("TYPE PUZZLE NAME or </> TO CANCEL:", screen_text(10));
}

TEST_F(WordListTest, ANameAnsweredNoIsTypedAgain)
{
    script.keys("FIRST\r0");
    name("SECOND");
    typed({"CAT"});
    ASSERT_TRUE(run(create_puz));
    EXPECT_STREQ("SECOND", nam);
    expect_made({"CAT"}, {"CAT"});
}

TEST_F(WordListTest, The65thCharacterEndsAWord)
{
    name();
    std::string long_word(64, 'A');
    script.keys(long_word + "Z" + "B\r/");
    ASSERT_TRUE(run(create_puz));
    expect_made({long_word + "Z", "B"}, {long_word + "Z", "B"});
}

TEST_F(WordListTest, ForeignLettersAreTypedWithCtrlKeys)
{
    char_set = 4; // German
    name();
    script.key(1);
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ("<CTRL>A - \xC3\x84, <CTRL>O - \xC3\x96, <CTRL>U - \xC3\x9C,", screen_text(23));
    EXPECT_EQ(" \xC3\x84\xE2\x94\xA4", screen_text(22));

    name();
    script.key(1);
    script.keys("pfel\r");
    script.key(14); // no letter of the German set
    script.keys("\x0F"
                "l\r/");
    ASSERT_TRUE(run(create_puz));
    expect_made({"\x8E"
                 "PFEL",
                 "\x99L"},
                {"\x8E"
                 "PFEL",
                 "\x99L"});
}

// 201 distinct words, W1 .. W201.
Words many(int n)
{
    Words out;
    for (int k = 1; k <= n; ++k)
        out.push_back("W" + std::to_string(k));
    return out;
}

TEST_F(WordListTest, TheMaximumMenuMakesThePuzzleWithAll201Words)
{
    name();
    for (const std::string &word : many(201))
        script.keys(word + "\r");
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ(1, script.bells);
    EXPECT_EQ("THE PROGRAM MAXIMUM OF 201 WORDS HAS BEEN REACHED.", screen_at(4, 10, 50));
    EXPECT_EQ("<0> ABORT CREATION OF PUZZLE", screen_at(4, 12, 28));
    EXPECT_EQ("<1> MAKE A PUZZLE WITH THE WORDS ALREADY ENTERED", screen_at(4, 13, 48));

    name();
    for (const std::string &word : many(201))
        script.keys(word + "\r");
    script.keys("1");
    ASSERT_TRUE(run(create_puz));
    expect_made(many(201), many(201));
    expect_done();
}

TEST_F(WordListTest, TheMaximumMenuCanAbortCreation)
{
    saved = 1;
    name();
    for (const std::string &word : many(201))
        script.keys(word + "\r");
    script.keys("0");
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ(0, prev);
    EXPECT_EQ(1, saved);
    EXPECT_EQ(0, create_flag);
    expect_done();
}

TEST_F(WordListTest, TheEditKeyDeletesAWordDuringEntry)
{
    name();
    script.keys("CAT\rDOG\rEMU\r|");
    script.keys("2\r1"); // word 2, delete
    script.keys("FOX\r/");
    ASSERT_TRUE(run(create_puz));
    expect_made({"CAT", "EMU", "FOX"}, {"CAT", "EMU", "FOX"});
}

TEST_F(WordListTest, TheWindowScrollsWhileAWordIsTyped)
{
    name();
    for (const std::string &word : many(16))
        script.keys(word + "\r");
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ("2 W2", screen_text(1));
    EXPECT_EQ("16 W16", screen_text(15));

    // The same list, now with the arrows pressed while word 17 is typed.
    name();
    for (const std::string &word : many(16))
        script.keys(word + "\r");
    script.ext(SCAN_UP);
    script.ext(SCAN_UP); // already at word 1
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ("1 W1", screen_text(1));
    EXPECT_EQ("15 W15", screen_text(15));
    EXPECT_STREQ("", w[17]); // the arrows are not typed

    name();
    for (const std::string &word : many(16))
        script.keys(word + "\r");
    script.ext(SCAN_UP);
    script.ext(SCAN_DOWN);
    script.ext(SCAN_DOWN); // already at the last word
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ("2 W2", screen_text(1));
}

// ---------------------------------------------------------------- window

TEST_F(WordListTest, TheWindowOnlyScrollsWithMoreThan15Words)
{
    loaded(many(15));
    i = 16;
    z = 15;
    st = 1;
    display_list_up();
    EXPECT_EQ(15, z);
    display_list_down();
    EXPECT_EQ(15, z);
    EXPECT_EQ("1 W1", screen_text(1));

    loaded(many(20));
    i = 21;
    z = 20;
    st = 6;
    for (int k = 0; k < 7; ++k)
        display_list_up();
    EXPECT_EQ(15, z);
    EXPECT_EQ(1, st);
    display_list_down();
    EXPECT_EQ(2, st);
    EXPECT_EQ("2 W2", screen_text(1));
    EXPECT_EQ("16 W16", screen_text(15));
    EXPECT_EQ("", screen_text(16));
}

TEST_F(WordListTest, StripSpacesAndChkEntry)
{
    char word[82] = "A B-C D";
    strip_spaces(word);
    EXPECT_STREQ("ABCD", word);

    loaded({"CAT", "ICE CREAM"});
    i = 4;
    std::strcpy(wd[3], "ICECREAM");
    EXPECT_EQ(0, chk_entry(3));
    EXPECT_EQ("", screen_text(22));
    std::strcpy(wd[3], "CAT");
    EXPECT_EQ(1, chk_entry(3));
    EXPECT_EQ("YOU HAVE ALREADY ENTERED THAT WORD.", screen_text(22));
    std::strcpy(wd[3], "EMU");
    EXPECT_EQ(0, chk_entry(1)); // a word is no duplicate of itself
}

// ---------------------------------------------------------------- list editor

TEST_F(WordListTest, DeletingWord3Of5)
{
    loaded({"ONE", "TWO", "THREE", "FOUR", "FIVE"});
    script.keys("1");     // continue
    script.keys("13\r1"); // change a word: number 3, delete
    script.keys("1");     // again: the prompt now offers 1 to 4
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ("CHANGE WHICH WORD (1 TO 4) or 0 (ZERO) TO EXIT:", screen_text(23));
    EXPECT_EQ("3 FOUR", screen_text(3));
    EXPECT_EQ(Words({"ONE", "TWO", "FOUR", "FIVE"}), display(4));

    loaded({"ONE", "TWO", "THREE", "FOUR", "FIVE"});
    script.keys("1"
                "13\r1"
                "0");
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(1, change);
    EXPECT_EQ(0, edit_flag);
    expect_handed({"ONE", "TWO", "FOUR", "FIVE"}, {"ONE", "TWO", "FOUR", "FIVE"});
}

TEST_F(WordListTest, ChangingAWordWithCaretDelAndEndMark)
{
    loaded({"CAT", "DOG"});
    script.keys("1"
                "11\r2"); // continue, change word 1, edit it
    script.ext(SCAN_DEL); // AT
    script.keys("b");     // BAT, caret on A
    script.ext(SCAN_RIGHT);
    script.ext(SCAN_RIGHT); // on the end mark
    script.ext(SCAN_RIGHT); // stays there
    script.ext(SCAN_DEL);   // nothing on the end mark
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ(" BAT\xE2\x94\xA4", screen_text(23));
    EXPECT_EQ("    ^", screen_text(24));
    EXPECT_EQ(LIGHTRED, screen_cell(5, 24).fg);
    EXPECT_EQ("MOVE ^ TO LETTER TO BE CHANGED WITH <\xE2\x86\x90> OR <\xE2\x86\x92> THEN TYPE NEW "
              "LETTER, OR",
              screen_text(19));
    EXPECT_EQ("        DELETE WITH <DEL>. PRESS <ENTER> WHEN CHANGES ARE DONE.", screen_text(20));

    loaded({"CAT", "DOG"});
    script.keys("1"
                "11\r2");
    script.ext(SCAN_DEL);
    script.keys("b");
    for (int k = 0; k < 3; ++k)
        script.ext(SCAN_RIGHT);
    script.ext(SCAN_DEL);
    script.keys("s \r"); // appended; the trailing blank goes
    script.keys("0");
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(1, change);
    expect_handed({"BATS", "DOG"}, {"BATS", "DOG"});
}

TEST_F(WordListTest, AChangedWordKeepsItsInnerBlankInDisplayOnly)
{
    loaded({"ICECREAM", "DOG"});
    script.keys("1"
                "11\r2");
    for (int k = 0; k < 3; ++k)
        script.ext(SCAN_RIGHT);
    script.keys(" \r0");
    ASSERT_TRUE(run(edit_list));
    expect_handed({"ICE CREAM", "DOG"}, {"ICECREAM", "DOG"});
}

TEST_F(WordListTest, AChangeThatMakesADuplicateIsEditedAgain)
{
    loaded({"CAT", "DOG"});
    script.keys("1"
                "12\r2");
    for (int k = 0; k < 3; ++k)
        script.ext(SCAN_DEL);
    script.keys("cat\r"); // equal to word 1
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ("YOU HAVE ALREADY ENTERED THAT WORD.", screen_text(22));
    EXPECT_EQ(" CAT\xE2\x94\xA4", screen_text(23)); // the new pass starts from it

    loaded({"CAT", "DOG"});
    script.keys("1"
                "12\r2");
    for (int k = 0; k < 3; ++k)
        script.ext(SCAN_DEL);
    script.keys("cat\r");
    script.ext(SCAN_DEL);
    script.keys("B\r0");
    ASSERT_TRUE(run(edit_list));
    expect_handed({"CAT", "BAT"}, {"CAT", "BAT"});
}

TEST_F(WordListTest, EmptyingAWordDeletesIt)
{
    loaded({"CAT", "DOG", "EMU"});
    script.keys("1"
                "12\r2");
    for (int k = 0; k < 3; ++k)
        script.ext(SCAN_DEL);
    script.keys("\r0");
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(1, change);
    expect_handed({"CAT", "EMU"}, {"CAT", "EMU"});
}

TEST_F(WordListTest, AddingAWord)
{
    loaded({"CAT", "DOG"});
    script.keys("1"
                "2"
                "emu-\r"
                "0");
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(1, change);
    expect_handed({"CAT", "DOG", "EMU"}, {"CAT", "DOG", "EMU"});
}

TEST_F(WordListTest, AnAddedDuplicateIsAskedAgainAndStillRemakes)
{
    loaded({"CAT", "DOG"});
    script.keys("1"
                "2"
                "dog\r");
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ("YOU HAVE ALREADY ENTERED THAT WORD.", screen_text(22));
    EXPECT_EQ("ENTER WORD or </> TO EXIT:", screen_text(23));

    loaded({"CAT", "DOG"});
    script.keys("1"
                "2"
                "dog\r"
                "/"
                "0");
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(1, change);
    expect_handed({"CAT", "DOG"}, {"CAT", "DOG"});
}

TEST_F(WordListTest, TheEditPuzzleMenuRemakesAChangedList)
{
    loaded({"CAT", "DOG", "EMU"});
    char chr[3] = "3", strobe[3] = "";
    script.keys("2"
                "1"
                "2"
                "fox\r"
                "0"); // edit word list, add FOX, exit
    ASSERT_TRUE(run([&] { selection(chr, strobe); }));
    expect_made({"CAT", "DOG", "EMU", "FOX"}, {"CAT", "DOG", "EMU", "FOX"});
    expect_done();
}

TEST_F(WordListTest, LeavingWithoutAChangeKeepsTheCount)
{
    loaded({"CAT", "DOG"});
    script.keys("0");
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(0, change);
    EXPECT_EQ(2, i);

    script.keys("1"
                "1"
                "0\r"
                "2"
                "/"
                "0"); // nothing changed, nothing added
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(0, change);
    EXPECT_EQ(2, i);
    EXPECT_EQ(0, edit_flag);
    EXPECT_EQ(0, create_flag);
}

TEST_F(WordListTest, TheArrowsScrollWhileAWordNumberIsTyped)
{
    loaded(many(20));
    script.keys("1"
                "1");
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ("6 W6", screen_text(1));
    script.keys("1"
                "1");
    script.ext(SCAN_UP);
    script.ext(SCAN_UP);
    loaded(many(20));
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ("4 W4", screen_text(1));
    EXPECT_EQ("18 W18", screen_text(15));
}

TEST_F(WordListTest, TheAutomaticListIsHandedOnOrEndsCreation)
{
    auto_list_flag = 1;
    name();
    script.keys("0\r"); // no words: nothing is made
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ(0, prev);
    EXPECT_EQ(0, create_flag);
    EXPECT_EQ(1, i);

    name();
    script.keys("5\r0"); // five of any words
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ(5, i);
    EXPECT_EQ(1, prev);
    EXPECT_EQ(0, saved);
    EXPECT_EQ(0, create_flag);
}

// ---------------------------------------------------------------- spell check

TEST_F(WordListTest, ASpellCheckRefusalAsksForTheSameWordAgain)
{
    spell_dic = 1; // English
    name();
    script.keys("xqzvple\r"
                "0"
                "house\r/"); // type it again
    ASSERT_TRUE(run(create_puz));
    expect_made({"HOUSE"}, {"HOUSE"});

    saved = 1; // no question about the puzzle just made
    name();
    script.keys("xqzvple\r"
                "1"
                "/"); // keep it as typed
    ASSERT_TRUE(run(create_puz));
    expect_made({"XQZVPLE"}, {"XQZVPLE"});
}

TEST_F(WordListTest, TheArrowsDoNotScrollDuringTheSpellCheck)
{
    spell_dic = 1;
    loaded(many(20));
    script.keys("1"
                "2"
                "xqzvple\r");
    script.ext(SCAN_UP);
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ("6 W6", screen_text(1));
    EXPECT_EQ("XQZVPLE NOT FOUND IN THE ENGLISH DICTIONARY", screen_text(16));

    loaded(many(20));
    script.keys("1"
                "2"
                "xqzvple\r"
                "0"
                "/"
                "0"); // refused, then leave
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(1, change); // the attempt alone remakes the puzzle
    expect_handed(many(20), many(20));
}

TEST_F(WordListTest, AChangeRefusedBySpellCheckIsEditedAgain)
{
    spell_dic = 1;
    loaded({"CAT", "DOG"});
    script.keys("1"
                "12\r2");
    for (int k = 0; k < 3; ++k)
        script.ext(SCAN_DEL);
    script.keys("xqzvple\r"
                "0");
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ(" XQZVPLE\xE2\x94\xA4", screen_text(23));
    EXPECT_EQ("MOVE ^ TO LETTER", screen_at(1, 19, 16));
    EXPECT_EQ(1, edit_flag);
    EXPECT_EQ(1, create_flag);
}

// ---------------------------------------------------------------- refusals

TEST_F(WordListTest, TheLastWordCannotBeDeleted)
{
    loaded({"CAT"});
    script.keys("1"
                "11\r1");
    script.keys(" "); // the key that acknowledges the message
    script.keys("0");
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(0, change);
    EXPECT_EQ(1, i);
    EXPECT_STREQ("CAT", wd[1]);

    loaded({"CAT"});
    script.keys("1"
                "11\r1");
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ("THE LIST MUST KEEP AT LEAST ONE WORD.  *** PRESS ANY KEY ***", screen_text(22));
}

TEST_F(WordListTest, TheLastWordCannotBeEmptied)
{
    loaded({"CAT"});
    script.keys("1"
                "11\r2");
    for (int k = 0; k < 3; ++k)
        script.ext(SCAN_DEL);
    script.keys("\r");
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ("THE LIST MUST KEEP AT LEAST ONE WORD.", screen_text(22));
    EXPECT_EQ(" CAT\xE2\x94\xA4", screen_text(23)); // edited again from the word
    EXPECT_STREQ("CAT", wd[1]);
}

TEST_F(WordListTest, AFullListRefusesToAddAWord)
{
    loaded(many(201));
    script.keys("1"
                "2");
    EXPECT_FALSE(run(edit_list));
    EXPECT_EQ("THE LIST ALREADY HOLDS THE MAXIMUM OF 201 WORDS.  *** PRESS ANY KEY ***",
              screen_text(22));

    loaded(many(201));
    script.keys("1"
                "2"
                " "
                "0");
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(0, change);
    EXPECT_EQ(201, i);
}

TEST_F(WordListTest, ChangeNameRenamesOrRefusesWithoutAPuzzle)
{
    loaded({"CAT"});
    std::strcpy(nam, "OLD");
    script.keys("NEW NAME\r1");
    EXPECT_EQ(0, change_name());
    EXPECT_STREQ("NEW NAME", nam);
    EXPECT_EQ(0, saved); // the renamed puzzle is no longer the saved one

    prev = 0;
    create_flag = 0;  // as the edit-puzzle menu leaves it
    script.keys(" "); // acknowledges the no-puzzle notice
    EXPECT_EQ('1', change_name());
    EXPECT_STREQ("NEW NAME", nam);
}

} // namespace

namespace
{

// ---------------------------------------------------------------- nothing lost

// Word k of 24 letters, all different.
std::string long_word(int k)
{
    std::string word(24, 'L');
    word[21] = static_cast<char>('A' + k / 676 % 26);
    word[22] = static_cast<char>('A' + k / 26 % 26);
    word[23] = static_cast<char>('A' + k % 26);
    return word;
}

TEST_F(WordListTest, AListThatStopsIsKeptShortenedInTheEditorAndMade)
{
    // 105 words of 24 letters: 101 rows would be needed.
    Words words;
    for (int k = 1; k <= 105; ++k)
        words.push_back(long_word(k));
    name("BIG");
    typed(words);
    script.keys("x"); // the stop message
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ(0, prev);
    EXPECT_EQ(1, saved);
    EXPECT_EQ(1, list_kept);
    expect_words(105, words, words);
    for (int k = 1; k <= 105; ++k) // in the order typed, none turned round
        ASSERT_EQ(words[k - 1], w[k]) << k;

    // Printing, saving and viewing see no puzzle.
    for (void (*item)() : {print_puz, save_puzzle, view_puzzle}) {
        script.keys("x");
        ASSERT_TRUE(run(item));
        EXPECT_EQ("NO PUZZLE HAS BEEN CREATED OR LOADED INTO MEMORY!", screen_text(12).substr(9));
    }

    // 3 EDIT PUZZLE, 2 EDIT WORD LIST: delete word 1 a hundred times, then
    // leave; the five words left are made into a puzzle.
    char chr[3] = "3", strobe[3] = "";
    script.keys("2"
                "1");
    for (int k = 0; k < 100; ++k)
        script.keys("1"
                    "1\r"
                    "1");
    script.keys("0");
    ASSERT_TRUE(run([&] { selection(chr, strobe); }));
    Words left(words.begin() + 100, words.end());
    expect_made(left, left);
    EXPECT_EQ(0, list_kept);
    EXPECT_STREQ("BIG", nam);
    expect_done();
}

TEST_F(WordListTest, ARefusedDuplicateIsNotShownAsListed)
{
    name();
    script.keys("CAT\rDOG\rCAT\r");
    script.ext(SCAN_UP);
    EXPECT_FALSE(run(create_puz));
    EXPECT_EQ(2, z);
    EXPECT_EQ("1 CAT", screen_text(1));
    EXPECT_EQ("2 DOG", screen_text(2));
    EXPECT_EQ("", screen_text(3));
}

TEST_F(WordListTest, ASpellingSuggestionIsStoredInBothFormsAndCheckedForDuplicates)
{
    spell_dic = 1;
    difficulty = 0;
    sort_flag = 0;       // the list in the order typed
    script.keys("ZOO\r1" // the name, confirmed
                "ice housx\r"
                "2" // ICE HOUSE by the suggestion
                "house\r"
                "housx\r"
                "2" // HOUSE again: refused as a duplicate
                "/");
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ(1, prev);
    EXPECT_EQ(2, i);
    EXPECT_STREQ("ICE HOUSE", wd[1]);
    EXPECT_STREQ("HOUSE", wd[2]);
    std::vector<std::string> placed = {w[1], w[2]};
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ((std::vector<std::string>{"HOUSE", "ICEHOUSE"}), placed);
}

TEST_F(WordListTest, ChangingAWordFoldsLettersTheSetLacks)
{
    loaded({"CAT", "DOG"});
    char_set = 2; // French: no ß, no ñ
    script.keys("1"
                "11\r2");  // continue, change word 1, edit it
    script.typed("ßñs\r"); // SS, N, then S before the caret
    script.keys("0");
    ASSERT_TRUE(run(edit_list));
    EXPECT_EQ(0, script.bells);
    expect_handed({"SSNSCAT", "DOG"}, {"SSNSCAT", "DOG"});
}

// A paste is taken word by word, and the spell question for a word it
// brings comes after the paste is all in: the pasted words never answer it.
TEST_F(WordListTest, APasteIsTakenWordByWordAndAsksAfter)
{
    spell_dic = 1;
    sort_flag = 0;
    name();
    script.paste("cow pig horce sheep goat hen");
    script.keys("1"); // keep HORCE as typed
    script.keys("/");
    ASSERT_TRUE(run(create_puz));
    EXPECT_EQ(Words({"COW", "PIG", "HORCE", "SHEEP", "GOAT", "HEN"}), display(6));
    expect_done();
}

// Lines are words (blanks inside kept); a word already there is listed at
// the end, and what was typed before the paste joins its first word.
TEST_F(WordListTest, APastedListOfLines)
{
    sort_flag = 0;
    name();
    script.keys("CAT\r");
    script.keys("ice ");
    script.paste("cream\r\nt-shirt\ncat\n\n  caf\u00e9 \n");
    EXPECT_FALSE(run(create_puz)); // waits for word 5
    EXPECT_EQ("3 WORDS PASTED. ALREADY IN THE LIST: CAT.", screen_text(21));
    EXPECT_EQ(5, i);
    EXPECT_EQ(Words({"CAT", "ICE CREAM", "T-SHIRT", "CAFE"}), display(4));
}

// A folded letter is told on the word-entry screen.
TEST_F(WordListTest, AFoldedWordIsToldOnTheScreen)
{
    char_set = 2;
    name();
    script.typed("chèvre\r");
    script.typed("âne\r");
    EXPECT_FALSE(run(create_puz));
    EXPECT_STREQ("CHEVRE", wd[1]);
    EXPECT_EQ("ÂNE TYPED AS ANE", screen_text(21));
}

} // namespace
