// The printer renderer on byte streams: where the head strikes what, per
// printer family, and the PDF it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/dotmatrix.h"
#include "tests/dotmatrix_job.h"

using namespace std::string_literals;

namespace
{

constexpr int TOP = DOTMATRIX_TOP;
constexpr int SIXTH = DOTMATRIX_UNITS / 6;

// The glyphs struck at one cell of a sheet, in code order, as UTF-32.
std::u32string cell(const DotmatrixPage &page, int column, int y)
{
    std::u32string out;
    for (const DotmatrixStrike &s : page.strikes)
        if (s.column == column && s.y == y)
            out += s.glyph;
    return out;
}

const DotmatrixStrike *find(const DotmatrixPage &page, char32_t glyph)
{
    for (const DotmatrixStrike &s : page.strikes)
        if (s.glyph == glyph)
            return &s;
    return nullptr;
}

// Everything struck on a sheet, in order, for messages.
std::string dump(const std::vector<DotmatrixPage> &pages)
{
    std::ostringstream out;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const DotmatrixStrike &s : pages[p].strikes)
            out << "[sheet " << p << " col " << s.column << " y " << s.y << " U+" << std::hex
                << static_cast<unsigned>(s.glyph) << std::dec << " x" << s.strikes
                << (s.italic ? " italic" : "") << "] ";
    return out.str();
}

std::string esc(std::string rest) { return "\x1b" + rest; }

TEST(Dotmatrix, OverstruckCellsHoldEveryGlyph)
{
    auto pages = dotmatrix_layout("A\b_\bB\b/  C", 1);
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ(U"/AB_", cell(pages[0], 0, TOP)) << dump(pages);
    EXPECT_EQ(U"C", cell(pages[0], 3, TOP));
    for (const DotmatrixStrike &s : pages[0].strikes)
        EXPECT_EQ(1, s.strikes);

    // The same glyph twice at one place: one strike, printed bold.
    pages = dotmatrix_layout("TITLE\b\b\b\b\bTITLE", 1);
    ASSERT_EQ(5u, pages[0].strikes.size()) << dump(pages);
    for (const DotmatrixStrike &s : pages[0].strikes)
        EXPECT_EQ(2, s.strikes);
}

TEST(Dotmatrix, BackspaceStopsAtColumnZero)
{
    auto pages = dotmatrix_layout("\b\bX\r\nAB\b\b\b\bC", 0);
    EXPECT_EQ(U"X", cell(pages[0], 0, TOP)) << dump(pages);
    EXPECT_EQ(U"AC", cell(pages[0], 0, TOP + SIXTH));
    EXPECT_EQ(U"B", cell(pages[0], 1, TOP + SIXTH));
}

TEST(Dotmatrix, LineFeedAndCarriageReturnMoveTheHead)
{
    // A line feed keeps the column; a carriage return alone stays on the line.
    auto pages = dotmatrix_layout("AB\nC\rD", 1);
    EXPECT_EQ(U"A", cell(pages[0], 0, TOP));
    EXPECT_EQ(U"C", cell(pages[0], 2, TOP + SIXTH)) << dump(pages);
    EXPECT_EQ(U"D", cell(pages[0], 0, TOP + SIXTH));
    // The 81st character of a line goes to the start of the next.
    pages = dotmatrix_layout(std::string(80, '-') + "Z", 1);
    EXPECT_EQ(U"Z", cell(pages[0], 0, TOP + SIXTH)) << dump(pages);
}

struct Pitch {
    int printer;
    int unit; // units of one step of ESC 3 n
};

TEST(Dotmatrix, LineSpacingSetsThePitchOfEachFamily)
{
    const Pitch cases[] = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 6}};
    for (const Pitch &c : cases) {
        SCOPED_TRACE("printer " + std::to_string(c.printer));
        // Power-up spacing 1/6 inch, then 23 steps; 100 lines land exactly.
        std::string job = "A\r\n" + esc("3\x17") + "B";
        for (int k = 0; k < 99; ++k)
            job += "\r\n";
        job += "C";
        auto pages = dotmatrix_layout(job, c.printer);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(U"B", cell(pages[0], 0, TOP + SIXTH)) << dump(pages);
        int y = TOP + SIXTH + 99 * 23 * c.unit;
        int sheet = y / DOTMATRIX_PAGE;
        ASSERT_LT(sheet, static_cast<int>(pages.size()));
        EXPECT_EQ(U"C", cell(pages[sheet], 0, y - sheet * DOTMATRIX_PAGE)) << dump(pages);
    }
}

TEST(Dotmatrix, FormFeedStartsASheet)
{
    auto pages = dotmatrix_layout("A\r\n\fB", 1);
    ASSERT_EQ(2u, pages.size()) << dump(pages);
    EXPECT_EQ(U"A", cell(pages[0], 0, TOP));
    EXPECT_EQ(U"B", cell(pages[1], 0, TOP));
    // A form feed at the end ejects the sheet and starts no other; one on
    // an empty sheet feeds it out blank.
    EXPECT_EQ(1u, dotmatrix_layout("A\r\n\f" + esc("3\x1e"), 1).size());
    EXPECT_EQ(2u, dotmatrix_layout("\fA", 1).size());
    // Lines that run past the sheet go on over the perforation.
    std::string job;
    for (int k = 0; k < 70; ++k)
        job += "\n";
    pages = dotmatrix_layout(job + "Z", 0);
    ASSERT_EQ(2u, pages.size());
    EXPECT_EQ(U"Z", cell(pages[1], 0, TOP + 70 * SIXTH - DOTMATRIX_PAGE)) << dump(pages);
}

struct Sequence {
    int printer;
    std::string bytes;
    std::u32string printed; // what lands on the sheet, in code order
};

TEST(Dotmatrix, ParameterBytesAreNotPrinted)
{
    const Sequence cases[] = {
        {1, esc("3Q") + esc("x1") + esc("t1") + esc("IQ") + "*", U"*"},
        {4, esc("3Q") + esc("x1") + esc("t1") + esc("IQ") + "*", U"*"},
        {2, esc("3Q") + esc("I3") + esc("IQ") + "*", U"*"},
        {3, esc("3Q") + esc("x1") + esc("t1") + esc("IQ") + "*", U"*"},
        {0, esc("3Q") + "*", U"*"},
        // ESC 5 takes a parameter in the IBM families only.
        {1, esc("5Q") + "*", U"*Q"},
        {2, esc("5Q") + "*", U"*"},
        {3, esc("5Q") + "*", U"*"},
        // Unknown sequences drop two bytes; graphics drop their data.
        {1, esc("~") + "R", U"R"},
        {1, esc("K\x03\x00"s) + "QQQ*", U"*"},
        {2, esc("K\x03\x00"s) + "QQQ*", U"*"},
        {4, esc("*\x27\x02\x00"s) + "QQQQQQ*", U"*"},
        {1, esc("D\x08\x10\x00"s) + "*", U"*"},
        {4, esc("(U\x01\x00\x0a"s) + "*", U"*"},
    };
    for (const Sequence &c : cases) {
        SCOPED_TRACE("printer " + std::to_string(c.printer));
        auto pages = dotmatrix_layout(c.bytes, c.printer);
        ASSERT_EQ(1u, pages.size());
        std::u32string printed;
        for (const DotmatrixStrike &s : pages[0].strikes)
            printed += s.glyph;
        std::sort(printed.begin(), printed.end());
        EXPECT_EQ(c.printed, printed) << dump(pages);
    }
}

TEST(Dotmatrix, EscFourAndFiveFollowTheFamily)
{
    // Epson: italics on and off.
    auto pages = dotmatrix_layout(esc("4") + "A" + esc("5") + "B", 1);
    ASSERT_NE(nullptr, find(pages[0], U'A'));
    EXPECT_TRUE(find(pages[0], U'A')->italic);
    EXPECT_FALSE(find(pages[0], U'B')->italic);
    // IBM: ESC 4 makes the current line the top of form, ESC 5 1 makes a
    // carriage return feed a line.
    pages = dotmatrix_layout("\n\n" + esc("4") + "A\fB", 3);
    ASSERT_EQ(2u, pages.size()) << dump(pages);
    EXPECT_EQ(U"B", cell(pages[1], 0, TOP + 2 * SIXTH));
    EXPECT_FALSE(find(pages[0], U'A')->italic);
    pages = dotmatrix_layout(esc("5\x01") + "A\rB", 2);
    EXPECT_EQ(U"B", cell(pages[0], 0, TOP + SIXTH)) << dump(pages);
}

TEST(Dotmatrix, StreamCutInAnEscapeSequenceEndsCleanly)
{
    const Sequence cases[] = {
        {1, "AB" + esc(""), U"AB"},          {1, "AB" + esc("3"), U"AB"},
        {4, "AB" + esc("t"), U"AB"},         {2, "AB" + esc("5"), U"AB"},
        {1, "AB" + esc("K\x10"), U"AB"},     {1, "AB" + esc("K\x10\x00QQ"s), U"AB"},
        {3, "AB" + esc("D\x08\x10"), U"AB"}, {4, "AB" + esc("&\x00\x41\x42\x00\x05"s), U"AB"},
        {1, "AB" + esc("C"), U"AB"},         {1, "AB" + esc("C\x00"s), U"AB"},
    };
    std::string dir = ::testing::TempDir();
    for (const Sequence &c : cases) {
        SCOPED_TRACE("printer " + std::to_string(c.printer));
        auto pages = dotmatrix_layout(c.bytes, c.printer);
        ASSERT_EQ(1u, pages.size());
        std::u32string printed;
        for (const DotmatrixStrike &s : pages[0].strikes)
            printed += s.glyph;
        EXPECT_EQ(c.printed, printed) << dump(pages);
        Status st = dotmatrix_write_pdf(c.bytes, c.printer, dir + "/cut.pdf");
        EXPECT_TRUE(st) << st.why();
    }
    std::remove((dir + "/cut.pdf").c_str());
}

TEST(Dotmatrix, UpperControlRangePrintsOnlyAfterEscSix)
{
    for (int printer : {1, 2, 3, 4}) {
        SCOPED_TRACE("printer " + std::to_string(printer));
        auto pages = dotmatrix_layout("\x82" + esc("6") + "\x82" + esc("7") + "\x82!", printer);
        ASSERT_EQ(1u, pages.size());
        EXPECT_EQ(U"\u00e9", cell(pages[0], 0, TOP)) << dump(pages);
        EXPECT_EQ(U"!", cell(pages[0], 1, TOP)) << dump(pages);
    }
    // 0xA0..0xFF: code page 437 letters, except in Epson's italic table.
    EXPECT_EQ(U"\u00f1", cell(dotmatrix_layout("\xa4", 0)[0], 0, TOP));
    EXPECT_EQ(U"\u00f1", cell(dotmatrix_layout("\xa4", 2)[0], 0, TOP));
    EXPECT_EQ(U"\u00f1", cell(dotmatrix_layout(esc("t\x01") + "\xa4", 1)[0], 0, TOP));
    auto pages = dotmatrix_layout("\xa4", 1);
    ASSERT_EQ(1u, pages[0].strikes.size());
    EXPECT_EQ(U'$', pages[0].strikes[0].glyph);
    EXPECT_TRUE(pages[0].strikes[0].italic);
}

TEST(Dotmatrix, SampleJobFillsItsSheets)
{
    // Printer 1 sets 23/216 inch: puzzle and word list on one sheet, the
    // solution on the next.  Printer 0 keeps 1/6 inch, so the word list
    // runs over onto a second sheet.
    auto pages = dotmatrix_layout(dotmatrix_job::three_page_job(1), 1);
    ASSERT_EQ(2u, pages.size());
    const DotmatrixStrike *title = find(pages[1], U'S');
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(2, title->strikes); // the heading is struck twice
    // The letters of the first grid column: 30 rows, 2 x 23/216 inch apart.
    std::vector<int> rows;
    for (const DotmatrixStrike &s : pages[1].strikes)
        if (s.column == 3 && s.glyph != U'_' && s.glyph != U'|' && s.glyph != U'[' &&
            s.glyph != U'/' && s.glyph != U'\\' && (rows.empty() || rows.back() != s.y))
            rows.push_back(s.y);
    ASSERT_EQ(30u, rows.size()) << dump(pages);
    for (std::size_t k = 1; k < rows.size(); ++k)
        EXPECT_EQ(2 * 23 * 5, rows[k] - rows[k - 1]);
    EXPECT_EQ(3u, dotmatrix_layout(dotmatrix_job::three_page_job(0), 0).size());
}

// Pages of a PDF file, counted from its page objects.
int pdf_pages(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (pdf.rfind("%PDF-", 0) != 0)
        return -1;
    std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(Dotmatrix, WritesOnePdfPagePerSheet)
{
    std::string path = ::testing::TempDir() + "/dotmatrix_job.pdf";
    Status st = dotmatrix_write_pdf(dotmatrix_job::three_page_job(0), 0, path);
    ASSERT_TRUE(st) << st.why();
    EXPECT_EQ(3, pdf_pages(path));
    st = dotmatrix_write_pdf("", 1, path);
    ASSERT_TRUE(st) << st.why();
    EXPECT_EQ(1, pdf_pages(path)); // nothing printed: one blank sheet
    std::remove(path.c_str());
}

TEST(Dotmatrix, FailingOutputFailsWithAReason)
{
    struct Case {
        const char *path;
        int printer;
        const char *why;
    } cases[] = {
        {"/nonexistent-dir/out.pdf", 1, "/nonexistent-dir/out.pdf: No such file or directory"},
        {"/dev/full", 1, "/dev/full: No space left on device"},
        {"x.pdf", 7, "printer code 7 is not one of 0 to 4"},
    };
    for (const Case &c : cases) {
        if (std::string(c.path) == "/dev/full" && access("/dev/full", W_OK) != 0)
            continue;
        // A name of this run's own: another file of that name may be there.
        std::string path = c.path[0] == '/' ? c.path
                                            : ::testing::TempDir() + "/gridgen-" +
                                                  std::to_string(getpid()) + "-" + c.path;
        Status st = dotmatrix_write_pdf("A", c.printer, path);
        EXPECT_FALSE(st) << c.path;
        EXPECT_EQ(c.why, st.why()) << c.path;
        if (c.path[0] != '/') {
            EXPECT_NE(0, access(path.c_str(), F_OK)) << "a PDF of a bad printer code was made";
        }
    }
}

} // namespace
