// The random generator's seed from GRIDGEN_SEED: whole numbers in range
// only, anything else refused with the text given.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/random.h"

namespace
{

// Checks that a seed text is either read as exactly its decimal value or refused with one fixed
// sentence that quotes it. The first two tests call rnd_parse_seed directly; the last sets the
// environment variable and goes through rnd_check_env. The constant ends in an open quote, so an
// expected message is built by appending the text shown and a closing quote.
const std::string SEED_RULE =
    "GRIDGEN_SEED must be a whole number from 0 to 18446744073709551615, not \"";

TEST(Random, SeedsInRangeAreTakenAsGiven)
{
    struct Case {
        const char *text;
        std::uint64_t seed;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"007", 7},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551614", UINT64_MAX - 1},
    };
    for (const Case &c : cases) {
        // No case expects 1, so a parse that reports success without storing a seed fails below.
        std::uint64_t seed = 1;
        Status st = rnd_parse_seed(c.text, seed);
        EXPECT_TRUE(st.ok()) << c.text << ": " << st.why();
        EXPECT_EQ(c.seed, seed) << c.text;
    }
}

TEST(Random, OtherSeedsAreRefusedWithTheTextGiven)
{
    // -1 and the numbers past the largest once all read as the largest.
    const char *refused[] = {"-1",
                             "18446744073709551616",
                             "99999999999999999999999",
                             "+5",
                             " 5",
                             "5 ",
                             "abc",
                             "12abc",
                             "0x10",
                             "1.5",
                             "1e3",
                             ""};
    for (const char *text : refused) {
        // A refusal must leave the caller's seed alone; 42 would show any write.
        std::uint64_t seed = 42;
        Status st = rnd_parse_seed(text, seed);
        EXPECT_FALSE(st.ok()) << text;
        EXPECT_EQ(42u, seed) << text;
        EXPECT_EQ(SEED_RULE + text + "\"", st.why());
    }
    // Unprintable bytes are not echoed, and a long text is cut short.
    std::uint64_t seed;
    // Only the escape byte turns into "?"; the printable "[2J" after it stays.
    EXPECT_EQ(SEED_RULE + "1?[2J\"", rnd_parse_seed("1\x1b[2J", seed).why());
    // Of the 50 letters, 40 are kept and "..." marks the cut.
    EXPECT_EQ(SEED_RULE + std::string(40, 'x') + "...\"",
              rnd_parse_seed(std::string(50, 'x').c_str(), seed).why());
}

TEST(Random, TheEnvironmentIsCheckedBeforeStartUp)
{
    unsetenv("GRIDGEN_SEED");
    EXPECT_TRUE(rnd_check_env().ok());
    setenv("GRIDGEN_SEED", "", 1);
    EXPECT_TRUE(rnd_check_env().ok()) << "empty is as unset";
    setenv("GRIDGEN_SEED", "123", 1);
    EXPECT_TRUE(rnd_check_env().ok());
    setenv("GRIDGEN_SEED", "-1", 1);
    EXPECT_EQ(SEED_RULE + "-1\"", rnd_check_env().why());
    // The environment outlives the test, so the refused "-1" must not stay behind.
    unsetenv("GRIDGEN_SEED");
}

} // namespace
