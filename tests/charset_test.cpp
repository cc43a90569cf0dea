#include "keyboard/charset.h"

#include <gtest/gtest.h>

namespace
{

struct Row {
    int set;
    char32_t letter;
    int byte;
};

TEST(CharsetTest, LettersOfEachSetInEitherCase)
{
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
