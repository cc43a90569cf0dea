// The shapes of a puzzle's grid.  A built-in shape is a test of a point of
// its box (1 wide, `aspect` tall, y downwards), made of circles, ellipses
// and polygons; a picture is a grid of cells.  Either is drawn on a grid of
// any size by covering: a cell is in when at least half of it lies inside.
#include "engine/shapes.h"

#include <algorithm>
#include <cairo.h>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/files.h"

namespace
{

// ---------------------------------------------------------------- geometry

struct Point {
    double x, y;
};

bool shape_circle(double x, double y, double cx, double cy, double r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool shape_ellipse(double x, double y, double cx, double cy, double rx, double ry)
{
    const double u = (x - cx) / rx, vy = (y - cy) / ry;
    return u * u + vy * vy <= 1.0;
}

// An ellipse turned by angle (radians, clockwise as y goes down).
bool shape_ellipse_turned(double x, double y, double cx, double cy, double rx, double ry,
                          double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = x - cx, dy = y - cy;
    return shape_ellipse(c * dx + s * dy, -s * dx + c * dy, 0, 0, rx, ry);
}

bool shape_rect(double x, double y, double x0, double y0, double x1, double y1)
{
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// Even-odd rule: inside when a ray to the right crosses the outline an odd
// number of times.
bool shape_polygon(double x, double y, const Point *pts, int n)
{
    bool inside = false;
    for (int a = 0, b = n - 1; a < n; b = a++) {
        const Point &p = pts[a], &q = pts[b];
        if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x)
            inside = !inside;
    }
    return inside;
}

// The corners of a five-pointed star of outer radius r about (cx, cy), a
// point straight up, its inner corners at half that radius.
struct ShapeStar {
    Point pts[10];
    ShapeStar(double cx, double cy, double r)
    {
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + M_PI * k / 5;
            const double at = k % 2 ? r * 0.5 : r;
            pts[k] = {cx + at * std::cos(a), cy + at * std::sin(a)};
        }
    }
};

// ---------------------------------------------------------------- the built-in shapes

bool shape_square(double, double) { return true; }

bool shape_round(double x, double y) { return shape_circle(x, y, 0.5, 0.5, 0.5); }

// The heart curve (x^2 + y^2 - 1)^3 = x^2 y^3, fitted to its box.
bool shape_heart(double x, double y)
{
    const double u = (x - 0.5) * 2.32, vy = 1.2 - y * 2.22 / 0.96;
    const double a = u * u + vy * vy - 1;
    return a * a * a - u * u * vy * vy * vy <= 0;
}

bool shape_star(double x, double y)
{
    static const double r = 0.5 / std::sin(0.4 * M_PI);
    static const ShapeStar star(0.5, r, r);
    return shape_polygon(x, y, star.pts, 10);
}

bool shape_diamond(double x, double y)
{
    return std::fabs(x - 0.5) / 0.5 + std::fabs(y - 0.6) / 0.6 <= 1.0;
}

bool shape_triangle(double x, double y)
{
    const Point pts[] = {{0.5, 0}, {1, 0.866}, {0, 0.866}};
    return shape_polygon(x, y, pts, 3);
}

bool shape_hexagon(double x, double y)
{
    const Point pts[] = {{0.25, 0},     {0.75, 0},     {1, 0.433},
                         {0.75, 0.866}, {0.25, 0.866}, {0, 0.433}};
    return shape_polygon(x, y, pts, 6);
}

bool shape_octagon(double x, double y)
{
    const double c = 0.2929;
    const Point pts[] = {{c, 0},     {1 - c, 0}, {1, c},     {1, 1 - c},
                         {1 - c, 1}, {c, 1},     {0, 1 - c}, {0, c}};
    return shape_polygon(x, y, pts, 8);
}

bool shape_cross(double x, double y)
{
    return std::fabs(x - 0.5) <= 0.18 || std::fabs(y - 0.5) <= 0.18;
}

// Three tiers of branches on a trunk.
bool shape_tree(double x, double y)
{
    const Point top[] = {{0.5, 0}, {0.78, 0.42}, {0.22, 0.42}};
    const Point middle[] = {{0.5, 0.2}, {0.9, 0.78}, {0.1, 0.78}};
    const Point bottom[] = {{0.5, 0.42}, {1, 1.12}, {0, 1.12}};
    return shape_polygon(x, y, top, 3) || shape_polygon(x, y, middle, 3) ||
           shape_polygon(x, y, bottom, 3) || shape_rect(x, y, 0.4, 1.1, 0.6, 1.3);
}

// Three ribs side by side, and a stem leaning right.
bool shape_pumpkin(double x, double y)
{
    const Point stem[] = {{0.43, 0.2}, {0.57, 0.2}, {0.61, -0.02}, {0.5, -0.02}};
    return shape_ellipse(x, y, 0.5, 0.42, 0.22, 0.3) ||
           shape_ellipse(x, y, 0.28, 0.44, 0.28, 0.28) ||
           shape_ellipse(x, y, 0.72, 0.44, 0.28, 0.28) || shape_polygon(x, y, stem, 4);
}

// Two cheeks with a dip between them, a stem and a leaf.
bool shape_apple(double x, double y)
{
    const Point stem[] = {{0.45, 0.36}, {0.55, 0.36}, {0.57, -0.02}, {0.49, -0.02}};
    return shape_circle(x, y, 0.3, 0.52, 0.3) || shape_circle(x, y, 0.7, 0.52, 0.3) ||
           shape_ellipse(x, y, 0.5, 0.62, 0.32, 0.3) || shape_polygon(x, y, stem, 4) ||
           shape_ellipse_turned(x, y, 0.68, 0.1, 0.15, 0.065, -0.45);
}

// A body facing left with an eye, and a forked tail.
bool shape_fish(double x, double y)
{
    const Point tail[] = {{0.64, 0.28}, {0.92, 0.0}, {1.01, 0.0},  {1.01, 0.06},
                          {0.88, 0.28}, {1.01, 0.5}, {1.01, 0.56}, {0.92, 0.56}};
    if (shape_circle(x, y, 0.22, 0.2, 0.04))
        return false;
    return shape_ellipse(x, y, 0.4, 0.28, 0.4, 0.28) || shape_polygon(x, y, tail, 8);
}

// A cat's head with its two ears.
bool shape_cat(double x, double y)
{
    const Point left[] = {{0.04, 0.58}, {0.1, -0.06}, {0.46, 0.3}};
    const Point right[] = {{0.96, 0.58}, {0.9, -0.06}, {0.54, 0.3}};
    return shape_ellipse(x, y, 0.5, 0.62, 0.5, 0.38) || shape_polygon(x, y, left, 3) ||
           shape_polygon(x, y, right, 3);
}

// Walls, a roof with a chimney, and a door.
bool shape_house(double x, double y)
{
    const Point roof[] = {{-0.01, 0.5}, {0.5, -0.04}, {1.01, 0.5}, {1.01, 0.58}, {-0.01, 0.58}};
    if (shape_rect(x, y, 0.42, 0.72, 0.58, 1.01))
        return false;
    return shape_rect(x, y, 0.12, 0.45, 0.88, 1) || shape_polygon(x, y, roof, 5) ||
           shape_rect(x, y, 0.68, 0.04, 0.82, 0.4);
}

// A crescent opening to the right, its horns at the right edge.
bool shape_moon(double x, double y)
{
    return shape_circle(x, y, 0.625, 0.625, 0.625) && !shape_circle(x, y, 0.925, 0.625, 0.5);
}

// Three snowballs and a hat.
bool shape_snowman(double x, double y)
{
    return shape_circle(x, y, 0.5, 1.22, 0.5) || shape_circle(x, y, 0.5, 0.54, 0.25) ||
           shape_circle(x, y, 0.5, 0.24, 0.15) || shape_rect(x, y, 0.3, 0.06, 0.7, 0.13) ||
           shape_rect(x, y, 0.37, -0.01, 0.63, 0.09);
}

bool shape_egg(double x, double y)
{
    // Narrower above the middle than below it.
    const double ry = y < 0.72 ? 0.72 : 0.58;
    return shape_ellipse(x, y, 0.5, 0.72, 0.5, ry);
}

// A bell on its handle, flared at the rim, with the clapper below.
bool shape_bell(double x, double y)
{
    const Point body[] = {{0.3, 0.2}, {0.7, 0.2}, {0.78, 0.6}, {1, 0.9}, {0, 0.9}, {0.22, 0.6}};
    return shape_ellipse(x, y, 0.5, 0.26, 0.22, 0.2) || shape_polygon(x, y, body, 6) ||
           shape_rect(x, y, 0.44, 0, 0.56, 0.1) || shape_circle(x, y, 0.5, 0.92, 0.12);
}

// Two wings on each side of a slim body.
bool shape_butterfly(double x, double y)
{
    const Point upper_left[] = {{0.47, 0.36}, {0.2, -0.02}, {-0.02, 0.02}, {0.06, 0.4}};
    const Point upper_right[] = {{0.53, 0.36}, {0.8, -0.02}, {1.02, 0.02}, {0.94, 0.4}};
    const Point lower_left[] = {{0.47, 0.44}, {0.12, 0.5}, {0.18, 0.82}, {0.4, 0.7}};
    const Point lower_right[] = {{0.53, 0.44}, {0.88, 0.5}, {0.82, 0.82}, {0.6, 0.7}};
    return shape_polygon(x, y, upper_left, 4) || shape_polygon(x, y, upper_right, 4) ||
           shape_polygon(x, y, lower_left, 4) || shape_polygon(x, y, lower_right, 4) ||
           shape_ellipse(x, y, 0.5, 0.42, 0.06, 0.36);
}

// Puffs on a flat base.
bool shape_cloud(double x, double y)
{
    return shape_circle(x, y, 0.22, 0.4, 0.2) || shape_circle(x, y, 0.45, 0.28, 0.27) ||
           shape_circle(x, y, 0.72, 0.34, 0.22) || shape_circle(x, y, 0.84, 0.45, 0.15) ||
           shape_rect(x, y, 0.1, 0.38, 0.9, 0.6) || shape_circle(x, y, 0.12, 0.49, 0.11);
}

struct ShapeBuiltin {
    const char *name;
    double aspect;
    bool (*inside)(double x, double y);
};

const ShapeBuiltin shape_builtins[] = {
    {"square", 1.0, shape_square},     {"circle", 1.0, shape_round},
    {"heart", 0.96, shape_heart},      {"star", 0.951, shape_star},
    {"diamond", 1.2, shape_diamond},   {"triangle", 0.866, shape_triangle},
    {"hexagon", 0.866, shape_hexagon}, {"octagon", 1.0, shape_octagon},
    {"cross", 1.0, shape_cross},       {"tree", 1.3, shape_tree},
    {"pumpkin", 0.72, shape_pumpkin},  {"apple", 0.92, shape_apple},
    {"fish", 0.56, shape_fish},        {"cat", 1.0, shape_cat},
    {"house", 1.0, shape_house},       {"moon", 1.25, shape_moon},
    {"snowman", 1.72, shape_snowman},  {"egg", 1.3, shape_egg},
    {"bell", 1.04, shape_bell},        {"butterfly", 0.82, shape_butterfly},
    {"cloud", 0.6, shape_cloud},
};
constexpr int SHAPE_BUILTINS = static_cast<int>(sizeof shape_builtins / sizeof shape_builtins[0]);

// ---------------------------------------------------------------- pictures

// Keeps only the rows and columns of the picture that hold the shape.
void shape_crop(Shape &s)
{
    int x0 = s.cols, x1 = -1, y0 = s.rows, y1 = -1;
    for (int y = 0; y < s.rows; ++y)
        for (int x = 0; x < s.cols; ++x)
            if (s.picture[static_cast<std::size_t>(y) * s.cols + x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        s.cols = s.rows = 0;
        s.picture.clear();
        return;
    }
    std::vector<bool> cut;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            cut.push_back(s.picture[static_cast<std::size_t>(y) * s.cols + x]);
    s.cols = x1 - x0 + 1;
    s.rows = y1 - y0 + 1;
    s.picture = std::move(cut);
}

// A large picture brought down to at most most cells each way, each new
// cell in when at least half of its part of the picture is: no grid needs
// more, and drawing it at each size stays cheap.
void shape_reduce(Shape &s, int most)
{
    if (s.cols <= most && s.rows <= most)
        return;
    const double scale = std::max(s.cols, s.rows) / static_cast<double>(most);
    const int cols = std::max(1, static_cast<int>(std::lround(s.cols / scale)));
    const int rows = std::max(1, static_cast<int>(std::lround(s.rows / scale)));
    std::vector<bool> out(static_cast<std::size_t>(cols) * rows, false);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const int x0 = x * s.cols / cols, x1 = std::max(x0 + 1, (x + 1) * s.cols / cols);
            const int y0 = y * s.rows / rows, y1 = std::max(y0 + 1, (y + 1) * s.rows / rows);
            int in = 0;
            for (int py = y0; py < y1; ++py)
                for (int px = x0; px < x1; ++px)
                    in += s.picture[static_cast<std::size_t>(py) * s.cols + px];
            out[static_cast<std::size_t>(y) * cols + x] = 2 * in >= (x1 - x0) * (y1 - y0);
        }
    s.cols = cols;
    s.rows = rows;
    s.picture = std::move(out);
}

// A character of a message: itself when printable, else its byte.
std::string shape_shown(unsigned char c)
{
    if (c >= 0x20 && c < 0x7F)
        return std::string("\"") + static_cast<char>(c) + "\"";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", c);
    return hex;
}

// A text picture: "#" a cell of the shape, "." a cell outside it; a short
// line has "." for the rest of its row.
Status shape_text(const std::string &bytes, Shape &s)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    std::size_t width = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string &line = lines[n];
        for (std::size_t k = 0; k < line.size(); ++k) {
            const unsigned char c = static_cast<unsigned char>(line[k]);
            if (c != '#' && c != '.')
                return Status::fail("line " + std::to_string(n + 1) + ", column " +
                                    std::to_string(k + 1) + ": " + shape_shown(c) +
                                    " is neither \"#\" (a cell of the shape) nor \".\" (a cell "
                                    "outside it)");
        }
        width = std::max(width, line.size());
        // A picture far larger than any grid is refused before it is kept.
        if (width > 4096 || n > 4096)
            return Status::fail("the picture is larger than a grid can be (" +
                                std::to_string(SHAPE_MAX_SIDE) + " \u00d7 " +
                                std::to_string(SHAPE_MAX_SIDE) + ")");
    }
    s.cols = static_cast<int>(width);
    s.rows = static_cast<int>(lines.size());
    s.picture.assign(static_cast<std::size_t>(s.cols) * s.rows, false);
    for (int y = 0; y < s.rows; ++y)
        for (std::size_t x = 0; x < lines[y].size(); ++x)
            s.picture[static_cast<std::size_t>(y) * s.cols + x] = lines[y][x] == '#';
    shape_crop(s);
    if (s.picture.empty())
        return Status::fail("the picture holds no \"#\" cell");
    if (s.cols > SHAPE_MAX_SIDE || s.rows > SHAPE_MAX_SIDE)
        return Status::fail("the picture is " + std::to_string(s.cols) + " \u00d7 " +
                            std::to_string(s.rows) + " cells; a grid has at most " +
                            std::to_string(SHAPE_MAX_SIDE) + " \u00d7 " +
                            std::to_string(SHAPE_MAX_SIDE));
    s.natural_cols = s.cols;
    s.natural_rows = s.rows;
    return Status();
}

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t PNG_MOST = 4096;     // pixels each way
constexpr int PNG_KEPT = 4 * SHAPE_MAX_SIDE; // cells each way kept of a larger picture

// The bytes of a PNG handed to cairo piece by piece.
struct ShapePngStream {
    const std::string *bytes;
    std::size_t at = 0;
};

cairo_status_t shape_png_read(void *closure, unsigned char *data, unsigned int length)
{
    ShapePngStream &in = *static_cast<ShapePngStream *>(closure);
    if (in.bytes->size() - in.at < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, in.bytes->data() + in.at, length);
    in.at += length;
    return CAIRO_STATUS_SUCCESS;
}

// A PNG: its dark pixels (darker than mid grey over white) are the shape.
Status shape_png(const std::string &bytes, Shape &s)
{
    // The size from the header, so that a huge picture is refused before
    // it is decoded.
    auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0)
        return Status::fail("the PNG is cut short or damaged (no header)");
    const std::uint32_t width = be32(16), h = be32(20);
    if (width == 0 || h == 0 || width > PNG_MOST || h > PNG_MOST)
        return Status::fail("the PNG is " + std::to_string(width) + " \u00d7 " + std::to_string(h) +
                            " pixels; at most " + std::to_string(PNG_MOST) + " \u00d7 " +
                            std::to_string(PNG_MOST) + " are read");
    ShapePngStream in{&bytes};
    cairo_surface_t *image = cairo_image_surface_create_from_png_stream(shape_png_read, &in);
    const cairo_status_t status = cairo_surface_status(image);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return Status::fail(std::string("the PNG cannot be read: ") +
                            cairo_status_to_string(status));
    }
    cairo_surface_flush(image);
    const cairo_format_t format = cairo_image_surface_get_format(image);
    s.cols = cairo_image_surface_get_width(image);
    s.rows = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char *data = cairo_image_surface_get_data(image);
    s.picture.assign(static_cast<std::size_t>(s.cols) * s.rows, false);
    for (int y = 0; y < s.rows && data; ++y) {
        const unsigned char *row = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < s.cols; ++x) {
            // Premultiplied colour over white: c + (255 - alpha).
            int r = 255, g = 255, b = 255;
            if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) {
                std::uint32_t px;
                std::memcpy(&px, row + 4 * x, 4);
                const int a = format == CAIRO_FORMAT_ARGB32 ? static_cast<int>(px >> 24) : 255;
                r = static_cast<int>(px >> 16 & 0xFF) + 255 - a;
                g = static_cast<int>(px >> 8 & 0xFF) + 255 - a;
                b = static_cast<int>(px & 0xFF) + 255 - a;
            } else if (format == CAIRO_FORMAT_A8) {
                r = g = b = 255 - row[x];
            }
            s.picture[static_cast<std::size_t>(y) * s.cols + x] =
                299 * r + 587 * g + 114 * b < 128 * 1000;
        }
    }
    cairo_surface_destroy(image);
    shape_crop(s);
    if (s.picture.empty())
        return Status::fail("the PNG has no dark pixel: the shape is drawn in dark on light");
    if (s.cols <= SHAPE_MAX_SIDE && s.rows <= SHAPE_MAX_SIDE) {
        s.natural_cols = s.cols;
        s.natural_rows = s.rows;
    }
    shape_reduce(s, PNG_KEPT);
    return Status();
}

// The share of picture cells in the part [x0, x1) x [y0, y1) of the
// picture (in its cells): at least half, or, for a part smaller than one
// cell, the cell under its centre.
bool shape_picture_covers(const Shape &s, const std::vector<int> &sums, double x0, double x1,
                          double y0, double y1)
{
    auto span = [](double a, double b, int most, int &lo, int &hi) {
        if (b - a < 1) {
            lo = std::clamp(static_cast<int>((a + b) / 2), 0, most - 1);
            hi = lo + 1;
        } else {
            lo = std::clamp(static_cast<int>(std::lround(a)), 0, most - 1);
            hi = std::clamp(static_cast<int>(std::lround(b)), lo + 1, most);
        }
    };
    int px0, px1, py0, py1;
    span(x0, x1, s.cols, px0, px1);
    span(y0, y1, s.rows, py0, py1);
    const int width = s.cols + 1;
    auto at = [&](int x, int y) { return sums[static_cast<std::size_t>(y) * width + x]; };
    const int in = at(px1, py1) - at(px0, py1) - at(px1, py0) + at(px0, py0);
    return 2 * in >= (px1 - px0) * (py1 - py0);
}

} // namespace

// ---------------------------------------------------------------- shapes

int ShapeMask::count() const
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), true));
}

const std::vector<std::string> &shape_names()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const ShapeBuiltin &b : shape_builtins)
            out.push_back(b.name);
        return out;
    }();
    return names;
}

Status shape_named(const std::string &name, Shape &out)
{
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int k = 0; k < SHAPE_BUILTINS; ++k)
        if (lower == shape_builtins[k].name) {
            out = Shape();
            out.name = shape_builtins[k].name;
            out.builtin = k;
            out.aspect = shape_builtins[k].aspect;
            return Status();
        }
    std::string list;
    for (const ShapeBuiltin &b : shape_builtins)
        list += (list.empty() ? "" : ", ") + std::string(b.name);
    return Status::fail("there is no shape " + status_quoted(name) + "; the shapes are " + list);
}

Status shape_parse(const std::string &bytes, const std::string &name, Shape &out)
{
    Shape s;
    s.name = name;
    if (bytes.empty())
        return Status::fail("the file is empty");
    const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), PNG_SIGNATURE, 8) == 0;
    Status status = png ? shape_png(bytes, s) : shape_text(bytes, s);
    if (!status)
        return status;
    s.aspect = static_cast<double>(s.rows) / s.cols;
    out = std::move(s);
    return Status();
}

Status shape_read(const std::string &path, Shape &out)
{
    constexpr std::size_t MOST = 16u * 1024 * 1024;
    FilesRead got;
    if (Status status = files_read_plain(path, MOST, got); !status)
        return status;
    if (got.cut)
        return Status::fail("the file is larger than 16 MB");
    std::string name = path;
    if (std::size_t slash = name.rfind('/'); slash != std::string::npos)
        name = name.substr(slash + 1);
    return shape_parse(got.bytes, name, out);
}

ShapeMask shape_mask(const Shape &shape, int cols, int rows)
{
    ShapeMask m;
    m.cols = cols;
    m.rows = rows;
    const std::size_t cells = static_cast<std::size_t>(std::max(cols, 0)) * std::max(rows, 0);
    if (shape.whole() || cols < 1 || rows < 1) {
        m.cells.assign(cells, true);
        return m;
    }
    m.cells.assign(cells, false);
    if (shape.builtin >= 0) {
        // A built-in shape is drawn once a size: placement tries several.
        static std::map<std::tuple<int, int, int>, std::vector<bool>> drawn;
        const auto key = std::make_tuple(shape.builtin, cols, rows);
        if (auto found = drawn.find(key); found != drawn.end()) {
            m.cells = found->second;
            return m;
        }
        if (drawn.size() > 512)
            drawn.clear();
        // Four by four points a cell, at the centres of its sixteenths.
        constexpr int N = 4;
        const ShapeBuiltin &b = shape_builtins[shape.builtin];
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                int in = 0;
                for (int row = 0; row < N; ++row)
                    for (int col = 0; col < N; ++col) {
                        const double u = (x + (col + 0.5) / N) / cols;
                        const double vy = (y + (row + 0.5) / N) / rows;
                        in += b.inside(u, vy * b.aspect);
                    }
                m.cells[static_cast<std::size_t>(y) * cols + x] = 2 * in >= N * N;
            }
        drawn[key] = m.cells;
        return m;
    }
    // A summed table of the picture: the cells of any part in four look-ups.
    const int width = shape.cols + 1;
    std::vector<int> sums(static_cast<std::size_t>(width) * (shape.rows + 1), 0);
    for (int y = 0; y < shape.rows; ++y)
        for (int x = 0; x < shape.cols; ++x)
            sums[static_cast<std::size_t>(y + 1) * width + x + 1] =
                shape.picture[static_cast<std::size_t>(y) * shape.cols + x] +
                sums[static_cast<std::size_t>(y) * width + x + 1] +
                sums[static_cast<std::size_t>(y + 1) * width + x] -
                sums[static_cast<std::size_t>(y) * width + x];
    const double sx = static_cast<double>(shape.cols) / cols,
                 sy = static_cast<double>(shape.rows) / rows;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            m.cells[static_cast<std::size_t>(y) * cols + x] =
                shape_picture_covers(shape, sums, x * sx, (x + 1) * sx, y * sy, (y + 1) * sy);
    return m;
}

int shape_rows_for(const Shape &shape, int cols)
{
    return std::clamp(static_cast<int>(std::lround(cols * shape.aspect)), 1, SHAPE_MAX_SIDE);
}
