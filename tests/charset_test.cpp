/*
 * Checks, by tables of input and expected result, how a Unicode letter becomes what a character
 * set stores, and how UTF-8 is read and written. A lookup tells whether a set holds a letter (-1
 * when it does not), and the typed form shows what becomes of a letter that it lacks: it is folded
 * to its base letters. The sets run from 1 to 5 and the stored bytes are code page 437. The tests
 * share no state, so rows can be added freely.
 */
#include "keyboard/charset.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace
{

struct Row {
    int set;
    char32_t letter;
    int byte;
};

TEST(CharsetTest, LettersOfEachSetInEitherCase)
{
    // Both cases of a letter give one byte, the capital's where code page 437 has one: é and É
    // give 0x90. It has no È, Ù or Ò, so set 5 gets the small letters' bytes 0x8A, 0x97 and 0x95.
    // Sets 0 and 6 are just outside the range.
    const Row rows[] = {
        {2, U'é', 0x90},
        {2, U'É', 0x90},
        {2, U'ç', 0x80},
        {2, U'Ç', 0x80},
        {2, U'ü', 0x9A},
        {2, U'å', 0x8F},
        {3, U'ñ', 0xA5},
        {3, U'Ñ', 0xA5},
        {4, U'ä', 0x8E},
        {4, U'Ö', 0x99},
        {4, U'ü', 0x9A},
        {5, U'è', 0x8A},
        {5, U'È', 0x8A},
        {5, U'ù', 0x97},
        {5, U'Ò', 0x95},
        {5, U'é', 0x90},
        // Not held: other sets' letters, letters no set has, plain ASCII.
        {1, U'é', -1},
        {3, U'é', -1},
        {4, U'ç', -1},
        {2, U'ñ', -1},
        {2, U'ß', -1},
        {5, U'à', -1},
        {2, U'E', -1},
        {2, U'×', -1},
        {0, U'é', -1},
        {6, U'é', -1},
    };
    for (const Row &r : rows)
        EXPECT_EQ(charset_byte(r.set, r.letter), r.byte)
            << "set " << r.set << " letter U+" << std::hex << static_cast<unsigned>(r.letter);
}

TEST(CharsetTest, TheSetThatWouldTakeALetter)
{
    EXPECT_EQ(charset_holding(U'ç'), 2);
    EXPECT_EQ(charset_holding(U'Ñ'), 3);
    EXPECT_EQ(charset_holding(U'ö'), 4);
    EXPECT_EQ(charset_holding(U'è'), 5);
    EXPECT_EQ(charset_holding(U'ß'), 0);
    EXPECT_EQ(charset_holding(U'A'), 0);
}

} // namespace

namespace
{

struct Utf8Row {
    const char *bytes;
    std::u32string chars; // U+FFFD for each byte of a malformed sequence
};

TEST(Utf8Test, WellFormedTextDecodesAndEveryMalformedByteReadsAsOneReplacement)
{
    const Utf8Row rows[] = {
        {"CAF\xC3\x89", U"CAF\u00C9"},
        {"\xE2\x94\xA4", U"\u2524"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"A\x80Z", U"A\uFFFDZ"},                           // a stray continuation byte
        {"\xC3", U"\uFFFD"},                               // cut at the end
        {"\xC3Z", U"\uFFFDZ"},                             // cut by a plain byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                     // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\xFF", U"\uFFFD"},
    };
    for (const Utf8Row &r : rows) {
        EXPECT_EQ(utf8_decode(r.bytes), r.chars) << r.bytes;
        // A malformed row cannot be turned back: utf8_append would write U+FFFD as its own three
        // bytes, not as the byte it replaced.
        if (r.chars.find(U'\uFFFD') != std::u32string::npos)
            continue;
        std::string back;
        for (char32_t c : r.chars)
            utf8_append(back, c);
        EXPECT_EQ(back, r.bytes);
    }
}

TEST(Utf8Test, TheNextCharacterSaysWhetherItWasWellFormed)
{
    std::string text = "\xC3\xA9\x80";
    std::size_t pos = 0;
    char32_t c;
    EXPECT_TRUE(utf8_next(text, pos, c));
    EXPECT_EQ(c, U'é');
    EXPECT_EQ(pos, 2u);
    // The stray 0x80 moves pos on by one byte, so a loop over damaged text still reaches its end.
    EXPECT_FALSE(utf8_next(text, pos, c));
    EXPECT_EQ(c, U'\uFFFD');
    EXPECT_EQ(pos, 3u);
}

} // namespace

// What typing stores: the set's own letters as they are, every other letter
// folded to the capitals of its base letters, nothing for what is no letter.
TEST(CharsetTest, TypedLettersAreFoldedNeverDropped)
{
    // The set decides: é stays 0x90 under set 2 but becomes E under set 1. One letter can give
    // two, as ß gives SS.
    const struct {
        int set;
        char32_t c;
        const char *stored; // code page 437 bytes
    } rows[] = {
        {1, U'a', "A"},    {1, U'Z', "Z"},    {1, U'7', "7"},  {1, U'-', "-"},    {1, U' ', " "},
        {1, U'é', "E"},    {1, U'É', "E"},    {1, U'ç', "C"},  {2, U'é', "\x90"}, {2, U'â', "A"},
        {2, U'è', "E"},    {2, U'Ç', "\x80"}, {2, U'ñ', "N"},  {3, U'ñ', "\xA5"}, {4, U'ß', "SS"},
        {4, U'ẞ', "SS"},   {4, U'ä', "\x8E"}, {2, U'œ', "OE"}, {2, U'Œ', "OE"},   {1, U'æ', "AE"},
        {5, U'è', "\x8A"}, {5, U'à', "A"},    {1, U'ł', "L"},  {1, U'Ş', "S"},    {1, U'ı', "I"},
        {1, U'ÿ', "Y"},    {1, U'Þ', "TH"},   {1, U'!', ""},   {1, U'×', ""},     {1, U'€', ""},
        {1, U'ж', ""},     {1, U'\t', ""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(r.stored, charset_typed(r.set, r.c))
            << "set " << r.set << " U+" << std::hex << static_cast<unsigned>(r.c);
}

// File names keep the case of their base letters.
TEST(CharsetTest, BaseLettersKeepTheirCase)
{
    EXPECT_EQ("e", charset_base(U'é'));
    EXPECT_EQ("E", charset_base(U'È'));
    EXPECT_EQ("ss", charset_base(U'ß'));
    EXPECT_EQ("OE", charset_base(U'Œ'));
    EXPECT_EQ("", charset_base(U'÷'));
    EXPECT_EQ(U'Â', charset_upper(U'â'));
    EXPECT_EQ(U'Ł', charset_upper(U'ł'));
    // Ÿ is U+0178, not 0x20 below ÿ as É is below é; that subtraction would give ß.
    EXPECT_EQ(U'Ÿ', charset_upper(U'ÿ'));
    EXPECT_EQ(U'É', charset_upper(U'É'));
}
