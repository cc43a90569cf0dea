// The graphics layer of the title screen: a virtual VGA screen of 640 x 480
// pixels in 16 colours with stroked-font text, shown on the 80 x 25 console
// as half-block characters (one cell is two pixels of 8 x 9.6).
//
// Text too small to read as blocks at that resolution is shown as console
// characters centred on the same point instead.
#pragma once

#include <string>

constexpr int GRAPHICS_WIDTH = 640;
constexpr int GRAPHICS_HEIGHT = 480;
// The mode automatic detection picks: VGA high resolution.
constexpr int GRAPHICS_VGAHI = 2;

// Results of graphics_open.
constexpr int GRAPHICS_OK = 0;
constexpr int GRAPHICS_FONT_NOT_FOUND = -8;
constexpr int GRAPHICS_INVALID_FONT = -13;

// Font numbers.
enum GraphicsFont { DEFAULT_FONT, TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT, GOTHIC_FONT };

// Opens graphics with automatic detection, reading the stroked fonts from
// directory dir; GRAPHICS_OK or an error code (graphics_error_message).
int graphics_open(const std::string &dir);
// The layer's text for an error code of the last graphics_open.
std::string graphics_error_message(int code);
int graphics_mode();
int graphics_maxx();
int graphics_maxy();
void graphics_bkcolor(int color);
void graphics_color(int color);
// Clears the screen to the background colour.
void graphics_clear();
// Font and size 1..10 for later text; resets the user scaling.
void graphics_text_style(int font, int size);
// Extra scaling of later text: x by mx / dx, y by my / dy.
void graphics_user_char_size(int mx, int dx, int my, int dy);
// Draws text centred horizontally and vertically on x, y.  A line that
// would leave the screen is moved (and if need be narrowed) to stay whole.
void graphics_text(int x, int y, const char *text);
// Shows the screen on the console.
void graphics_show();
// Leaves graphics: the console is cleared for text, light grey on black.
void graphics_close();

// The pixel at x, y: 0 background, else 1 + its colour.
int graphics_pixel(int x, int y);
