// The spell check when a dictionary cannot be loaded (its own program:
// a dictionary is loaded once per run).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

TEST_F(SpellTest, ADictionaryThatCannotBeLoadedIsReportedOnce)
{
    ::setenv("DICPATH", "/nonexistent", 1);
    EXPECT_EQ(-1, check(5, "CASA"));
    EXPECT_EQ("THE ITALIAN DICTIONARY CANNOT BE LOADED: WORDS ARE KEPT UNCHECKED.",
              screen_text(16));
    EXPECT_EQ("*** PRESS ANY KEY ***", screen_at(30, 19, 21));
    // The report is made once: later words are kept without a question.
    console_clrscr();
    EXPECT_EQ(1, check(5, "CASA"));
    EXPECT_EQ(1, check(5, "XQZVPLE")) << "no second report";
    EXPECT_EQ("", screen_text(16));
    ::unsetenv("DICPATH");
}

} // namespace
