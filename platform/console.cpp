// The 80 x 25 cell model of the text console and the calls into the back end.
#include "platform/console.h"

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <time.h>

#include "platform/backend.h"
#include "platform/cp437.h"

namespace
{

class NullBackend : public ConsoleBackend
{
  public:
    void present(const ConsoleScreen &) override {}
    ConsoleEvent wait_event() override { throw ConsoleNoInput(); }
};

NullBackend null_backend;
ConsoleBackend *backend = &null_backend;

ConsoleScreen screen;
int win_left = 1, win_top = 1, win_right = CONSOLE_COLS, win_bottom = CONSOLE_ROWS;
unsigned char fg = LIGHTGRAY, bg = BLACK, attr = 0;
// Set after a glyph lands in the window's last column: the wrap (and a
// scroll at the bottom) happens only when the next glyph comes, so text
// that ends in the last cell of the screen does not scroll it.
bool wrap_pending = false;
bool dirty = true;
// The mouse as last reported: the stand-in for the mouse driver's state.
int mouse_x, mouse_y;
bool mouse_left;
std::chrono::steady_clock::time_point last_present;

// Time between two presents during long operations.
constexpr auto present_interval = std::chrono::milliseconds(40);

void fill_rows(int top, int bottom, int left, int right)
{
    if (top > bottom || left > right) {
        dirty = true;
        return;
    }
    // One row's cells, then copies of it: a clear screen is common during
    // long operations.
    for (int c = left; c <= right; ++c)
        screen.cell[top - 1][c - 1] = ConsoleCell{' ', fg, bg, 0, 0};
    const std::size_t span = static_cast<std::size_t>(right - left + 1) * sizeof(ConsoleCell);
    for (int r = top + 1; r <= bottom; ++r)
        std::memcpy(&screen.cell[r - 1][left - 1], &screen.cell[top - 1][left - 1], span);
    dirty = true;
}

void scroll_window()
{
    for (int r = win_top; r < win_bottom; ++r)
        for (int c = win_left; c <= win_right; ++c)
            screen.cell[r - 1][c - 1] = screen.cell[r][c - 1];
    fill_rows(win_bottom, win_bottom, win_left, win_right);
}

void line_feed()
{
    if (screen.cursor_y < win_bottom)
        ++screen.cursor_y;
    else
        scroll_window();
}

// Writes a cell at the cursor and moves on, wrapping and scrolling.
void put_cell(const ConsoleCell &c)
{
    if (wrap_pending) {
        wrap_pending = false;
        screen.cursor_x = win_left;
        line_feed();
    }
    screen.cell[screen.cursor_y - 1][screen.cursor_x - 1] = c;
    if (screen.cursor_x < win_right)
        ++screen.cursor_x;
    else
        wrap_pending = true;
    dirty = true;
}

} // namespace

void console_set_backend(ConsoleBackend *b)
{
    backend = b ? b : &null_backend;
    dirty = true;
}

ConsoleBackend *console_backend() { return backend; }

const ConsoleScreen &console_screen() { return screen; }

void console_reset()
{
    fg = LIGHTGRAY; // before the fill, which takes the colours
    bg = BLACK;
    attr = 0;
    console_set_rows(CONSOLE_ROWS);
    screen.cursor_visible = true;
    mouse_x = mouse_y = 0;
    mouse_left = false;
}

void console_clrscr()
{
    fill_rows(win_top, win_bottom, win_left, win_right);
    screen.cursor_x = win_left;
    screen.cursor_y = win_top;
    wrap_pending = false;
}

void console_clreol()
{
    if (wrap_pending)
        return; // the cursor stands past the window's last column
    fill_rows(screen.cursor_y, screen.cursor_y, screen.cursor_x, win_right);
}

void console_gotoxy(int x, int y)
{
    int ax = win_left + x - 1, ay = win_top + y - 1;
    if (x < 1 || y < 1 || ax > win_right || ay > win_bottom)
        return; // off the window: the cursor stays, as on the PC
    screen.cursor_x = ax;
    screen.cursor_y = ay;
    wrap_pending = false;
    dirty = true;
}

int console_wherex() { return screen.cursor_x - win_left + 1; }
int console_wherey() { return screen.cursor_y - win_top + 1; }

void console_textcolor(int color) { fg = static_cast<unsigned char>(color & 15); }
void console_textbackground(int color) { bg = static_cast<unsigned char>(color & 15); }

void console_set_rows(int rows)
{
    if (rows < CONSOLE_ROWS - 1)
        rows = CONSOLE_ROWS - 1;
    if (rows > CONSOLE_MAX_ROWS)
        rows = CONSOLE_MAX_ROWS;
    screen.rows = rows;
    win_left = win_top = 1;
    win_right = CONSOLE_COLS;
    win_bottom = rows;
    fill_rows(1, CONSOLE_MAX_ROWS, 1, CONSOLE_COLS);
    screen.cursor_x = screen.cursor_y = 1;
    wrap_pending = false;
}

int console_rows() { return screen.rows; }

int console_window_rows() { return backend->window_rows(); }

bool console_monochrome() { return backend->monochrome(); }

bool console_has_paging_keys() { return backend->has_paging_keys(); }

void console_window(int left, int top, int right, int bottom)
{
    if (left < 1 || top < 1 || right > CONSOLE_COLS || bottom > screen.rows || left > right ||
        top > bottom)
        return;
    win_left = left;
    win_top = top;
    win_right = right;
    win_bottom = bottom;
    screen.cursor_x = left;
    screen.cursor_y = top;
    wrap_pending = false;
}

void console_putch(int c)
{
    unsigned char b = static_cast<unsigned char>(c);
    switch (b) {
    case 7:
        console_bell();
        return;
    case 8:
        if (wrap_pending)
            wrap_pending = false;
        else if (screen.cursor_x > win_left)
            --screen.cursor_x;
        dirty = true;
        return;
    case 10:
        wrap_pending = false;
        line_feed();
        dirty = true;
        return;
    case 13:
        wrap_pending = false;
        screen.cursor_x = win_left;
        dirty = true;
        return;
    default:
        break;
    }
    put_cell(ConsoleCell{b, fg, bg, attr, 0});
}

namespace
{

// One character of UTF-8 text.
void console_put_wide(char32_t c)
{
    if (c < 0x80) {
        console_putch(static_cast<int>(c));
        return;
    }
    int b = unicode_to_cp437(c);
    put_cell(ConsoleCell{static_cast<unsigned char>(b > 0 ? b : '?'), fg, bg, attr, b > 0 ? 0 : c});
}

} // namespace

void console_cputs_utf8(const char *s)
{
    for (char32_t c : utf8_decode(s))
        console_put_wide(c);
}

void console_cputs(const char *s)
{
    for (; *s; ++s)
        console_putch(*s);
}

int console_cprintf(const char *fmt, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    console_cputs(buf);
    return n;
}

void console_mark(bool on) { attr = on ? CONSOLE_MARK : 0; }

void console_flush_typeahead() { backend->flush_typeahead(); }

void console_resize_events(bool on) { backend->resize_events(on); }

void console_cursor(bool visible)
{
    screen.cursor_visible = visible;
    dirty = true;
}

void console_perror(const char *text)
{
    const char *reason = std::strerror(errno);
    console_cprintf("%s: %s\r\n", text, reason);
}

long long ConsoleBackend::clock_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace
{

// What every wait does with the event that ended it.
ConsoleEvent console_take(ConsoleEvent ev)
{
    if (ev.kind == ConsoleEvent::MOUSE) {
        mouse_x = ev.x;
        mouse_y = ev.y;
        mouse_left = ev.left;
    }
    return ev;
}

} // namespace

ConsoleEvent console_wait()
{
    console_present();
    return console_take(backend->wait_event());
}

ConsoleEvent console_wait_for(int ms)
{
    console_present();
    return console_take(backend->wait_event_for(ms < 0 ? 0 : ms));
}

long long console_clock_ms() { return backend->clock_ms(); }

bool console_mouse_available() { return backend->has_mouse(); }

void console_mouse_tracking(bool on) { backend->mouse_tracking(on); }

void console_mouse_read(int &x, int &y, bool &left)
{
    x = mouse_x;
    y = mouse_y;
    left = mouse_left;
}

void console_bell() { backend->bell(); }

void console_delay(int ms)
{
    console_present();
    backend->sleep_ms(ms);
}

void console_present()
{
    backend->present(screen);
    dirty = false;
    last_present = std::chrono::steady_clock::now();
}

void console_tick()
{
    if (!dirty)
        return;
    auto now = std::chrono::steady_clock::now();
    if (now - last_present >= present_interval)
        console_present();
}

long console_seconds()
{
    // Placement reads this at every attempt: the coarse clock costs a few
    // nanoseconds and still counts whole seconds exactly.
    timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) == 0)
        return static_cast<long>(ts.tv_sec);
    using namespace std::chrono;
    return static_cast<long>(
        duration_cast<seconds>(steady_clock::now().time_since_epoch()).count());
}
