// The web page writer: what the page holds, read back from its HTML (the
// browser test, tests/e2e/webpage.py, plays it).  Hostile text escaped, the
// encoded places decoding to the words' places, foreign letters, shapes
// and messages, books, and the puzzles it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/puzzle.h"
#include "platform/random.h"
#include "tests/support.h"
#include "tests/webpage_fixtures.h"
#include "webpage/webpage.h"

namespace
{

// ---------------------------------------------------------------- reading the page

std::size_t count(const std::string &text, const std::string &what)
{
    // The search resumes one character after the last match, so overlapping matches count too.
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The texts of the grid cells of every section, in order.
std::vector<std::string> cells(const std::string &html)
{
    // Any further attributes are skipped, so cells with a class or tabindex match as well. An
    // empty cell gives an empty string, which keeps the list's index equal to the cell's position
    // in the page.
    static const std::regex cell("<span role=\"gridcell\"[^>]*>([^<]*)</span>");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), cell);
         it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

// A place as page.js reads it back from a section's data-a.
struct Place {
    // x and y count from 1; dx and dy are the step from one letter to the next, -1, 0 or 1. A word
    // that is not in the grid has zeros in all four and keeps its length.
    int x, y, dx, dy, length;
    // EXPECT_EQ on two vectors of places uses this, so their number and order must agree as well.
    bool operator==(const Place &o) const
    {
        return x == o.x && y == o.y && dx == o.dx && dy == o.dy && length == o.length;
    }
};

// Undoes the encoding in three passes: base64 to bytes, an XOR with a running key, then five bytes
// to a place. Section counts from 0; if the page has no such section the result is empty.
std::vector<Place> answers(const std::string &html, int section = 0)
{
    // The three attributes must stand side by side in this order, or the section is not seen.
    static const std::regex attrs("data-cols=\"(\\d+)\" data-rows=\"(\\d+)\" data-a=\"([^\"]*)\"");
    auto it = std::sregex_iterator(html.begin(), html.end(), attrs);
    for (int k = 0; k < section && it != std::sregex_iterator(); ++k)
        ++it;
    if (it == std::sregex_iterator())
        return {};
    // The key depends on the grid's size: 7 x 7 gives 49 + 91 = 140, and 25 x 99 gives 175 + 1287
    // = 1462, which is 182 in its low byte.
    const unsigned salt = (std::stoi((*it)[1]) * 7 + std::stoi((*it)[2]) * 13) & 0xFFu;
    const std::string b64 = (*it)[3];
    static const std::string digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned> bytes;
    unsigned bits = 0, v = 0;
    for (char c : b64) {
        if (c == '=')
            break;
        // Each digit adds six bits, and a byte is taken off as soon as eight are waiting: after
        // four digits bits has gone 6, 4, 2, 0 and three bytes are out. Old high bits stay in v,
        // but the mask on taking a byte drops them.
        v = (v << 6) | static_cast<unsigned>(digits.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back((v >> bits) & 0xFFu);
        }
    }
    // The key moves on by 97 for each byte, modulo 256: for the 7 x 7 grid it runs 140, 237, 78
    // and so on.
    for (std::size_t k = 0; k < bytes.size(); ++k)
        bytes[k] ^= (salt + 97u * static_cast<unsigned>(k)) & 0xFFu;
    std::vector<Place> out;
    // Steps are stored one too high so that -1 fits in a byte: BEE at 2, 3 going right is 2, 3, 2,
    // 1, 3. An incomplete group at the end is ignored.
    for (std::size_t k = 0; k + 4 < bytes.size(); k += 5)
        out.push_back(Place{static_cast<int>(bytes[k]), static_cast<int>(bytes[k + 1]),
                            static_cast<int>(bytes[k + 2]) - 1, static_cast<int>(bytes[k + 3]) - 1,
                            static_cast<int>(bytes[k + 4])});
    return out;
}

// What answers() should return for p, in the order of its words. A word outside the grid still
// takes its place in the list, so later ones do not shift.
std::vector<Place> places(const Puzzle &p)
{
    std::vector<Place> out;
    for (const PuzzleWord &w : p.words)
        out.push_back(w.in_grid() ? Place{w.x, w.y, w.dx, w.dy, w.length()}
                                  : Place{0, 0, 0, 0, w.length()});
    return out;
}

// A one-row puzzle of the letters given, every cell a word's.
Puzzle row_puzzle(const std::string &letters)
{
    // One byte is one cell, so foreign letters must be given in code page 437, not UTF-8.
    Puzzle p;
    p.resize(static_cast<int>(letters.size()), 1);
    webpage_fixture_put(p, letters, 1, 1, 1, 0);
    return p;
}

std::string page(const Puzzle &p)
{
    std::string html;
    // EXPECT, because gtest's ASSERT cannot be used in a function that returns a value. After a
    // refusal the caller goes on with whatever html holds.
    const Status s = webpage_write(p, html);
    EXPECT_TRUE(s.ok()) << s.why();
    return html;
}

// ---------------------------------------------------------------- the tests

TEST(WebpageTest, EscapesHostileTitleAndWords)
{
    Puzzle p = row_puzzle("CAT");
    p.title = "<script>alert('x')</script> & \"q\" \x01";
    // With no placed letters and a zero place, this text can reach the page through the word list
    // but not through the cells.
    p.words.push_back(PuzzleWord{"</li><img src=x onerror=alert(1)>", "", 0, 0, 0, 0});
    const std::string html = page(p);
    const std::string title =
        "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot; \u263A";
    EXPECT_EQ(2u, count(html, title)) << "in <title> and the heading";
    EXPECT_EQ(1u, count(html, "<script")) << "the page's own script only";
    EXPECT_EQ(0u, count(html, "<img"));
    EXPECT_EQ(1u, count(html, "&lt;/li&gt;&lt;img src=x onerror=alert(1)&gt;"));
}

TEST(WebpageTest, EncodedAnswersDecodeToThePlaces)
{
    // The small grid has a diagonal with a step of -1; the large one adds backward words, rows up
    // to 99 and many more bytes for the key to run through.
    for (const Puzzle &p : {webpage_shape_puzzle(), webpage_large_puzzle()}) {
        const std::string html = page(p);
        EXPECT_EQ(places(p), answers(html)) << p.title;
        // The source shows no place as text: no word's coordinates beside it.
        EXPECT_EQ(std::string::npos, html.find("data-x")) << p.title;
    }
    Puzzle lost = row_puzzle("CAT");
    lost.words.push_back(PuzzleWord{"DOG", "DOG", 0, 0, 0, 0}); // not in the grid
    const std::string html = page(lost);
    EXPECT_EQ(places(lost), answers(html));
    EXPECT_NE(std::string::npos, html.find("<li class=\"absent\" title=\"not in this grid\">DOG"));
    // The absent word is listed but not counted, so the total is 1 of the two words.
    EXPECT_NE(std::string::npos, html.find("0 of 1 found"));
    // The < straight after the word makes sure that it is the singular.
    EXPECT_NE(std::string::npos, html.find("Find these 1 word<"));
}

TEST(WebpageTest, ForeignLettersInTheirLanguage)
{
    struct Case {
        int char_set;
        const char *cp437, *utf8, *lang;
    };
    const Case cases[] = {
        {2, "GAR\x80ON", "GARÇON", "fr"},
        {2, "\x90T\x90", "ÉTÉ", "fr"},
        {3, "A\xA5O", "AÑO", "es"},
        {4,
         "K\x8E"
         "SE",
         "KÄSE", "de"},
        {4, "\x99L", "ÖL", "de"},
        {4,
         "M\x9A"
         "SLI",
         "MÜSLI", "de"},
        {5, "PI\x97", "PIù", "it"},
        {5, "PER\x95", "PERò", "it"},
        {5, "CAFF\x8A", "CAFFè", "it"},
        {1, "CAT", "CAT", "en"},
    };
    for (const Case &c : cases) {
        // The grid is as wide as the code page 437 text has bytes: GARÇON takes six cells, though
        // its UTF-8 form has seven bytes.
        Puzzle p = row_puzzle(c.cp437);
        p.settings.char_set = c.char_set;
        p.title = c.cp437;
        const std::string html = page(p);
        SCOPED_TRACE(c.utf8);
        EXPECT_NE(std::string::npos, html.find(std::string("lang=\"") + c.lang + "\""));
        EXPECT_NE(std::string::npos, html.find(std::string("<title>") + c.utf8 + "</title>"));
        EXPECT_NE(std::string::npos, html.find(std::string("<li>") + c.utf8 + "</li>"));
        std::string row;
        for (const std::string &cell : cells(html))
            row += cell;
        EXPECT_EQ(c.utf8, row);
    }
}

TEST(WebpageTest, ShapeAndMessage)
{
    const Puzzle p = webpage_shape_puzzle();
    const std::string html = page(p);
    const std::vector<std::string> texts = cells(html);
    // All 7 x 7 cells are in the page, 25 inside the diamond and 24 outside.
    ASSERT_EQ(49u, texts.size());
    EXPECT_EQ(24u, count(html, "<span role=\"gridcell\" class=\"o\"></span>"))
        << "the cells outside the diamond, drawn empty";
    // The letters in the shape, row by row; the cursor starts on its first.
    std::string letters;
    // Cells outside the shape add nothing here, so what is left is the 25 letters alone.
    for (const std::string &t : texts)
        letters += t;
    EXPECT_EQ("SGERBEEETGARDENENFAINGERS", letters);
    EXPECT_EQ(1u, count(html, "tabindex="));
    EXPECT_NE(std::string::npos,
              html.find("<span role=\"gridcell\" class=\"o\"></span></div>\n<div role=\"row\">"
                        "<span role=\"gridcell\" class=\"o\"></span><span role=\"gridcell\" "
                        "class=\"o\"></span><span role=\"gridcell\">G"))
        << "row 2 begins with two cells outside";
    // The first letter is the fourth cell of row 1, so the cursor skips the three empty cells
    // before it.
    EXPECT_NE(std::string::npos, html.find("<span role=\"gridcell\" tabindex=\"0\">S</span>"));
    EXPECT_NE(std::string::npos, html.find("class=\"board shaped\""));
    // The outline counts from 0: the S in column 4 of row 1 is the unit square at 3, 0.
    EXPECT_NE(std::string::npos, html.find("<path class=\"shape\" d=\"M3 0h1v1h-1z"));
    // The message: a box for each of its 12 letters, its two words apart.
    EXPECT_NE(std::string::npos, html.find("The leftover letters spell a secret message:"));
    EXPECT_NE(std::string::npos,
              html.find("aria-label=\"a message of 12 letters\"><span><i></i><i></i><i></i><i></i>"
                        "<i></i></span><span><i></i><i></i><i></i><i></i><i></i><i></i><i></i>"
                        "</span></p>"));
    // Each grid letter is in a span of its own, so the word could only turn up as running text.
    EXPECT_EQ(std::string::npos, html.find("GREEN")) << "the message is the child's to find";
    EXPECT_EQ(std::string::npos, page(row_puzzle("CAT")).find("The leftover letters"));
    // Its marks stand as they are, in no box: only the letters are in cells,
    // and the page fills the boxes from the cells in turn.
    Puzzle marked = p;
    // Still 5 + 6 + 1 = 12 letters, but with no space in it, so a single span holds them all.
    marked.message = "GREEN-FINGER'S!";
    EXPECT_NE(std::string::npos,
              page(marked).find("aria-label=\"a message of 12 letters\"><span><i></i><i></i><i></i>"
                                "<i></i><i></i>-<i></i><i></i><i></i><i></i><i></i><i></i>&#39;<i>"
                                "</i>!</span></p>"));
}

TEST(WebpageTest, RefusesPuzzlesItCannotDraw)
{
    struct Case {
        const char *what;
        void (*spoil)(Puzzle &);
        const char *why;
    };
    // The first two cases leave the words in place, yet expect the complaint about the grid, so
    // the size has to be checked before the words. GARDEN has six letters from 1, 4: at x = 5 it
    // would end in column 10 of 7; at y = 1 it stays within the square, but only column 4 is in
    // the shape; with dx = 0 all its letters would fall on one cell that is in the shape.
    const Case cases[] = {
        {"no grid", [](Puzzle &p) { p.resize(0, 0); }, "there is no puzzle to write"},
        {"too wide", [](Puzzle &p) { p.resize(WEBPAGE_MAX_SIDE + 1, 1); },
         "the grid is larger than 99 cells on a side"},
        {"letters short", [](Puzzle &p) { p.letters.pop_back(); },
         "the grid's letters do not match its size"},
        {"mask short", [](Puzzle &p) { p.mask.assign(3, true); },
         "the grid's shape does not match its size"},
        {"word off the edge", [](Puzzle &p) { p.words[0].x = 5; },
         "the word \"GARDEN\" lies outside the grid"},
        {"word out of the shape", [](Puzzle &p) { p.words[0].y = 1; },
         "the word \"GARDEN\" lies outside the grid"},
        {"no step", [](Puzzle &p) { p.words[0].dx = 0; },
         "the word \"GARDEN\" lies outside the grid"},
    };
    for (const Case &c : cases) {
        Puzzle p = webpage_shape_puzzle();
        // The cases spoil words[0], and the reasons they expect name GARDEN.
        std::swap(p.words[0], p.words[1]); // GARDEN first
        c.spoil(p);
        // Filled beforehand, so that finding it empty shows that a refusal clears it.
        std::string html = "stale";
        const Status s = webpage_write(p, html);
        EXPECT_FALSE(s.ok()) << c.what;
        EXPECT_EQ(c.why, s.why()) << c.what;
        EXPECT_TRUE(html.empty()) << c.what;
    }
}

TEST(WebpageTest, BookHasASectionForEachPuzzle)
{
    Puzzle a = row_puzzle("CAT"), b = webpage_shape_puzzle();
    a.title = "PETS";
    std::string html;
    ASSERT_TRUE(webpage_write_book({{"1A", a}, {"1B", b}}, html).ok());
    EXPECT_EQ(2u, count(html, "<section class=\"puzzle\""));
    EXPECT_NE(std::string::npos, html.find("<li><a href=\"#p1\">1A. PETS</a></li>"
                                           "<li><a href=\"#p2\">1B. IN THE GARDEN</a></li>"));
    EXPECT_NE(std::string::npos,
              html.find("<h2 class=\"title\"><span class=\"label\">1B</span>IN THE GARDEN</h2>"));
    EXPECT_NE(std::string::npos, html.find("id=\"hint-2\""));
    // Section 1 is the second puzzle, whose ids in the page end in 2.
    EXPECT_EQ(places(b), answers(html, 1));
    EXPECT_EQ(1u, count(html, "<dialog")) << "one question for all";

    // The first puzzle is good and html still holds the last book, so an empty html shows that
    // neither is left behind. The reason begins with the label of the puzzle at fault.
    Puzzle broken = a;
    broken.letters.clear();
    Status s = webpage_write_book({{"1", a}, {"2", broken}}, html);
    EXPECT_EQ("2: the grid's letters do not match its size", s.why());
    EXPECT_TRUE(html.empty());
    EXPECT_EQ("the book has no puzzles", webpage_write_book({}, html).why());
}

// A puzzle of the real engine: every word's decoded place spells it in the
// page's cells.
class WebpageEngineTest : public GridgenTest
{
};

TEST_F(WebpageEngineTest, PlacesOfARemadePuzzleSpellTheWords)
{
    using namespace state;
    difficulty = 1;
    std::strcpy(nam, "FARM");
    rnd_seed(99);
    puzzle_list_to_state({"COW", "HORSE", "GUINEA PIG", "SHEEP", "GOAT", "DUCK"});
    ASSERT_TRUE(run([] { remake(); }));
    assemble_solution();
    assemble_puzzle();
    const Puzzle p = puzzle_from_state();
    const std::string html = page(p);
    const std::vector<std::string> texts = cells(html);
    const std::vector<Place> got = answers(html);
    // The loop below indexes the puzzle's words by the decoded places, so the test must stop here
    // if the numbers differ.
    ASSERT_EQ(p.words.size(), got.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        std::string spelled;
        // The cells lie row by row from index 0, while places count from 1: in a grid 7 wide, 2, 3
        // is index 2 * 7 + 1 = 15.
        for (int n = 0; n < got[k].length; ++n)
            spelled += texts[static_cast<std::size_t>((got[k].y - 1 + n * got[k].dy) * p.cols +
                                                      got[k].x - 1 + n * got[k].dx)];
        // Compared with the placed letters, as the shown form can hold a space, like GUINEA PIG.
        // The cells are UTF-8 and placed is code page 437, which agree for these plain capitals.
        EXPECT_EQ(p.words[k].placed, spelled) << p.words[k].shown;
    }
}

} // namespace
