// The string helpers' edge behaviour.
#include <cstring>

#include "platform/files.h"
#include "str_funs/str_funs.h"
#include "tests/support.h"

using namespace state;

namespace
{

struct Cut {
    const char *source;
    int count;
    const char *left, *right;
};

// A count equal to the length or above it gives an empty string, not the whole word: left of
// "WORD" with 4 is "", with 3 it is "WOR". Zero and negative counts give "" too.
TEST(StrFuns, LeftAndRightCountEdges)
{
    const Cut cases[] = {
        {"WORD", 2, "WO", "RD"}, {"WORD", 1, "W", "D"}, {"WORD", 3, "WOR", "ORD"},
        {"WORD", 4, "", ""},     {"WORD", 9, "", ""},   {"WORD", 0, "", ""},
        {"WORD", -1, "", ""},    {"", 1, "", ""},
    };
    for (const Cut &c : cases) {
        char out[85];
        left(c.source, c.count, out);
        EXPECT_STREQ(c.left, out) << "left(" << c.source << ", " << c.count << ")";
        right(c.source, c.count, out);
        EXPECT_STREQ(c.right, out) << "right(" << c.source << ", " << c.count << ")";
    }
}

// Source and destination may be the same buffer.
TEST(StrFuns, LeftInPlace)
{
    char word[85] = "WORD";
    left(word, 3, word);
    EXPECT_STREQ("WOR", word);
}

// Positions start at 1, so 5 is the C after the blank in "ICE CREAM".
TEST(StrFuns, Mid)
{
    char out[10];
    mid("ICE CREAM", 5, 5, out);
    EXPECT_STREQ("CREAM", out);
    mid("ICE CREAM", 1, 0, out);
    EXPECT_STREQ("", out);
}

struct Find {
    int start;
    const char *dest, *target;
    int want;
};

// The result is a position counted from 1 in the whole string, wherever the search starts; 0 means
// not found. A start below 1 or past the end and an empty target also give 0.
TEST(StrFuns, Instr)
{
    const Find cases[] = {
        {1, "ICE CREAM", " ", 4},  {5, "ICE CREAM", " ", 0}, {0, "ICE CREAM", " ", 0},
        {-3, "ICE CREAM", " ", 0}, {1, "ICE CREAM", "", 0},  {1, "AAB", "AB", 2},
        {1, "ABC", "ABCD", 0},     {4, "ABC", "C", 0},       {3, "ABC", "C", 3},
        {1, "TITLE*0 1", "*", 6},
    };
    for (const Find &c : cases)
        EXPECT_EQ(c.want, instr(c.start, c.dest, c.target))
            << "instr(" << c.start << ", \"" << c.dest << "\", \"" << c.target << "\")";
}

// Zero and negative widths write nothing, so the five blanks come from the last call alone.
TEST(StrFuns, TabWritesBlanksToItsStream)
{
    std::string out;
    ASSERT_TRUE(files_render(
        [](std::FILE *f) {
            tab(f, 0);
            tab(f, -2);
            tab(f, 5);
            return true;
        },
        out));
    EXPECT_EQ("     ", out);
}

} // namespace
