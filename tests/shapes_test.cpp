// The shapes of a grid: the built-in ones at the sizes a sheet uses, and
// pictures from files (text and PNG) with their refusals.
#include <cairo.h>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/shapes.h"
#include "tests/support.h"

namespace
{

class ShapesTest : public GridgenTest
{
  protected:
    // The mask as rows of "#" and ".".
    static std::vector<std::string> drawn(const ShapeMask &m)
    {
        std::vector<std::string> out;
        for (int y = 1; y <= m.rows; ++y) {
            std::string row;
            for (int x = 1; x <= m.cols; ++x)
                row += m.in(x, y) ? '#' : '.';
            out.push_back(row);
        }
        return out;
    }

    // The cells of m reached from its first cell through neighbours (a
    // corner touching counts: a star's thin tip).
    static int reached(const ShapeMask &m)
    {
        std::vector<bool> seen(m.cells.size(), false);
        std::vector<std::pair<int, int>> todo;
        for (int y = 1; y <= m.rows && todo.empty(); ++y)
            for (int x = 1; x <= m.cols && todo.empty(); ++x)
                if (m.in(x, y))
                    todo.push_back({x, y});
        int n = 0;
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            const std::size_t at = static_cast<std::size_t>(y - 1) * m.cols + (x - 1);
            if (!m.in(x, y) || seen[at])
                continue;
            seen[at] = true;
            ++n;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    todo.push_back({x + dx, y + dy});
        }
        return n;
    }

    // A PNG of w x h pixels, white, with a black square from (x0, y0) of
    // side n; alpha 0 makes the white transparent instead.
    static std::string png(int w, int h, int x0, int y0, int n, bool transparent = false)
    {
        cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t *cr = cairo_create(s);
        cairo_set_source_rgba(cr, 1, 1, 1, transparent ? 0 : 1);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_rectangle(cr, x0, y0, n, n);
        cairo_fill(cr);
        cairo_destroy(cr);
        std::string out;
        cairo_surface_write_to_png_stream(
            s,
            [](void *closure, const unsigned char *data, unsigned int length) {
                static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data),
                                                            length);
                return CAIRO_STATUS_SUCCESS;
            },
            &out);
        cairo_surface_destroy(s);
        return out;
    }
};

// ---------------------------------------------------------------- built in

TEST_F(ShapesTest, EveryBuiltInShapeIsWholeAndFillsItsBoxAtSheetSizes)
{
    // Mirror images left to right, as drawn; the rest lean one way.
    const std::vector<std::string> leaning = {"moon", "fish", "house", "pumpkin", "apple", "cloud"};
    ASSERT_GE(shape_names().size(), 16u);
    for (const std::string &name : shape_names()) {
        Shape s;
        ASSERT_TRUE(shape_named(name, s).ok()) << name;
        for (int cols : {8, 12, 15, 20, 30, 60}) {
            const int rows = shape_rows_for(s, cols);
            const ShapeMask m = shape_mask(s, cols, rows);
            const std::vector<std::string> r = drawn(m);
            std::string picture;
            for (const std::string &row : r)
                picture += row + "\n";
            const std::string what = name + " at " + std::to_string(cols) + "\n" + picture;
            ASSERT_EQ(static_cast<std::size_t>(cols) * rows, m.cells.size()) << what;
            // One piece, covering at least a third of its box.
            EXPECT_EQ(m.count(), reached(m)) << what;
            EXPECT_GE(3 * m.count(), cols * rows) << what;
            // It spans its box, but for thin tips at the edges.
            int left = cols, right = 0, top = rows, bottom = 0;
            for (int y = 1; y <= rows; ++y)
                for (int x = 1; x <= cols; ++x)
                    if (m.in(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            EXPECT_GE(right - left + 3, cols) << what;
            EXPECT_GE(bottom - top + 3, rows) << what;
            if (std::find(leaning.begin(), leaning.end(), name) != leaning.end())
                continue;
            for (const std::string &row : r)
                EXPECT_EQ(std::string(row.rbegin(), row.rend()), row) << what;
        }
    }
}

TEST_F(ShapesTest, ShapesAreNamedInAnyCase)
{
    Shape s;
    ASSERT_TRUE(shape_named("HeArT", s).ok());
    EXPECT_EQ("heart", s.name);
    const Status none = shape_named("dragon", s);
    EXPECT_EQ(0u, none.why().find("there is no shape \"dragon\"; the shapes are square, circle, "
                                  "heart, star"))
        << none.why();
    // The whole grid, drawn at any size.
    EXPECT_EQ(12, shape_mask(Shape(), 4, 3).count());
}

// ---------------------------------------------------------------- pictures

TEST_F(ShapesTest, ATextPictureIsCutToItsShapeAndDrawnCellForCell)
{
    // Blank rows and columns around it go; a short line is "." to its end.
    const std::string text = "\r\n......\r\n..##\r\n.####.  \r\n..#...\r\n\r\n";
    Shape s;
    ASSERT_TRUE(shape_parse(text, "pic.txt", s).ok());
    EXPECT_EQ("pic.txt", s.name);
    EXPECT_EQ(4, s.natural_cols);
    EXPECT_EQ(3, s.natural_rows);
    EXPECT_EQ((std::vector<std::string>{".##.", "####", ".#.."}), drawn(shape_mask(s, 4, 3)));
    // Twice the size: each cell four.
    EXPECT_EQ((std::vector<std::string>{"..####..", "..####..", "########", "########", "..##....",
                                        "..##...."}),
              drawn(shape_mask(s, 8, 6)));
}

TEST_F(ShapesTest, APngsDarkPixelsAreTheShape)
{
    // A 4 x 4 black square at (2, 1) of a 10 x 8 picture: cut to 4 x 4,
    // small enough to be drawn a pixel a cell.
    for (bool transparent : {false, true}) {
        Shape s;
        const Status st = shape_parse(png(10, 8, 2, 1, 4, transparent), "sq.png", s);
        ASSERT_TRUE(st.ok()) << st.why();
        EXPECT_EQ(4, s.natural_cols);
        EXPECT_EQ(16, shape_mask(s, 4, 4).count());
    }
    // A large picture has no size of its own and is drawn at any; it is
    // kept at most 240 cells each way.
    Shape big;
    ASSERT_TRUE(shape_parse(png(1000, 600, 100, 0, 500), "big.png", big).ok());
    EXPECT_EQ(0, big.natural_cols);
    EXPECT_EQ(240, big.cols);
    EXPECT_EQ(100, shape_mask(big, 10, 10).count());
    const ShapeMask wide = shape_mask(big, 20, 10);
    EXPECT_EQ(200, wide.count());
}

TEST_F(ShapesTest, BadPicturesAreRefusedWithTheReason)
{
    std::string huge_header = png(4, 4, 0, 0, 2);
    huge_header[16] = 0x7F; // the width of the header: 2 billion pixels and more
    const std::string good = png(6, 6, 1, 1, 3);
    struct Case {
        const char *name;
        std::string bytes;
        const char *reason;
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"another character", "##\n#x#\n",
         "line 2, column 2: \"x\" is neither \"#\" (a cell of the shape) nor \".\""},
        {"a byte beyond ASCII", "#\xc3\xa9", "line 1, column 2: byte 0xC3 is neither"},
        {"no cell", "....\n..\n", "the picture holds no \"#\" cell"},
        {"too wide", std::string(61, '#'),
         "the picture is 61 \u00d7 1 cells; a grid has at most 60 \u00d7 60"},
        {"a PNG cut short", good.substr(0, good.size() / 2), "the PNG cannot be read: "},
        {"a PNG's header only", good.substr(0, 20), "the PNG is cut short or damaged (no header)"},
        {"a PNG too large", huge_header,
         "the PNG is 2130706436 \u00d7 4 pixels; at most 4096 \u00d7 4096"},
        {"a white PNG", png(5, 5, 0, 0, 0), "the PNG has no dark pixel"},
    };
    for (const Case &c : cases) {
        Shape s;
        const Status st = shape_parse(c.bytes, "f", s);
        EXPECT_FALSE(st.ok()) << c.name;
        EXPECT_EQ(0u, st.why().find(c.reason)) << c.name << ": " << st.why();
        EXPECT_TRUE(s.picture.empty()) << c.name;
    }
}

TEST_F(ShapesTest, APictureIsReadFromItsFile)
{
    enter_scratch_dir("shapes");
    std::ofstream("star.txt") << "..#..\n#####\n.#.#.\n";
    Shape s;
    ASSERT_TRUE(shape_read("star.txt", s).ok());
    EXPECT_EQ("star.txt", s.name);
    EXPECT_EQ(8, shape_mask(s, 5, 3).count());
    EXPECT_EQ("No such file or directory", shape_read("none.txt", s).why());
    EXPECT_EQ("Is a directory", shape_read(".", s).why());
}

} // namespace
