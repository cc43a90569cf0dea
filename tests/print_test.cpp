// Printing: the bytes of whole print jobs, the page layouts, and where a
// job goes.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "engine/engine.h"
#include "engine/print.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "shell/shell.h"
#include "tests/shaped_fixture.h"
#include "tests/support.h"

using namespace state;

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace
{

std::string esc(const std::string &rest) { return "\x1b" + rest; }
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string bs(int n) { return std::string(static_cast<std::size_t>(n), '\b'); }

std::string slurp(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The control codes of the printers.
const std::string LQ1_ON = esc("x\1"), LQ1_OFF = esc("x\0"s);
const std::string LQ2_ON = esc("I\3"), LQ2_OFF = esc("I\0"s);
const std::string LQ3_ON = esc("4"), LQ3_OFF = esc("5");
const std::string FL14_ON = esc("t\1") + esc("6"), FL14_OFF = esc("t\0"s);
const std::string FL23_ON = esc("6"), FL23_OFF = esc("7");
const std::string SPACING = esc("3\x17");
const std::string SPACING_BACK = esc("3\x1e");

class PrintTest : public GridgenTest
{
  protected:
    void SetUp() override
    {
        GridgenTest::SetUp();
        dir = fs::temp_directory_path() /
              ("gridgen-print-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        raw = dir / "printer.raw";
        ::setenv("GRIDGEN_PRINTER", ("raw:" + raw.string()).c_str(), 1);
        printer_start();

        // A 3 x 2 puzzle of two words.
        prev = 1;
        std::strcpy(nam, "PETS");
        hr = 3;
        vt = 2;
        std::strcpy(pln[1], "C  A  T  ");
        std::strcpy(pln[2], "D  O  G  ");
        std::strcpy(wd[1], "CAT");
        std::strcpy(wd[2], "DOG");
        i = 2;
        max1 = 3;
        std::strcpy(mat_line(uln, 1), "  _  _  _");
        std::strcpy(mat_line(sln, 1), " [C  A  T]");
        std::strcpy(mat_line(uln, 2), "  -  -  -");
        std::strcpy(mat_line(sln, 2), "  D  O  G");
        std::strcpy(mat_line(uln, 3), " ");
    }
    void TearDown() override
    {
        ::unsetenv("GRIDGEN_PRINTER");
        ::unsetenv("GRIDGEN_PAPER");
        ::unsetenv("GRIDGEN_SHEET");
        fs::remove_all(dir);
        GridgenTest::TearDown();
    }

    // Runs the print dialog on the keys given; true when it came back by itself
    // with every key used.
    bool print(const std::string &keys)
    {
        script.keys(keys);
        bool returned = run([] { print_puz(); });
        return returned && !script.pending();
    }

    // The pages of the fixture puzzle as the printer gets them (tbpuz 33).
    std::string puzzle_page()
    {
        return sp(35) + "PETS" + bs(4) + "PETS\r\n" + "\r\n\n" + sp(33) + "  C  A  T  \r\n\n" +
               sp(33) + "  D  O  G  \r\n\n" + "\r\n\n\n\n";
    }
    std::string word_list_page()
    {
        return sp(32) + "WORD LIST: PETS" + bs(15) + "WORD LIST: PETS\r\n\n\n" +
               "     CAT   DOG   \r\n" + "\f";
    }
    std::string solution_page()
    {
        return sp(32) + "SOLUTION: PETS" + bs(14) + "SOLUTION: PETS\r\n\n\n" + sp(33) +
               "    _  _  _\r\n" + sp(33) + "   [C  A  T]\r\n" + sp(33) + "    -  -  -\r\n" +
               sp(33) + "    D  O  G\r\n" + sp(33) + "   \r\n" + "\r\n\f" + SPACING_BACK;
    }

    fs::path dir, raw;
};

// The codes each printer gets before a copy and after each answer.
struct CodeCase {
    int printer, quality, char_set;
    std::string before, after;
};

// The standard printer with another set than English is refused before a
// question (TheStandardPrinterRefusesForeignSets).
const CodeCase CODE_CASES[] = {
    {0, 0, 1, "", ""},
    {0, 1, 1, "", ""},
    {1, 0, 1, SPACING, ""},
    {1, 1, 1, LQ1_ON + SPACING, LQ1_OFF},
    {1, 0, 2, FL14_ON + SPACING, FL14_OFF},
    {1, 1, 2, LQ1_ON + FL14_ON + SPACING, FL14_OFF + LQ1_OFF},
    {2, 0, 1, SPACING, ""},
    {2, 1, 1, LQ2_ON + SPACING, LQ2_OFF},
    {2, 0, 2, FL23_ON + SPACING, FL23_OFF},
    {2, 1, 2, LQ2_ON + FL23_ON + SPACING, FL23_OFF + LQ2_OFF},
    {3, 0, 1, SPACING, ""},
    {3, 1, 1, LQ3_ON + SPACING, LQ3_OFF},
    {3, 0, 2, FL23_ON + SPACING, FL23_OFF},
    {3, 1, 2, LQ3_ON + FL23_ON + SPACING, FL23_OFF + LQ3_OFF},
    {4, 0, 1, "", ""},
    {4, 1, 1, "", ""},
    {4, 0, 2, FL14_ON, FL14_OFF},
    {4, 1, 2, FL14_ON, FL14_OFF},
};

std::string trace(const CodeCase &c)
{
    return "printer " + std::to_string(c.printer) + ", quality " + std::to_string(c.quality) +
           ", char_set " + std::to_string(c.char_set);
}

} // namespace

// ---------------------------------------------------------------- whole jobs

TEST_F(PrintTest, OneCopyWithTheSolutionForEveryPrinter)
{
    for (const CodeCase &c : CODE_CASES) {
        SCOPED_TRACE(trace(c));
        printer = static_cast<i16>(c.printer);
        quality = static_cast<i16>(c.quality);
        char_set = static_cast<i16>(c.char_set);
        // A copy, with the solution, no second copy, a key for the report.
        ASSERT_TRUE(print("110 "));
        std::string expected =
            c.before + puzzle_page() + word_list_page() + solution_page() + c.after + c.after;
        EXPECT_EQ(expected, printer_job());
        EXPECT_EQ(expected, slurp(raw));
        EXPECT_EQ(1, sol_flag);
        EXPECT_EQ(33, tbpuz);
    }
}

TEST_F(PrintTest, NoAtOnceSendsOnlyTheSwitchingOffCodes)
{
    for (const CodeCase &c : CODE_CASES) {
        SCOPED_TRACE(trace(c));
        fs::remove(raw);
        printer = static_cast<i16>(c.printer);
        quality = static_cast<i16>(c.quality);
        char_set = static_cast<i16>(c.char_set);
        // Bytes on their way to a printer are reported, and the report waits
        // for a key; a job of no bytes at all sends nothing and says nothing.
        ASSERT_TRUE(print(c.after.empty() ? "0" : "0 "));
        EXPECT_EQ(c.after, printer_job());
        EXPECT_EQ(!c.after.empty(), fs::exists(raw));
        if (!c.after.empty()) {
            EXPECT_EQ(c.after, slurp(raw));
        }
    }
}

TEST_F(PrintTest, OneCopyWithoutTheSolution)
{
    printer = 1;
    quality = 1;
    ASSERT_TRUE(print("100 "));
    EXPECT_EQ(0, sol_flag);
    EXPECT_EQ(LQ1_ON + SPACING + puzzle_page() + word_list_page() + LQ1_OFF + LQ1_OFF,
              printer_job());
}

TEST_F(PrintTest, TwoCopiesSwitchOffAfterEachAnswer)
{
    printer = 2;
    char_set = 3;
    // First copy with the solution, second without, then no.
    ASSERT_TRUE(print("11100 "));
    std::string copy = FL23_ON + SPACING + puzzle_page() + word_list_page();
    EXPECT_EQ(copy + solution_page() + FL23_OFF + copy + FL23_OFF + FL23_OFF, printer_job());
}

TEST_F(PrintTest, TheSolutionPageRestoresTheLineSpacingOnEveryPrinter)
{
    for (int code = 0; code <= 4; ++code) {
        SCOPED_TRACE("printer " + std::to_string(code));
        printer = static_cast<i16>(code);
        ASSERT_TRUE(print("11110 ")); // two copies, both with the solution
        std::string job = printer_job();
        std::string end = "\r\n\f" + SPACING_BACK;
        std::size_t first = job.find(end);
        ASSERT_NE(std::string::npos, first);
        EXPECT_NE(std::string::npos, job.find(end, first + 1));
    }
}

TEST_F(PrintTest, TheQuestionsAndTheReportOnScreen)
{
    ASSERT_FALSE(run([] { print_puz(); }));
    EXPECT_EQ("PROCEED TO PRINT A COPY OF THE PUZZLE?", screen_at(20, 10, 38));
    EXPECT_EQ("<0> = NO", screen_at(20, 12, 8));
    EXPECT_EQ("<1> = YES", screen_at(20, 13, 9));
    script.keys("1");
    ASSERT_FALSE(run([] { print_puz(); }));
    EXPECT_EQ("SOLUTION PRINT?", screen_at(30, 10, 15));
    script.keys("110");
    ASSERT_FALSE(run([] { print_puz(); })); // stops at the report
    EXPECT_EQ("THE PRINTOUT WENT TO:", screen_text(10).substr(4));
    EXPECT_EQ(raw.string(), screen_text(12).substr(4));
    EXPECT_EQ(std::to_string(printer_job().size()) + " BYTES OF PRINTER CODES",
              screen_text(14).substr(4));
    EXPECT_EQ("*** PRESS ANY KEY ***", screen_at(30, 24, 21));
}

// ---------------------------------------------------------------- layout

TEST_F(PrintTest, TitleIndentsOfATwentyCharacterTitle)
{
    std::strcpy(nam, "ABCDEFGHIJKLMNOPQRST");
    std::FILE *out = printer_stream();
    printer_start();
    print_puzzle(out, puzzle_from_state());
    EXPECT_EQ(sp(27) + "ABCDEFGHIJKLMNOPQRST" + bs(20), printer_job().substr(0, 67));
    printer_start();
    print_word_list(out, puzzle_from_state());
    EXPECT_EQ(sp(24) + "WORD LIST: ", printer_job().substr(0, 35));
    printer_start();
    print_solution(out);
    EXPECT_EQ(sp(24) + "SOLUTION: ", printer_job().substr(0, 34));
}

TEST_F(PrintTest, WordListRunsDownFiveColumnsOfTwoRows)
{
    const char *words[] = {"", "ALLIGATORS", "BEAR", "CAMEL", "DOG", "ELK", "FERRET", "GNU"};
    for (int k = 1; k <= 7; ++k)
        std::strcpy(wd[k], words[k]);
    i = 7;
    max1 = 10; // sep 13: 5 columns, 2 rows
    std::strcpy(nam, "ZOO");
    printer_start();
    print_word_list(printer_stream(), puzzle_from_state());
    std::string heading = sp(32) + "WORD LIST: ZOO" + bs(14) + "WORD LIST: ZOO\r\n\n\n";
    EXPECT_EQ(heading + "     ALLIGATORS   CAMEL        ELK          GNU          \r\n"
                        "     BEAR         DOG          FERRET       \r\n"
                        "\f",
              printer_job());
}

TEST_F(PrintTest, PuzzleMarginFollowsTheWidth)
{
    struct {
        int hr, tbpuz;
    } cases[] = {{25, 0}, {11, 21}, {10, 23}, {3, 33}};
    for (auto c : cases) {
        SCOPED_TRACE("hr " + std::to_string(c.hr));
        hr = static_cast<i16>(c.hr);
        ASSERT_TRUE(print("100 "));
        EXPECT_EQ(c.tbpuz, tbpuz);
        std::string first_row = sp(c.tbpuz) + "  C  A  T  ";
        EXPECT_NE(std::string::npos, printer_job().find("\r\n\n" + first_row));
    }
}

TEST_F(PrintTest, PageWritersOnAFileLeaveOutThePrinterOnlyOutput)
{
    tbpuz = 33;
    std::string text;
    ASSERT_TRUE(files_render(
        [](std::FILE *out) {
            const Puzzle p = puzzle_from_state();
            print_puzzle(out, p);
            print_word_list(out, p);
            print_solution(out);
            return true;
        },
        text));
    // No doubled title, no form feed after the word list; the solution's
    // heading is struck twice and its page ends the same on any stream.
    EXPECT_EQ(sp(35) + "PETS\r\n\n" + sp(33) + "  C  A  T  \r\n\n" + sp(33) + "  D  O  G  \r\n\n" +
                  "\r\n\n\n\n" + sp(32) + "WORD LIST: PETS\r\n\r\n" + "     CAT   DOG   \r\n" +
                  solution_page(),
              text);
}

TEST_F(PrintTest, ControlBytesInThePuzzleNeverReachThePrinter)
{
    // However they got into memory: the title, a word, a grid letter and
    // the letters of the solution, each with a printer code in it.
    std::strcpy(nam, "HEL\x1b"
                     "DLO");
    std::strcpy(wd[1], "C\fT");
    std::strcpy(pln[2], "D  \x7f  G  ");
    plot[1][1] = 'C';
    plot[2][1] = '\x1b';
    plot[3][1] = 'T';
    ends[1][1] = END_FIRST_H;
    sides[2][1] = SIDE_H;
    ends[3][1] = END_LAST_H;
    circle_words();
    printer = 1;
    ASSERT_TRUE(print("110 "));
    std::string job = printer_job();
    ASSERT_EQ(0u, job.find(SPACING));
    ASSERT_EQ(job.size() - SPACING_BACK.size(), job.rfind(SPACING_BACK));
    std::string pages =
        job.substr(SPACING.size(), job.size() - SPACING.size() - SPACING_BACK.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(pages[k]);
        bool layout = c == '\r' || c == '\n' || c == '\b' || c == '\f';
        EXPECT_TRUE(layout || (c >= 0x20 && c != 0x7F)) << "code " << int(c) << " at byte " << k;
    }
    EXPECT_NE(std::string::npos, pages.find("HEL?DLO" + bs(7) + "HEL?DLO\r\n"));
    EXPECT_NE(std::string::npos, pages.find("WORD LIST: HEL?DLO"));
    EXPECT_NE(std::string::npos, pages.find("SOLUTION: HEL?DLO"));
    EXPECT_NE(std::string::npos, pages.find("  D  ?  G  \r\n"));
    EXPECT_NE(std::string::npos, pages.find("     C?T   DOG"));
    EXPECT_NE(std::string::npos, pages.find("___\b\b\b?")) << "the solution's grid letter";
}

TEST_F(PrintTest, PrintLineFramesTheLine)
{
    printer_start();
    print_line(printer_stream(), "|A\\");
    print_line(printer_stream(), "");
    EXPECT_EQ("  |A\\\r\n  \r\n", printer_job());
}

// ---------------------------------------------------------------- destinations

TEST_F(PrintTest, AMissingDirectoryIsReportedAndPrintingGoesOn)
{
    std::string path = (dir / "no-such-dir" / "out.raw").string();
    ::setenv("GRIDGEN_PRINTER", ("raw:" + path).c_str(), 1);
    script.keys("100");
    ASSERT_FALSE(run([] { print_puz(); })); // stops at the report
    // The long path wraps; the reason follows below it.
    ASSERT_GT(path.size(), 60u);
    EXPECT_EQ("CANNOT PRINT TO " + path + ":", screen_text(10).substr(4) + screen_text(11));
    EXPECT_EQ("No such file or directory", screen_text(13).substr(4));
    EXPECT_GE(script.bells, 1);
    EXPECT_FALSE(fs::exists(path));
    // The program goes on: the next job, to a good destination, works.
    ::setenv("GRIDGEN_PRINTER", ("raw:" + raw.string()).c_str(), 1);
    ASSERT_TRUE(print("100 "));
    EXPECT_EQ(printer_job(), slurp(raw));
}

// A path too long for the screen keeps its end after "...", and the key
// line under it stays clear, whether the job went there or not.
TEST_F(PrintTest, ALongPathIsCutAboveTheKeyLine)
{
    fs::path deep = dir;
    for (char c : {'a', 'b', 'c', 'd'})
        deep /= std::string(200, c);
    fs::create_directories(deep);
    struct Case {
        fs::path target;
        const char *head;
    };
    for (const Case &c : {Case{deep / "out.raw", "THE PRINTOUT WENT TO:"},
                          Case{deep / "missing" / "out.raw", "CANNOT PRINT TO "}}) {
        ::setenv("GRIDGEN_PRINTER", ("raw:" + c.target.string()).c_str(), 1);
        script.keys("100");
        ASSERT_FALSE(run([] { print_puz(); })) << c.target; // stops at the report
        std::string shown;
        for (int r = 10; r <= 22; ++r)
            shown += screen_row(r);
        EXPECT_NE(std::string::npos, shown.find(c.head)) << shown;
        std::string path = c.target.string();
        EXPECT_GT(path.size(), 800u);
        EXPECT_NE(std::string::npos, shown.find("...")) << shown;
        EXPECT_NE(std::string::npos, shown.find(path.substr(path.size() - 300))) << shown;
        EXPECT_EQ("", screen_text(23));
        EXPECT_EQ(std::string(29, ' ') + "*** PRESS ANY KEY ***", screen_text(24));
    }
}

TEST_F(PrintTest, AFailingWriteIsReported)
{
    ::setenv("GRIDGEN_PRINTER", "raw:/dev/full", 1);
    script.keys("100");
    ASSERT_FALSE(run([] { print_puz(); }));
    EXPECT_EQ("CANNOT PRINT TO /dev/full:", screen_text(10).substr(4));
    EXPECT_EQ("No space left on device", screen_text(12).substr(4));
    // The report waits for one key, and then the dialog is over.
    ASSERT_TRUE(print("100 "));
    EXPECT_EQ("CANNOT PRINT TO /dev/full:", screen_text(10).substr(4));
}

TEST_F(PrintTest, AnUnknownDestinationAsksNothing)
{
    for (const char *value : {"paper", "raw:", "pdf:", "dotmatrix:", "lp:", "LP"}) {
        SCOPED_TRACE(value);
        ::setenv("GRIDGEN_PRINTER", value, 1);
        ASSERT_FALSE(run([] { print_puz(); })); // waits at the message
        EXPECT_EQ("GRIDGEN_PRINTER=" + std::string(value) + " NAMES NO PRINTER DESTINATION.",
                  screen_text(10).substr(4));
        script.keys(" ");
        ASSERT_TRUE(run([] { print_puz(); }));
        EXPECT_FALSE(fs::exists(raw));
    }
}

TEST_F(PrintTest, NoPuzzleNoJob)
{
    prev = 0;
    script.keys(" "); // the no-puzzle notice
    run([] { print_puz(); });
    EXPECT_EQ("", printer_job());
    EXPECT_FALSE(fs::exists(raw));
}

TEST_F(PrintTest, APdfOfNoPageIsNotMade)
{
    fs::path pdf = dir / "out.pdf";
    ::setenv("GRIDGEN_PRINTER", ("pdf:" + pdf.string()).c_str(), 1);
    printer = 1;
    quality = 1;
    ASSERT_TRUE(print("/")); // no report either
    EXPECT_EQ("", printer_job());
    EXPECT_FALSE(fs::exists(pdf));
}

// ---------------------------------------------------------------- PDF and lp

namespace
{

bool is_pdf(const fs::path &path) { return slurp(path).rfind("%PDF-", 0) == 0; }

// The text of a PDF as pdftotext reads it, each page ended by a form feed.
std::string pdf_text(const fs::path &pdf)
{
    const fs::path out = fs::path(pdf.string() + ".txt");
    const std::string cmd = "pdftotext '" + pdf.string() + "' '" + out.string() + "'";
    EXPECT_EQ(0, std::system(cmd.c_str())) << cmd;
    return slurp(out);
}

// The pages of pdf_text.
std::vector<std::string> pdf_pages(const fs::path &pdf)
{
    std::vector<std::string> pages;
    std::string text = pdf_text(pdf);
    for (std::size_t at = 0, ff; (ff = text.find('\f', at)) != std::string::npos; at = ff + 1)
        pages.push_back(text.substr(at, ff - at));
    return pages;
}

bool has(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// The height of the box pdftotext gives the first word text of a PDF.
double pdf_word_height(const fs::path &pdf, const std::string &text)
{
    const fs::path out = fs::path(pdf.string() + ".html");
    const std::string cmd = "pdftotext -bbox '" + pdf.string() + "' '" + out.string() + "'";
    EXPECT_EQ(0, std::system(cmd.c_str())) << cmd;
    std::istringstream in(slurp(out));
    for (std::string line; std::getline(in, line);) {
        if (!has(line, ">" + text + "</word>"))
            continue;
        double y0 = 0, y1 = 0;
        std::sscanf(line.c_str() + line.find("yMin="), "yMin=\"%lf\"", &y0);
        std::sscanf(line.c_str() + line.find("yMax="), "yMax=\"%lf\"", &y1);
        return y1 - y0;
    }
    return 0;
}

// A stand-in for CUPS lp: records its arguments one to a line, keeps a copy
// of the file it was given, and answers as lp does.
void fake_lp(const fs::path &bin, int status, const std::string &answer)
{
    fs::create_directories(bin);
    std::ofstream out(bin / "lp");
    out << "#!/bin/sh\n"
        << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (bin / "args").string()
        << "\"\n"
        << "for a in \"$@\"; do last=\"$a\"; done\n"
        << "cp \"$last\" \"" << (bin / "job.pdf").string() << "\"\n"
        << "echo '" << answer << "'\n"
        << "exit " << status << "\n";
    out.close();
    fs::permissions(bin / "lp", fs::perms::owner_all);
}

class PrintPdfTest : public PrintTest
{
  protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        old_cwd = fs::current_path();
    }
    void TearDown() override
    {
        ::setenv("PATH", old_path.c_str(), 1);
        fs::current_path(old_cwd);
        PrintTest::TearDown();
    }
    std::string old_path;
    fs::path old_cwd;
};

} // namespace

TEST_F(PrintPdfTest, PdfPathGetsTheWorksheet)
{
    fs::path pdf = dir / "out.pdf";
    ::setenv("GRIDGEN_PRINTER", ("pdf:" + pdf.string()).c_str(), 1);
    printer = 1;
    ASSERT_TRUE(print("\r1 "));
    EXPECT_EQ("THE PRINTOUT WENT TO:", screen_text(10).substr(4));
    EXPECT_EQ(pdf.string(), screen_text(12).substr(4));
    EXPECT_EQ("A PDF OF THE WORKSHEET", screen_text(14).substr(4));
    const std::vector<std::string> pages = pdf_pages(pdf);
    ASSERT_EQ(2u, pages.size());
    EXPECT_TRUE(has(pages[0], "PETS") && has(pages[0], "WORD LIST: PETS")) << pages[0];
    EXPECT_TRUE(has(pages[0], "page 1 of 2")) << pages[0];
    EXPECT_TRUE(has(pages[1], "SOLUTION: PETS")) << pages[1];
}

// The copies are asked once, then the solution; each copy is a set of
// pages numbered on its own.
TEST_F(PrintPdfTest, EachCopyIsASetNumberedOnItsOwn)
{
    fs::path pdf = dir / "out.pdf";
    ::setenv("GRIDGEN_PRINTER", ("pdf:" + pdf.string()).c_str(), 1);
    script.keys("2");
    EXPECT_FALSE(run([] { print_puz(); }));
    EXPECT_EQ("HOW MANY COPIES?", screen_text(10).substr(29));
    EXPECT_EQ("2\xE2\x94\xA4", screen_text(12).substr(29));
    ASSERT_TRUE(print("2\r1 "));
    std::vector<std::string> pages = pdf_pages(pdf);
    ASSERT_EQ(4u, pages.size());
    for (int k : {0, 2}) {
        EXPECT_TRUE(has(pages[k], "WORD LIST: PETS") && has(pages[k], "page 1 of 2")) << k;
        EXPECT_TRUE(has(pages[k + 1], "SOLUTION: PETS") && has(pages[k + 1], "page 2 of 2")) << k;
    }
    // Enter alone is one copy; 0 and 100 are no number of copies.
    script.bells = 0;
    ASSERT_TRUE(print("0\r\b\r0 "));
    EXPECT_EQ(1, script.bells);
    EXPECT_EQ(1u, pdf_pages(pdf).size());
    ASSERT_TRUE(print("100\r0 "));
    EXPECT_EQ(10u, pdf_pages(pdf).size());
    // "/" gets out: nothing is printed.
    fs::remove(pdf);
    ASSERT_TRUE(print("/"));
    EXPECT_FALSE(fs::exists(pdf));
}

// The answer key in a file of its own: once, beside the copies; with no
// key the question is not asked.
TEST_F(PrintPdfTest, TheAnswerKeyInItsOwnFileOrNone)
{
    fs::path pdf = dir / "out.pdf";
    ::setenv("GRIDGEN_PRINTER", ("pdf:" + pdf.string()).c_str(), 1);
    sheet_key = 1;
    ASSERT_TRUE(print("3\r1 "));
    EXPECT_EQ(3u, pdf_pages(pdf).size());
    std::vector<std::string> key = pdf_pages(dir / "out-key.pdf");
    ASSERT_EQ(1u, key.size());
    EXPECT_TRUE(has(key[0], "SOLUTION: PETS") && has(key[0], "page 1 of 1")) << key[0];
    std::string shown = screen_dump();
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
    EXPECT_NE(std::string::npos, shown.find("out-key.pdf")) << shown;
    sheet_key = 2;
    ASSERT_TRUE(print("\r ")); // no solution question
    EXPECT_EQ(1u, pdf_pages(pdf).size());
}

TEST_F(PrintPdfTest, LargePrintFromGridgenSheet)
{
    fs::path pdf = dir / "out.pdf";
    ::setenv("GRIDGEN_PRINTER", ("pdf:" + pdf.string()).c_str(), 1);
    ::setenv("GRIDGEN_SHEET", "standard", 1);
    ASSERT_TRUE(print("\r0 "));
    const double standard = pdf_word_height(pdf, "C");
    ::setenv("GRIDGEN_SHEET", "large", 1);
    ASSERT_TRUE(print("\r0 "));
    const double large = pdf_word_height(pdf, "C");
    ::unsetenv("GRIDGEN_SHEET");
    // The standard sheet's cells grow with the page up to 18 mm; large
    // print's reach 20 mm, so its letters are larger still.
    EXPECT_GT(standard, 0);
    EXPECT_GT(large, standard);
}

// A paper or form the worksheet's variables cannot mean is told before
// any question, by each destination that prints the worksheet, and nothing
// is printed; the printer bytes have neither, so raw: and dotmatrix: print
// as ever.
TEST_F(PrintPdfTest, AnUnknownPaperOrFormIsToldBeforeAnyQuestion)
{
    fake_lp(dir / "bin", 0, "request id is lp-1 (1 file(s))");
    ::setenv("PATH", ((dir / "bin").string() + ":" + old_path).c_str(), 1);
    fs::current_path(dir);
    struct Bad {
        const char *name, *value, *error, *hint;
    };
    const Bad bads[] = {
        {"GRIDGEN_PAPER", "a5", "GRIDGEN_PAPER=\"a5\" NAMES NO PAPER SIZE; USE a4 OR letter.",
         "UNSET, THE SYSTEM'S PAPER SIZE (ELSE a4)."},
        {"GRIDGEN_PAPER", "A4 ", "GRIDGEN_PAPER=\"A4 \" NAMES NO PAPER SIZE; USE a4 OR letter.",
         "UNSET, THE SYSTEM'S PAPER SIZE (ELSE a4)."},
        {"GRIDGEN_SHEET", "LARGE PRINT",
         "GRIDGEN_SHEET=\"LARGE PRINT\" NAMES NO WORKSHEET FORM; USE standard OR large.",
         "UNSET, THE SAVED DEFAULT (ELSE standard)."},
    };
    const fs::path out = dir / "out.pdf", bytes = dir / "out.raw";
    for (const Bad &bad : bads)
        for (const std::string &dest : {"pdf:" + out.string(), std::string(), std::string("lp"),
                                        "raw:" + bytes.string(), "dotmatrix:" + out.string()}) {
            SCOPED_TRACE(std::string(bad.name) + "=" + bad.value + " to " + dest);
            ::unsetenv("GRIDGEN_PAPER");
            ::unsetenv("GRIDGEN_SHEET");
            ::setenv(bad.name, bad.value, 1);
            if (dest.empty())
                ::unsetenv("GRIDGEN_PRINTER");
            else
                ::setenv("GRIDGEN_PRINTER", dest.c_str(), 1);
            fs::remove(out);
            fs::remove(bytes);
            fs::remove(dir / "bin" / "args");
            fs::remove(dir / "pets.pdf");
            const bool bytes_only = dest.rfind("raw:", 0) == 0 || dest.rfind("dotmatrix:", 0) == 0;
            if (bytes_only) {
                ASSERT_TRUE(print("100 ")); // the printer's dialog, as ever
                EXPECT_EQ("THE PRINTOUT WENT TO:", screen_text(10).substr(4));
                EXPECT_TRUE(fs::exists(dest[0] == 'r' ? bytes : out));
                continue;
            }
            script.bells = 0;
            ASSERT_TRUE(print(" ")); // the key of the message, and no question
            EXPECT_EQ(bad.error, screen_text(10).substr(4));
            EXPECT_EQ(bad.hint, screen_text(12).substr(4));
            EXPECT_EQ("*** PRESS ANY KEY ***", screen_text(24).substr(29));
            EXPECT_GE(script.bells, 1);
            EXPECT_FALSE(fs::exists(out) || fs::exists(dir / "pets.pdf") ||
                         fs::exists(dir / "bin" / "args"));
        }
    ::unsetenv("GRIDGEN_PAPER");
    ::unsetenv("GRIDGEN_SHEET");

    // A good value in any case prints as before.
    ::setenv("GRIDGEN_PRINTER", ("pdf:" + out.string()).c_str(), 1);
    ::setenv("GRIDGEN_PAPER", "Letter", 1);
    ::setenv("GRIDGEN_SHEET", "STANDARD", 1);
    ASSERT_TRUE(print("\r0 "));
    ::unsetenv("GRIDGEN_PAPER");
    ::unsetenv("GRIDGEN_SHEET");
    EXPECT_EQ("A PDF OF THE WORKSHEET", screen_text(14).substr(4));
    EXPECT_TRUE(has(pdf_text(out), "WORD LIST: PETS"));
}

TEST_F(PrintPdfTest, DotmatrixPathGetsThePrintedPages)
{
    fs::path pdf = dir / "out.pdf";
    ::setenv("GRIDGEN_PRINTER", ("dotmatrix:" + pdf.string()).c_str(), 1);
    printer = 1;
    ASSERT_TRUE(print("110 ")); // the printer's dialog, as ever
    EXPECT_EQ(pdf.string(), screen_text(12).substr(4));
    EXPECT_EQ("A PDF OF THE PRINTED PAGES", screen_text(14).substr(4));
    // The sheets the printer fills: the puzzle with its list, then the
    // solution; no worksheet footers.
    const std::vector<std::string> pages = pdf_pages(pdf);
    ASSERT_EQ(2u, pages.size());
    EXPECT_TRUE(has(pages[0], "WORD LIST: PETS")) << pages[0];
    EXPECT_FALSE(has(pages[0], "page 1 of")) << pages[0];
}

// The printed sheet's settings reach the worksheet: the name and date
// line (on unless set off), small letters (off unless set on).
TEST_F(PrintPdfTest, TheSheetSettingsShapeTheWorksheet)
{
    EXPECT_EQ(1, sheet_name_line);
    EXPECT_EQ(0, sheet_lower);
    fs::path pdf = dir / "out.pdf";
    ::setenv("GRIDGEN_PRINTER", ("pdf:" + pdf.string()).c_str(), 1);
    struct Case {
        int name_line, lower;
    } cases[] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE("name line " + std::to_string(c.name_line) + ", small letters " +
                     std::to_string(c.lower));
        sheet_name_line = static_cast<i16>(c.name_line);
        sheet_lower = static_cast<i16>(c.lower);
        ASSERT_TRUE(print("\r0 "));
        const std::vector<std::string> pages = pdf_pages(pdf);
        ASSERT_EQ(1u, pages.size());
        const std::string &page = pages[0];
        EXPECT_EQ(c.name_line == 1, has(page, "Name") && has(page, "Date")) << page;
        EXPECT_TRUE(has(page, c.lower ? "cat" : "CAT")) << page;
        EXPECT_FALSE(has(page, c.lower ? "CAT" : "cat")) << page;
        EXPECT_TRUE(has(page, "PETS")) << "the title as typed: " << page;
    }
}

// A heart's printer bytes: blanks outside the shape on the puzzle page and
// the solution, "+" only in the message's cells, a line for the message to
// be written on and the message under the solution.
TEST_F(PrintPdfTest, AShapedPuzzlePrintsOnlyItsCells)
{
    const Puzzle heart = shaped_heart();
    puzzle_to_state(heart);
    assemble_solution_kept();
    printer = 1;
    for (const char *dest : {"raw:", "dotmatrix:"}) {
        SCOPED_TRACE(dest);
        const fs::path out = dir / "out";
        fs::remove(out);
        ::setenv("GRIDGEN_PRINTER", (dest + out.string()).c_str(), 1);
        ASSERT_TRUE(print("110 "));
        EXPECT_TRUE(fs::exists(out));
        const std::string job = printer_job();
        for (int y = 1; y <= heart.rows; ++y) {
            std::string row;
            for (int x = 1; x <= heart.cols; ++x)
                row += std::string(1, heart.in_mask(x, y) ? static_cast<char>(heart.letter(x, y))
                                                          : ' ') +
                       "  ";
            EXPECT_TRUE(has(job, "  " + row + "\r\n\n")) << "puzzle row " << y;
        }
        EXPECT_EQ(12, std::count(job.begin(), job.end(), '+')) << "the message's cells";
        EXPECT_TRUE(has(job, "THE LEFTOVER LETTERS SPELL A SECRET MESSAGE:\r\n\n"));
        EXPECT_TRUE(has(job, "SECRET MESSAGE: HAPPY FARMING\r\n\r\n\f"));
    }
}

// The standard printer's bytes have the English letters only: raw: and
// dotmatrix: refuse a puzzle of another set before any question, as the
// command line does, and print it for another printer; a worksheet prints
// any set.
TEST_F(PrintPdfTest, TheStandardPrinterRefusesForeignSets)
{
    const fs::path out = dir / "out.pdf", bytes = dir / "out.raw";
    struct Case {
        std::string dest;
        int printer, set;
        bool refused;
    } cases[] = {
        {"raw:" + bytes.string(), 0, 2, true},  {"dotmatrix:" + out.string(), 0, 5, true},
        {"raw:" + bytes.string(), 1, 2, false}, {"dotmatrix:" + out.string(), 4, 3, false},
        {"raw:" + bytes.string(), 0, 1, false}, {"pdf:" + out.string(), 0, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dest + ", printer " + std::to_string(c.printer) + ", set " +
                     std::to_string(c.set));
        ::setenv("GRIDGEN_PRINTER", c.dest.c_str(), 1);
        fs::remove(out);
        fs::remove(bytes);
        printer = static_cast<i16>(c.printer);
        char_set = static_cast<i16>(c.set);
        const bool worksheet = c.dest.rfind("pdf:", 0) == 0;
        script.bells = 0;
        if (c.refused) {
            ASSERT_TRUE(print(" "));
            EXPECT_EQ("THE STANDARD ASCII PRINTER HAS ONLY THE ENGLISH LETTERS.",
                      screen_text(10).substr(4));
            EXPECT_EQ(std::string("CHOOSE PRINTER 1 TO 4 FOR THE ") +
                          (c.set == 2 ? "FRENCH" : "ITALIAN") +
                          " SET, OR A PDF (SPECIAL FEATURES).",
                      screen_text(12).substr(4));
            EXPECT_GE(script.bells, 1);
            EXPECT_FALSE(fs::exists(out) || fs::exists(bytes)) << "nothing is printed";
        } else {
            ASSERT_TRUE(print(worksheet ? "\r0 " : "100 "));
            EXPECT_EQ("THE PRINTOUT WENT TO:", screen_text(10).substr(4));
            EXPECT_TRUE(fs::exists(c.dest[0] == 'r' ? bytes : out));
        }
    }
}

TEST_F(PrintPdfTest, ThePdfRendererFailureIsReported)
{
    ::setenv("GRIDGEN_PRINTER", "pdf:/dev/full", 1);
    script.keys("\r1");
    ASSERT_FALSE(run([] { print_puz(); }));
    EXPECT_EQ("CANNOT PRINT TO /dev/full:", screen_text(10).substr(4));
    EXPECT_NE("", screen_text(12));
}

TEST_F(PrintPdfTest, TheDefaultIsAWorksheetNamedAfterThePuzzle)
{
    ::unsetenv("GRIDGEN_PRINTER");
    fs::current_path(dir);
    std::ofstream("pets-2.pdf") << "kept";
    ASSERT_TRUE(print("\r0 "));
    ASSERT_TRUE(print("\r0 "));
    std::vector<std::string> made;
    for (const auto &entry : fs::directory_iterator(dir))
        made.push_back(entry.path().filename().string());
    std::sort(made.begin(), made.end());
    // Never over an earlier file: the taken name is passed by.
    EXPECT_EQ((std::vector<std::string>{"pets-2.pdf", "pets-3.pdf", "pets.pdf"}), made);
    EXPECT_EQ("kept", slurp(dir / "pets-2.pdf"));
    EXPECT_TRUE(has(pdf_text(dir / "pets.pdf"), "WORD LIST: PETS"));
    EXPECT_TRUE(is_pdf(dir / "pets-3.pdf"));
    // The report names the second one (a long name wraps onto the next row).
    std::string shown = screen_text(12).substr(4) + screen_text(13);
    EXPECT_EQ((dir / "pets-3.pdf").string(), shown);

    // A title with no letter at all still gets a name.
    std::strcpy(nam, "!!!");
    ASSERT_TRUE(print("\r0 "));
    EXPECT_TRUE(fs::exists(dir / "puzzle.pdf"));
}

// Another program swaps a symlink in for the claimed name before the PDF
// is drawn: the PDF goes into the file that was claimed, the link and its
// target are left alone, and the screen says the printout is not there.
TEST_F(PrintPdfTest, ALinkSwappedInForTheDefaultIsLeftAlone)
{
    ::unsetenv("GRIDGEN_PRINTER");
    fs::current_path(dir);
    static fs::path target;
    target = dir / "precious";
    std::ofstream(target) << "precious bytes";
    static std::string claimed;
    printer_claimed_hook = [](const std::string &name) {
        claimed = name;
        fs::remove(name);
        fs::create_symlink(target, name);
    };
    script.keys("\r0");
    bool ended = run([] { print_puz(); });
    printer_claimed_hook = nullptr;
    ASSERT_FALSE(ended); // waits at the report
    ASSERT_FALSE(claimed.empty());
    EXPECT_EQ("precious bytes", slurp(target));
    EXPECT_TRUE(fs::is_symlink(claimed));
    EXPECT_EQ(target, fs::read_symlink(claimed));
    EXPECT_EQ(0u, screen_text(10).find("    CANNOT PRINT TO "));
    EXPECT_NE(std::string::npos,
              screen_dump().find(claimed + ": the file was replaced while the PDF was written"));
    EXPECT_GE(script.bells, 1);
}

TEST_F(PrintPdfTest, TheDefaultInAMissingDirectoryLeavesNothing)
{
    ::unsetenv("GRIDGEN_PRINTER");
    fs::create_directories(dir / "gone");
    fs::current_path(dir / "gone");
    fs::remove(dir / "gone");
    script.keys("\r0");
    ASSERT_FALSE(run([] { print_puz(); }));
    EXPECT_EQ(0u, screen_text(10).find("    CANNOT PRINT TO "));
    EXPECT_NE(std::string::npos, screen_dump().find("No such file or directory"));
}

TEST_F(PrintPdfTest, LpGetsTheQueueAndNoScaling)
{
    fake_lp(dir / "bin", 0, "request id is office-7 (1 file(s))");
    ::setenv("PATH", ((dir / "bin").string() + ":" + old_path).c_str(), 1);
    ::setenv("GRIDGEN_PRINTER", "lp:office", 1);
    ASSERT_TRUE(print("\r1 "));
    std::string args = slurp(dir / "bin" / "args");
    std::string expected = "-d\noffice\n-o\nprint-scaling=none\n-t\ngridgen\n--\n";
    EXPECT_EQ(expected, args.substr(0, expected.size()));
    EXPECT_TRUE(has(pdf_text(dir / "bin" / "job.pdf"), "SOLUTION: PETS"));
    EXPECT_EQ("PRINTER QUEUE office (lp)", screen_text(12).substr(4));
    EXPECT_EQ("request id is office-7 (1 file(s))", screen_text(14).substr(4));
    // The temporary PDF is gone.
    std::string tmp = args.substr(args.rfind("--\n") + 3);
    tmp.pop_back();
    EXPECT_FALSE(fs::exists(tmp)) << tmp;
}

TEST_F(PrintPdfTest, LpFailuresAreReported)
{
    fake_lp(dir / "bin", 1, "lp: Error - The printer or class does not exist.");
    ::setenv("PATH", ((dir / "bin").string() + ":" + old_path).c_str(), 1);
    ::setenv("GRIDGEN_PRINTER", "lp", 1);
    script.keys("\r0");
    ASSERT_FALSE(run([] { print_puz(); }));
    EXPECT_EQ("CANNOT PRINT TO THE DEFAULT PRINTER (lp):", screen_text(10).substr(4));
    EXPECT_EQ("lp: Error - The printer or class does not exist.", screen_text(12).substr(4));
    EXPECT_EQ("-o", slurp(dir / "bin" / "args").substr(0, 2)); // no -d without a queue

    ::setenv("PATH", (dir / "nothing").string().c_str(), 1);
    script.keys("\r0");
    ASSERT_FALSE(run([] { print_puz(); }));
    EXPECT_EQ("cannot run lp: No such file or directory", screen_text(12).substr(4));
}

// Every file destination whose writes fail part way (here at a file size
// limit): the failure is reported, a printout file is not left half
// written, and a link at the name stays as it was.
TEST_F(PrintPdfTest, AFileThatFailsPartWayIsRemovedALinkKept)
{
    struct sigaction ignore = {}, old_action = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old_action);
    struct rlimit old_limit;
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    for (const char *kind : {"raw:", "pdf:", "dotmatrix:"})
        for (bool link : {false, true}) {
            SCOPED_TRACE(std::string(kind) + (link ? " link" : " file"));
            const fs::path target = dir / "target", name = dir / "out";
            fs::remove(name);
            fs::remove(target);
            if (link) {
                std::ofstream(target) << "old";
                fs::create_symlink(target, name);
            }
            ::setenv("GRIDGEN_PRINTER", (kind + name.string()).c_str(), 1);
            script.keys(std::string(kind) == "pdf:" ? "\r1" : "110");
            struct rlimit small = old_limit;
            small.rlim_cur = 100; // below any job, PDF or bytes
            ::setrlimit(RLIMIT_FSIZE, &small);
            const bool ended = run([] { print_puz(); });
            ::setrlimit(RLIMIT_FSIZE, &old_limit);
            ASSERT_FALSE(ended); // waits at the report
            EXPECT_EQ(0u, screen_text(10).find("    CANNOT PRINT TO ")) << screen_dump();
            std::string shown = screen_dump();
            shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
            EXPECT_NE(std::string::npos, shown.find(std::strerror(EFBIG))) << shown;
            EXPECT_EQ(link, fs::is_symlink(name));
            EXPECT_EQ(link, fs::exists(name));
        }
    ::sigaction(SIGXFSZ, &old_action, nullptr);
}
