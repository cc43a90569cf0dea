// The title screen's graphics: a pixel canvas, Hershey text, and its
// presentation on the console.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/hershey.h"

namespace
{

// The Hershey face standing in for each font, and its pixels per font unit
// at size 1 (a capital of 21 units is about 10 pixels).
struct FontFile {
    const char *file;
    double unit;
};
constexpr FontFile font_files[] = {
    {"futural.jhf", 1.0 / 2},  // default: simple sans-serif strokes
    {"rowmant.jhf", 1.0 / 2},  // triplex
    {"rowmans.jhf", 3.0 / 16}, // small
    {"futuram.jhf", 1.0 / 2},  // sans-serif
    {"gothitt.jhf", 1.0 / 2},  // gothic: the round Italian face reads best as blocks
};
constexpr int FONT_COUNT = 5;

// Half-block pixels of the console: 80 x 50.
constexpr int BLOCK_COLS = CONSOLE_COLS;
constexpr int BLOCK_ROWS = CONSOLE_ROWS * 2;
constexpr double BLOCK_W = double(GRAPHICS_WIDTH) / BLOCK_COLS;
constexpr double BLOCK_H = double(GRAPHICS_HEIGHT) / BLOCK_ROWS;
// Smallest capitals that still read as blocks: 8 half-rows high, 5 cells
// wide on average.
constexpr double MIN_STROKE_HEIGHT = 8 * BLOCK_H;
constexpr double MIN_STROKE_ADVANCE = 5 * BLOCK_W;
// Canvas pixels of one half-block (of about 77) that must be lit to light
// it: a quarter, so hairlines between strokes stay open.
constexpr int BLOCK_THRESHOLD = 20;

// A line shown as console characters.
struct TextRun {
    int col, row; // absolute, from 1
    std::string text;
    int color;
};

std::vector<HersheyFont> fonts; // loaded at open, indexed by font number
std::vector<unsigned char> canvas;
std::vector<TextRun> runs;
bool open_state = false;
std::string error_file;
int bk = BLUE;
int color = WHITE;
int font = DEFAULT_FONT;
int text_size = 1; // the scale of later text
int umx = 1, udx = 1, umy = 1, udy = 1;

int pen_w = 1, pen_h = 1; // pixels

// One canvas pixel in the drawing colour, when it is on the screen.
void dot(int x, int y)
{
    if (x >= 0 && x < GRAPHICS_WIDTH && y >= 0 && y < GRAPHICS_HEIGHT)
        canvas[y * GRAPHICS_WIDTH + x] = static_cast<unsigned char>(1 + color);
}

// The pen's rectangle around x, y.
void plot(int x, int y)
{
    for (int dy = 0; dy < pen_h; ++dy)
        for (int dx = 0; dx < pen_w; ++dx)
            dot(x - pen_w / 2 + dx, y - pen_h / 2 + dy);
}

// A line drawn with the current pen.
void line(int x0, int y0, int x1, int y1)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int e = dx + dy;
    for (;;) {
        plot(x0, y0);
        if (x0 == x1 && y0 == y1)
            return;
        int e2 = 2 * e;
        if (e2 >= dy) {
            e += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            e += dx;
            y0 += sy;
        }
    }
}

// The glyph of c; '?' for bytes the font has none for.
const HersheyGlyph &glyph_of(const HersheyFont &f, char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    if (u < ' ' || u > '~')
        u = '?';
    return f.glyph[u - ' '];
}

} // namespace

// Loads the fonts and starts a cleared screen; the console shows nothing
// new until graphics_show.
int graphics_open(const std::string &dir)
{
    fonts.assign(FONT_COUNT, HersheyFont{});
    for (int k = 0; k < FONT_COUNT; ++k) {
        std::string path = dir + "/" + font_files[k].file;
        std::string err;
        if (!hershey_load(path, fonts[k], err)) {
            error_file = path;
            fonts.clear();
            return err == "Invalid font file" ? GRAPHICS_INVALID_FONT : GRAPHICS_FONT_NOT_FOUND;
        }
    }
    canvas.assign(GRAPHICS_WIDTH * GRAPHICS_HEIGHT, 0);
    runs.clear();
    bk = BLACK;
    color = WHITE;
    font = DEFAULT_FONT;
    text_size = 1;
    umx = udx = umy = udy = 1;
    open_state = true;
    console_cursor(false);
    return GRAPHICS_OK;
}

// The text for a result of graphics_open, naming the file at fault.
std::string graphics_error_message(int code)
{
    switch (code) {
    case GRAPHICS_OK:
        return "No error";
    case GRAPHICS_FONT_NOT_FOUND:
        return "Font file not found (" + error_file + ")";
    case GRAPHICS_INVALID_FONT:
        return "Invalid font file (" + error_file + ")";
    default:
        return "Graphics error";
    }
}

// Automatic detection always finds VGA high resolution.
int graphics_mode() { return GRAPHICS_VGAHI; }
// The largest coordinates and the colours, as the kit gives them.
int graphics_maxx() { return GRAPHICS_WIDTH - 1; }
int graphics_maxy() { return GRAPHICS_HEIGHT - 1; }
void graphics_bkcolor(int c) { bk = c & 15; }
void graphics_color(int c) { color = c & 15; }

// The whole screen in the background colour, text lines forgotten.
void graphics_clear()
{
    std::fill(canvas.begin(), canvas.end(), 0);
    runs.clear();
}

// Font and size of later text; the user scaling starts again at 1.
void graphics_text_style(int f, int s)
{
    font = std::clamp(f, 0, FONT_COUNT - 1);
    text_size = std::clamp(s, 1, 10);
    umx = udx = umy = udy = 1;
}

// Extra scaling of later text; non-positive factors are ignored.
void graphics_user_char_size(int mx, int dx, int my, int dy)
{
    if (mx > 0 && dx > 0 && my > 0 && dy > 0) {
        umx = mx;
        udx = dx;
        umy = my;
        udy = dy;
    }
}

// Centred text: strokes in the canvas, or console characters when too small.
void graphics_text(int x, int y, const char *text)
{
    if (!open_state || !*text)
        return;
    const HersheyFont &f = fonts[font];
    double sx = font_files[font].unit * text_size * umx / udx;
    double sy = font_files[font].unit * text_size * umy / udy;
    int units = 0;
    for (const char *p = text; *p; ++p)
        units += glyph_of(f, *p).right - glyph_of(f, *p).left;
    double width = units * sx;
    double height = (f.bottom - f.top) * sy;

    // Keep the line whole on the screen: narrow it if it is too wide, then
    // move it inside.
    if (width > GRAPHICS_WIDTH) {
        sx *= GRAPHICS_WIDTH / width;
        width = GRAPHICS_WIDTH;
    }
    if (height > GRAPHICS_HEIGHT) {
        sy *= GRAPHICS_HEIGHT / height;
        height = GRAPHICS_HEIGHT;
    }
    double cx = std::clamp<double>(x, width / 2, GRAPHICS_WIDTH - width / 2);
    double cy = std::clamp<double>(y, height / 2, GRAPHICS_HEIGHT - height / 2);

    int n = static_cast<int>(std::strlen(text));
    if (height < MIN_STROKE_HEIGHT || width / n < MIN_STROKE_ADVANCE) {
        // Too small for blocks: console characters centred on the point.
        int len = std::min(n, CONSOLE_COLS);
        int centre = static_cast<int>(cx / BLOCK_W); // cell 0-based
        int col = std::clamp(centre - len / 2 + 1, 1, CONSOLE_COLS - len + 1);
        int row = std::clamp(static_cast<int>(cy / (2 * BLOCK_H)) + 1, 1, CONSOLE_ROWS);
        runs.push_back(TextRun{col, row, std::string(text, static_cast<std::size_t>(len)), color});
        return;
    }

    // A pen one font unit wide, so that the parallel strokes of the heavy
    // faces fill in as they do on a real screen.
    pen_w = std::max(1, static_cast<int>(std::lround(sx)));
    pen_h = std::max(1, static_cast<int>(std::lround(sy)));
    double pen = cx - width / 2;
    double mid = (f.top + f.bottom) / 2.0;
    for (const char *p = text; *p; ++p) {
        const HersheyGlyph &g = glyph_of(f, *p);
        for (const auto &stroke : g.strokes)
            for (std::size_t k = 0; k + 1 < stroke.size(); ++k) {
                auto at_x = [&](int u) {
                    return static_cast<int>(std::lround(pen + (u - g.left) * sx));
                };
                auto at_y = [&](int u) {
                    return static_cast<int>(std::lround(cy + (u - mid) * sy));
                };
                line(at_x(stroke[k].x), at_y(stroke[k].y), at_x(stroke[k + 1].x),
                     at_y(stroke[k + 1].y));
            }
        pen += (g.right - g.left) * sx;
    }
}

// Turns the canvas into half blocks on the console and presents it.
void graphics_show()
{
    if (!open_state)
        return;
    // Count lit canvas pixels under each half-block; the colour is the one
    // drawn last there.
    std::vector<int> lit(BLOCK_COLS * BLOCK_ROWS, 0);
    std::vector<int> hue(BLOCK_COLS * BLOCK_ROWS, bk);
    for (int py = 0; py < GRAPHICS_HEIGHT; ++py) {
        int br = py * BLOCK_ROWS / GRAPHICS_HEIGHT;
        for (int px = 0; px < GRAPHICS_WIDTH; ++px) {
            unsigned char v = canvas[py * GRAPHICS_WIDTH + px];
            if (!v)
                continue;
            int b = br * BLOCK_COLS + px * BLOCK_COLS / GRAPHICS_WIDTH;
            ++lit[b];
            hue[b] = v - 1;
        }
    }
    console_window(1, 1, CONSOLE_COLS, CONSOLE_ROWS);
    for (int row = 1; row <= CONSOLE_ROWS; ++row) {
        console_gotoxy(1, row);
        for (int col = 1; col <= CONSOLE_COLS; ++col) {
            int top = (2 * row - 2) * BLOCK_COLS + col - 1, bot = top + BLOCK_COLS;
            int t = lit[top] >= BLOCK_THRESHOLD ? hue[top] : -1;
            int b = lit[bot] >= BLOCK_THRESHOLD ? hue[bot] : -1;
            unsigned char glyph = ' ';
            int fg = bk, bg = bk;
            if (t >= 0 && b >= 0 && t == b) {
                glyph = 0xDB; // full block
                fg = t;
            } else if (t >= 0) {
                glyph = 0xDF; // upper half
                fg = t;
                bg = b >= 0 ? b : bk;
            } else if (b >= 0) {
                glyph = 0xDC; // lower half
                fg = b;
            }
            console_textcolor(fg);
            console_textbackground(bg);
            console_putch(glyph);
        }
    }
    for (const TextRun &r : runs) {
        console_gotoxy(r.col, r.row);
        console_textcolor(r.color);
        console_textbackground(bk);
        console_cputs(r.text.c_str());
    }
    console_present();
}

// Back to text: the console cleared, light grey on black, cursor shown.
void graphics_close()
{
    if (!open_state)
        return;
    open_state = false;
    canvas.clear();
    runs.clear();
    fonts.clear();
    console_window(1, 1, CONSOLE_COLS, CONSOLE_ROWS);
    console_textcolor(LIGHTGRAY);
    console_textbackground(BLACK);
    console_clrscr();
    console_cursor(true);
}

// A canvas pixel, for tests.
int graphics_pixel(int x, int y)
{
    if (canvas.empty() || x < 0 || x >= GRAPHICS_WIDTH || y < 0 || y >= GRAPHICS_HEIGHT)
        return 0;
    return canvas[y * GRAPHICS_WIDTH + x];
}
