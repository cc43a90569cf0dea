// Line entry of words and titles: accepted keys, ending keys, Backspace,
// the end mark, the wiping of the entry row and the foreign letters.
#include <cstring>
#include <string>

#include "keyboard/keyboard.h"
#include "platform/cp437.h"
#include "tests/support.h"

using namespace state;

namespace
{

// Feeds scripted keys to enter_alphanum and enter_alphanum2, then compares the returned key, the
// bytes left in text and the cells drawn on the entry row. Keys are queued before the routine is
// called, and for foreign letters the global char_set is set first too. Entries without an ending
// key go through run(), which returns false once the script is used up, so the screen can be
// examined in mid-entry. The last tests call show_char_set and type_alt_char directly, without
// typing a line.
class EntryTest : public GridgenTest
{
  protected:
    // Starts non-empty so that an entry that stores nothing must still clear it. Loops reuse it,
    // so each case also has to overwrite the result of the case before.
    char text[82] = "STALE TEXT";
};

TEST_F(EntryTest, SmallLettersBecomeCapitalsAndPunctuationIsDropped)
{
    // The hyphen, the space and the digits are kept; the full stop and the exclamation mark are
    // dropped. That leaves 12 characters, so the end mark is the 13th cell read below.
    script.keys("ice-cream 2.0!\r");
    EXPECT_EQ(0x0D, enter_alphanum(text, 65, 1, 22));
    EXPECT_STREQ("ICE-CREAM 20", text);
    // The text from column x + 1, the end mark after it.
    EXPECT_EQ("ICE-CREAM 20\xE2\x94\xA4", screen_at(2, 22, 13));
}

struct Ending {
    const char *keys;
    bool wide; // enter_alphanum, else enter_alphanum2
    int result;
    const char *stored;
};

TEST_F(EntryTest, EndingKeysOfBothRoutines)
{
    // Enter and / end both routines, but ~ and | end only enter_alphanum. In enter_alphanum2 they
    // are dropped like other punctuation, so "A~B|C/" stores ABC and returns the slash. An ending
    // key is returned but not stored.
    const Ending cases[] = {
        {"CAT\r", true, 0x0D, "CAT"}, {"CAT/", true, '/', "CAT"},  {"~", true, '~', ""},
        {"|", true, '|', ""},         {"DOG|", true, '|', "DOG"},  {"CAT\r", false, 0x0D, "CAT"},
        {"/", false, '/', ""},        {"~|A\r", false, 0x0D, "A"}, {"A~B|C/", false, '/', "ABC"},
    };
    for (const Ending &c : cases) {
        script.keys(c.keys);
        int result = c.wide ? enter_alphanum(text, 65, 1, 22) : enter_alphanum2(text, 65, 1, 24);
        EXPECT_EQ(c.result, result) << c.keys;
        EXPECT_STREQ(c.stored, text) << c.keys;
        // Nothing may be left over: an entry that ended too early would leave keys that the next
        // case would read.
        EXPECT_FALSE(script.pending()) << c.keys;
    }
}

TEST_F(EntryTest, TheLengththCharacterEndsTheEntry)
{
    // 64 letters and the Z make 65, the length passed in. The entry then ends without Enter and
    // returns the last character itself, so a caller can get back a key that is also stored.
    script.keys(std::string(64, 'A') + "Z" + "B\r");
    EXPECT_EQ('Z', enter_alphanum(text, 65, 1, 22));
    EXPECT_EQ(std::string(64, 'A') + "Z", text);
    EXPECT_EQ(2u, script.left()); // "B" and Enter are not read
}

TEST_F(EntryTest, BackspaceMovesTheEndMarkBack)
{
    script.keys("A\b");
    // No ending key is scripted, so run() gives false while the entry still waits for input.
    EXPECT_FALSE(run([&] { enter_alphanum(text, 65, 1, 22); }));
    EXPECT_STREQ("", text);
    // Text starts in column 2. Typing A put the mark (0xB4) in column 3; Backspace brings it back
    // to 2 and must blank 3.
    EXPECT_EQ(0xB4, screen_cell(2, 22).ch);
    EXPECT_EQ(' ', screen_cell(3, 22).ch);

    script.keys("\bAB\bC\r"); // Backspace on an empty field does nothing
    enter_alphanum2(text, 60, 1, 12);
    EXPECT_STREQ("AC", text);
    EXPECT_EQ("AC\xE2\x94\xA4 ", screen_at(2, 12, 4));
}

TEST_F(EntryTest, OnlyWordEntryWipesTheRowAtItsFirstKey)
{
    // The message starts in column 1, one to the left of the first letter, so the wipe has to
    // cover that column as well.
    console_gotoxy(1, 22);
    console_cputs("YOU HAVE ALREADY ENTERED THAT WORD.");
    script.keys("X");
    EXPECT_FALSE(run([&] { enter_alphanum(text, 65, 1, 22); }));
    EXPECT_EQ(" X\xE2\x94\xA4", screen_text(22));

    console_gotoxy(1, 24);
    console_cputs("A MESSAGE ON THE ROW");
    script.keys("X\r");
    // Here the old row shows through: X replaces the blank in column 2, the mark covers M, and one
    // blank after the mark covers E. The A in column 1 and everything from SSAGE on stay.
    enter_alphanum2(text, 65, 1, 24);
    EXPECT_EQ("AX\xE2\x94\xA4 SSAGE ON THE ROW", screen_text(24));
}

TEST_F(EntryTest, TheMouseChangesNothing)
{
    script.mouse = true;
    mouse_state = 1;
    script.keys("A");
    // The move and the click fall between two letters, where a stray event could end the entry or
    // shift the mark.
    script.move(10, 10);
    script.click(10, 10);
    script.keys("B\r");
    EXPECT_EQ(0x0D, enter_alphanum(text, 65, 1, 22));
    EXPECT_STREQ("AB", text);
    EXPECT_EQ(" AB\xE2\x94\xA4", screen_text(22));
}

struct Foreign {
    int set;
    int ctrl;   // control code typed
    int stored; // byte stored, 0 when the key is dropped
};

TEST_F(EntryTest, CtrlKeysGiveTheForeignLettersOfTheSet)
{
    // The same control code can give different bytes: 21 stores 0x9A in sets 2 and 4 but 0x97 in
    // set 5. Set 1 drops both codes tried here.
    const Foreign cases[] = {
        {1, 1, 0},     {1, 5, 0},     {2, 1, 0x8F},  {2, 26, 0x80}, {2, 5, 0x90},
        {2, 21, 0x9A}, {2, 14, 0},    {3, 14, 0xA5}, {3, 1, 0},     {4, 1, 0x8E},
        {4, 15, 0x99}, {4, 21, 0x9A}, {4, 5, 0},     {5, 5, 0x90},  {5, 21, 0x97},
        {5, 1, 0x8F},  {5, 15, 0x95}, {5, 6, 0x8A},  {5, 14, 0},
    };
    for (const Foreign &c : cases) {
        char_set = static_cast<i16>(c.set);
        script.key(c.ctrl);
        // The X after the control key shows that the entry goes on even when that key was dropped.
        script.keys("X\r");
        enter_alphanum(text, 65, 1, 22);
        std::string expected = c.stored ? std::string(1, static_cast<char>(c.stored)) + "X" : "X";
        EXPECT_EQ(expected, text) << "set " << c.set << ", Ctrl code " << c.ctrl;
    }
}

// é, ç, ñ, ü and è typed directly, small and capital, under each set: the
// byte the set's Ctrl key stores, or the base letter, never the bell.
TEST_F(EntryTest, TypedLettersAreTakenAsTheirCtrlKeysOrFolded)
{
    struct Letter {
        const char *small, *capital;
        // Sets count from 1, so index 0 is a filler and the set number can index directly. For è
        // only index 5 is filled: set 5 stores 0x8A, while sets 1 to 4 store a plain E.
        int stored[6]; // by set 1..5; 0 folded to base
        char base;
    } letters[] = {
        {"é", "É", {0, 0, 0x90, 0, 0, 0x90}, 'E'}, {"ç", "Ç", {0, 0, 0x80, 0, 0, 0}, 'C'},
        {"ñ", "Ñ", {0, 0, 0, 0xA5, 0, 0}, 'N'},    {"ü", "Ü", {0, 0, 0x9A, 0, 0x9A, 0}, 'U'},
        {"è", "È", {0, 0, 0, 0, 0, 0x8A}, 'E'},
    };
    for (int set = 1; set <= 5; ++set) {
        for (const Letter &l : letters) {
            for (const char *typed : {l.small, l.capital}) {
                for (bool wide : {true, false}) {
                    char_set = static_cast<i16>(set);
                    // The script's bell count runs on across cases, so only the difference belongs
                    // to this entry.
                    int bells = script.bells;
                    // The plain letters on both sides show that the accented one yields exactly
                    // one byte, in its place.
                    script.typed(std::string("a") + typed + "b\r");
                    if (wide)
                        enter_alphanum(text, 65, 1, 22);
                    else
                        enter_alphanum2(text, 60, 1, 12);
                    int b = l.stored[set];
                    std::string want = std::string("A") + (b ? static_cast<char>(b) : l.base) + "B";
                    EXPECT_EQ(want, text) << typed << " in set " << set;
                    EXPECT_EQ(0, script.bells - bells) << typed << " in set " << set;
                    EXPECT_FALSE(script.pending());
                }
            }
        }
    }
}

TEST_F(EntryTest, WholeWordsWithAccents)
{
    struct Word {
        int set;
        // A hex escape takes in all hex digits that follow it, so "\x90" has to be closed before
        // the E of ÉPÉE. Folding can lengthen a word: straße has 6 letters and is stored as the 7
        // of STRASSE.
        const char *typed, *stored;
        bool folded; // a letter the set lacks was folded
    } words[] = {
        {2, "café", "CAF\x90", false},
        {2, "garçon", "GAR\x80ON", false},
        {2, "ÉPÉE",
         "\x90P\x90"
         "E",
         false},
        {4, "Äpfel",
         "\x8E"
         "PFEL",
         false},
        {1, "café", "CAFE", true}, // English holds no É: folded to E
        {4, "straße", "STRASSE", true},
        {2, "chèvre",
         "CH"
         "EVRE",
         true},
        {2, "âne", "ANE", true},
        {1, "cœur", "COEUR", true},
    };
    for (const Word &w : words) {
        char_set = static_cast<i16>(w.set);
        script.typed(std::string(w.typed) + "\r");
        enter_alphanum(text, 65, 1, 22);
        EXPECT_EQ(std::string(w.stored), text) << w.typed;
        // What was typed, for the note, when a letter was folded.
        EXPECT_EQ(w.folded, !entry_typed_as().empty()) << w.typed;
        // On the screen as the letters they are.
        EXPECT_EQ(cp437_string_to_utf8(w.stored),
                  screen_at(2, 22, static_cast<int>(std::strlen(w.stored))));
    }
}

struct Help {
    int set;
    const char *text; // the help line, code page 437 bytes
};

TEST_F(EntryTest, TheHelpLineListsTheSetIn13ByteEntries)
{
    // An entry is "<CTRL>" (6 bytes), the key letter, " - ", the foreign letter and ", ", which
    // makes 13. The trailing comma and blank of the last entry count too.
    const Help cases[] = {
        {2, "<CTRL>A - \x8F, <CTRL>Z - \x80, <CTRL>E - \x90, <CTRL>U - \x9A, "},
        {3, "<CTRL>N - \xA5, "},
        {4, "<CTRL>A - \x8E, <CTRL>O - \x99, <CTRL>U - \x9A, "},
        {5, "<CTRL>E - \x90, <CTRL>U - \x97, <CTRL>A - \x8F, <CTRL>O - \x95, <CTRL>F - \x8A, "},
    };
    for (const Help &c : cases) {
        char_set = static_cast<i16>(c.set);
        console_clrscr();
        char list[81], pairs[81];
        show_char_set(list, pairs, 23);
        EXPECT_STREQ(c.text, list);
        int n = static_cast<int>(std::strlen(c.text));
        EXPECT_EQ(0, n % 13);
        EXPECT_EQ(c.text, screen_bytes(1, 23, n)) << "set " << c.set;
        EXPECT_EQ(YELLOW, screen_cell(1, 23).fg);
        // Pairs: the Ctrl letter at offset 6 as its code, the letter at 10.
        ASSERT_EQ(static_cast<std::size_t>(2 * n / 13), std::strlen(pairs));
        for (int k = 0; k < n / 13; ++k) {
            // Subtracting 64 turns a capital into its control code: A is 65 and gives 1, the first
            // byte of its pair.
            EXPECT_EQ(c.text[13 * k + 6] - 64, pairs[2 * k]);
            EXPECT_EQ(c.text[13 * k + 10], pairs[2 * k + 1]);
        }
    }
    // The longest line of these cases, 5 entries of 13 bytes, fits the 81-byte buffers.
    EXPECT_EQ(65u, std::strlen(cases[3].text));

    char_set = 1;
    console_clrscr();
    // Filled beforehand, so that a set without foreign letters must empty both strings itself.
    char list[81] = "X", pairs[81] = "X";
    show_char_set(list, pairs, 23);
    EXPECT_STREQ("", list);
    EXPECT_STREQ("", pairs);
    EXPECT_EQ("", screen_text(23));
}

TEST_F(EntryTest, TypeAltCharReplacesOnlyCodesOfTheSet)
{
    // Code and letter alternate: 1 gives 0x8E and 15 gives 0x99. A match overwrites key[0] and
    // returns 1; otherwise the result is 0.
    const char pairs[] = "\x01\x8E\x0F\x99";
    char key[3] = {15, 0, 0};
    EXPECT_EQ(1, type_alt_char(key, pairs));
    EXPECT_EQ('\x99', key[0]);
    char other[3] = {'A', 0, 0};
    EXPECT_EQ(0, type_alt_char(other, pairs));
    EXPECT_EQ('A', other[0]);
    // An extended key has 0 as its first byte, the same value that ends the pairs string, so the
    // search must not take that terminator for a match.
    char ext[3] = {0, 0x48, 0};
    EXPECT_EQ(0, type_alt_char(ext, pairs));
}

} // namespace
