// The paged viewer, the backward search and the document converter.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "docview/docview.h"
#include "tests/support.h"

using namespace state;

namespace
{

// Drives show_file, mkrandfile and docs with scripted input in a scratch directory, then reads
// back the text screen and the files written. Most inputs are built from 80-byte records, joined
// into pages that end in @# or, for the last one, %. A test queues its keys first. Where run gives
// false, show_file is still waiting for input, so the page it drew can be examined; a direct call
// needs enough queued keys to return.
std::string record(const std::string &text)
{
    std::string r = text;
    // resize also cuts, so text must not exceed 80 bytes; the row of 80 X fills its record
    // exactly.
    r.resize(80, ' ');
    return r;
}

class DocviewTest : public GridgenTest
{
  protected:
    void SetUp() override
    {
        GridgenTest::SetUp();
        enter_scratch_dir("docs");
    }
    void write(const std::string &name, const std::string &bytes)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a viewer opens it.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    std::string read(const std::string &name)
    {
        // A file that cannot be opened reads as an empty string, which then fails the comparison.
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Two pages: ONE and a long line without a line mark; then TWO.
    void two_pages()
    {
        // The word after the # in PAGE TWO must stay off the screen, as the test on row 1
        // confirms.
        write("two.dat", record("PAGE ONE#") + record(std::string(80, 'X')) + record("@#") +
                             record("PAGE TWO#  trailing") + record("%"));
    }
};

TEST_F(DocviewTest, PagesForwardAndBack)
{
    two_pages();
    script.ext(SCAN_PGDN);
    EXPECT_FALSE(run([] { show_file("two.dat"); }));
    EXPECT_EQ("PAGE TWO", screen_text(1));

    script.ext(SCAN_PGDN);
    script.keys("3x");
    script.ext(SCAN_PGUP);
    EXPECT_FALSE(run([] { show_file("two.dat"); }));
    // On the last page PgDn and "3" are ignored; PgUp shows page one again.
    EXPECT_EQ("PAGE ONE", screen_text(1));
    EXPECT_EQ(std::string(80, 'X'), screen_text(2)); // no line mark: shown whole
    EXPECT_EQ("<PGUP> SCROLL UP, <PGDN> SCROLL DOWN, <E>XIT TO MAIN MENU", screen_at(15, 25, 57));
    // The prompt starts at column 15, so 16 is the P of PGUP. The bracket of <E> follows 38
    // characters, at 53, which puts the E at 54.
    EXPECT_EQ(YELLOW, screen_cell(16, 25).fg);
    EXPECT_EQ(LIGHTGRAY, screen_cell(15, 25).fg);
    EXPECT_EQ(YELLOW, screen_cell(54, 25).fg);

    script.keys("e");
    show_file("two.dat");
    // Nothing pending means the e was taken and ended the viewer.
    EXPECT_FALSE(script.pending());
}

TEST_F(DocviewTest, PgUpOnTheFirstPageShowsItAgainAndTheMouseDoesNothing)
{
    two_pages();
    mouse_state = 1;
    script.mouse = true;
    script.ext(SCAN_PGUP);
    script.move(10, 10);
    script.click(10, 10);
    script.keys("9");
    EXPECT_FALSE(run([] { show_file("two.dat"); }));
    EXPECT_EQ("PAGE ONE", screen_text(1));
    script.keys("E");
    show_file("two.dat");
}

TEST_F(DocviewTest, PgUpFromTheThirdPageShowsTheSecond)
{
    // The pages start at bytes 0, 160 and 320. PgUp from 320 has to stop at 160 and not run on to
    // the start of the file.
    write("three.dat", record("ONE#") + record("@#") + record("TWO#") + record("@#") +
                           record("THREE#") + record("%"));
    script.ext(SCAN_PGDN);
    script.ext(SCAN_PGDN);
    EXPECT_FALSE(run([] { show_file("three.dat"); }));
    EXPECT_EQ("THREE", screen_text(1));
    script.ext(SCAN_PGDN);
    script.ext(SCAN_PGDN);
    script.ext(SCAN_PGUP);
    EXPECT_FALSE(run([] { show_file("three.dat"); }));
    EXPECT_EQ("TWO", screen_text(1));
}

TEST_F(DocviewTest, AMissingRecordFile)
{
    script.keys(" ");
    show_file("none.dat");
    EXPECT_EQ("IN show_file(): No such file or directory", screen_text(1));
    EXPECT_EQ("CANNOT ACCESS none.dat", screen_at(30, 12, 22));
    EXPECT_EQ(WHITE, screen_cell(30, 12).fg);
    EXPECT_EQ("*** PRESS ANY KEY ***", screen_at(30, 23, 21));
}

TEST_F(DocviewTest, PastTheLastPageMarkIsTheEndOfTheFile)
{
    write("open.dat", record("ONLY#") + record("@#"));
    script.ext(SCAN_PGDN);
    script.keys(" ");
    show_file("open.dat");
    EXPECT_EQ("END OF FILE DURING READ IN show_file().", screen_text(1));
    // The width is 22, one more than the 21 characters of the plain prompt, so the digit after it
    // is compared too.
    EXPECT_EQ("*** PRESS ANY KEY ***2", screen_at(30, 23, 22));
}

TEST_F(DocviewTest, AShortLastRecordIsShownAsText)
{
    // The second record has only 11 bytes, since it is not passed through the padding helper.
    write("short.dat", record("FIRST#") + "LAST BIT#xx");
    script.keys(" ");
    show_file("short.dat");
    EXPECT_EQ("END OF FILE DURING READ IN show_file().", screen_text(1));
    script.keys(" ");
    EXPECT_TRUE(run([] {
        console_clrscr();
        show_file("short.dat");
    }));
}

TEST_F(DocviewTest, ConvertsADocument)
{
    write("test.doc", "TITLE#\n@#\nTEXT#\n%");
    show_file("test.doc");
    EXPECT_EQ(record("TITLE#") + record("@#") + record("TEXT#") + record("%"), read("test.dat"));
    EXPECT_EQ(0, script.waits); // converted, not shown

    // A line with no mark gives no record; the last line counts once with or
    // without its line end.
    write("more.DOC", "KEEP#\n@\nno mark here\nEND%\n");
    // The upper-case ending converts as well; the two lines without # or % add nothing, leaving
    // 160 bytes.
    show_file("more.DOC");
    EXPECT_EQ(record("KEEP#") + record("END%"), read("more.dat"));
}

TEST_F(DocviewTest, MixedCaseDocIsARecordFile)
{
    write("notes.Doc", record("SHOWN#") + record("%"));
    EXPECT_FALSE(run([] { show_file("notes.Doc"); }));
    EXPECT_EQ("SHOWN", screen_text(1));
}

TEST_F(DocviewTest, ConverterFailures)
{
    script.keys(" ");
    mkrandfile("noperiod");
    EXPECT_EQ("No period in filename in mkrandfile().", screen_at(20, 12, 38));

    // A missing document leaves the record file that exists untouched.
    write("gone.dat", "precious");
    script.keys(" ");
    mkrandfile("gone.doc");
    EXPECT_EQ("*** CANNOT OPEN gone.doc ***", screen_at(30, 12, 28));
    EXPECT_EQ("*** PRESS ANY KEY ***", screen_at(32, 23, 21));
    // This holds only if the document is opened before the record file is created, since creating
    // it would empty gone.dat.
    EXPECT_EQ("precious", read("gone.dat"));

    // The record file is named after the first period, here that of the
    // directory; its name is then too long to be made.
    std::string dir = std::string(252, 'A') + ".d";
    // The directory name has 254 bytes and fits the usual limit of 255. Cut at the period and
    // given .dat, it has 256 and cannot be created.
    mkdir(dir.c_str(), 0700);
    write(dir + "/x.doc", "X#\n");
    script.keys(" ");
    mkrandfile((dir + "/x.doc").c_str());
    EXPECT_EQ("*** CANNOT OPEN OUTFILE.DAT ***", screen_at(30, 12, 31));
}

TEST_F(DocviewTest, TheProgramInformationMenu)
{
    script.keys("0");
    docs();
    EXPECT_EQ("                PROGRAM INFORMATION", screen_at(14, 10, 35));
    EXPECT_EQ("<3> UPDATES - PAST, PRESENT, FUTURE (MORE FEATURE INFO)", screen_at(14, 14, 55));
}

} // namespace
