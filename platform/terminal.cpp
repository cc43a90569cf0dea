// The terminal back end (ncursesw): shows the 80 x 25 console at the top
// left of the terminal, turns keys and the mouse into console events, and
// gives the terminal back on every way out.  The only file that includes
// curses.
#include "platform/terminal.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/keys.h"

// Curses last: its macros must not reach the headers above.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace
{

// Any-motion mouse tracking, which curses does not ask for by itself.
const char MOUSE_MOTION_ON[] = "\033[?1003h";
// What curses is asked to report while mouse reports are on.
const mmask_t MOUSE_MASK =
    BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED | REPORT_MOUSE_POSITION;
// The window operation that asks an xterm-like terminal for 25 rows of 80.
const char RESIZE_REQUEST[] = "\033[8;25;80t";
// Every mouse mode curses or we may have turned on.
const char MOUSE_ALL_OFF[] = "\033[?1003l\033[?1002l\033[?1000l\033[?1006l";

// What the signal handler needs, set before the handlers are installed.
struct termios saved_termios;
volatile sig_atomic_t terminal_active = 0;
// Escape sequences that put the terminal back (mouse off, attributes
// off, cursor on, keypad and alternate screen off), prepared at start so
// that a signal handler only has to write() them.
char reset_seq[512];
size_t reset_len = 0;

// Every signal whose default action ends the process; the real-time ones
// are added when the handlers are installed.
const int terminal_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#elif defined(SIGIO)
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

enum ColorMode { COLOR_NONE, COLOR_8, COLOR_16 };

// Whether nothing would be lost by ending now; set by the program.
bool (*terminal_may_quit)() = nullptr;

// Appends a terminfo string (without its padding marks) to the reset
// sequence.
void terminal_add_reset(const char *s)
{
    if (s == nullptr || s == reinterpret_cast<char *>(-1))
        return;
    for (; *s && reset_len + 1 < sizeof reset_seq; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            const char *end = std::strchr(s, '>');
            if (end) {
                s = end;
                continue;
            }
        }
        reset_seq[reset_len++] = *s;
    }
}

// Writes all of buf to fd; only async-signal-safe calls.
void terminal_write(int fd, const char *buf, size_t len)
{
    while (len > 0) {
        ssize_t n = write(fd, buf, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        buf += n;
        len -= static_cast<size_t>(n);
    }
}

// Any signal that would end the program: give the terminal back, then die
// of the signal as if it had not been caught.  Every other signal is held
// off meanwhile (the handler's mask), so the reset is written once.
void terminal_on_signal(int sig)
{
    int saved_errno = errno;
    if (terminal_active) {
        terminal_active = 0;
        terminal_write(STDOUT_FILENO, reset_seq, reset_len);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_termios);
    }
    signal(sig, SIG_DFL);
    errno = saved_errno;
    raise(sig); // delivered once the handler returns
}

// Installs the handler for one signal, unless it was ignored when the
// program started (nohup, a background job): that stays as it was.
void terminal_handle(int sig)
{
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
        return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = terminal_on_signal;
    sigfillset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

// The handler for every signal that would end the program.
void terminal_handle_signals()
{
    for (int sig : terminal_signals)
        terminal_handle(sig);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        terminal_handle(sig);
#endif
}

// Curses colour number of a PC colour: blue and red trade places.
short terminal_color(int pc)
{
    int c = pc & 7;
    return static_cast<short>(((c & 1) << 2) | (c & 2) | ((c & 4) >> 2) | (pc & 8));
}

// The colour pair for curses colours fg on bg; light grey on black is
// pair 0, which curses fixes to exactly that.
short terminal_pair(ColorMode mode, int fg, int bg)
{
    if (mode == COLOR_16)
        return static_cast<short>(((fg ^ 7) << 4) | bg);
    return static_cast<short>(((fg ^ 7) << 3) | bg);
}

// Curses key codes to the back end's names for them; -1 for keys that
// have none.
int terminal_key(wint_t code)
{
    switch (code) {
    case KEY_ENTER:
        return TK_ENTER;
    case KEY_BACKSPACE:
        return TK_BACKSPACE;
    case KEY_UP:
        return TK_UP;
    case KEY_DOWN:
        return TK_DOWN;
    case KEY_LEFT:
        return TK_LEFT;
    case KEY_RIGHT:
        return TK_RIGHT;
    case KEY_PPAGE:
    case KEY_A3:
        return TK_PGUP;
    case KEY_NPAGE:
    case KEY_C3:
        return TK_PGDN;
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
        return TK_HOME;
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
        return TK_END;
    case KEY_IC:
        return TK_INS;
    case KEY_DC:
        return TK_DEL;
    default:
        break;
    }
    if (code >= static_cast<wint_t>(KEY_F(1)) && code <= static_cast<wint_t>(KEY_F(10)))
        return TK_F1 + static_cast<int>(code - KEY_F(1));
    return -1;
}

// Makes the character type UTF-8 when the environment names no locale at
// all: the console's line drawing and shades need it, and a terminal of
// today shows UTF-8 whatever the environment says.
void terminal_locale()
{
    std::setlocale(LC_ALL, "");
    const char *codeset = nl_langinfo(CODESET);
    if (codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0))
        return;
    const char *vars[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char *v : vars) {
        const char *value = std::getenv(v);
        if (value && *value && std::strcmp(value, "C") != 0 && std::strcmp(value, "POSIX") != 0)
            return; // a locale was chosen: keep it
    }
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

class TerminalBackend : public ConsoleBackend
{
  public:
    bool start();
    void present(const ConsoleScreen &screen) override;
    ConsoleEvent wait_event() override;
    bool has_mouse() override { return mouse; }
    void mouse_tracking(bool on) override;
    void bell() override;
    void sleep_ms(int ms) override;
    void restore() override;

  private:
    void draw();
    void draw_notice();
    bool too_small() const { return LINES < CONSOLE_ROWS || COLS < CONSOLE_COLS; }
    bool mouse_event(ConsoleEvent &ev);
    bool terminal_lost();

    SCREEN *scr = nullptr;
    ColorMode colors = COLOR_NONE;
    bool mouse = false;
    bool tracking = false; // mouse reports are on
    bool left_down = false;
    int cursor_state = -1; // as last given to curs_set
    bool notice_shown = false;
    bool have_model = false;
    int read_failures = 0; // failed reads in a row
    ConsoleScreen last;    // what present() was last given, for redraws
};

TerminalBackend terminal;

// Enters full-screen raw mode; false (with errno) when there is no
// terminal to use.
bool TerminalBackend::start()
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        errno = ENOTTY;
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &saved_termios) != 0)
        return false;
    terminal_locale();
    scr = newterm(nullptr, stdout, stdin);
    if (scr == nullptr) {
        errno = ENOTTY; // no usable terminal description for TERM
        return false;
    }
    set_term(scr);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);

    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS >= 256)
            colors = COLOR_16;
        else if (COLOR_PAIRS >= 64)
            colors = COLOR_8;
        int n = colors == COLOR_16 ? 16 : 8;
        if (colors != COLOR_NONE)
            for (int fg = 0; fg < n; ++fg)
                for (int bg = 0; bg < n; ++bg) {
                    short pair = terminal_pair(colors, fg, bg);
                    if (pair != 0)
                        init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
                }
    }

    mouseinterval(0); // presses and releases as they come, no clicks
    // Asked once to learn whether there is a mouse; reports stay off until
    // the program turns them on.
    mousemask(MOUSE_MASK, nullptr);
    mouse = ::has_mouse();
    mousemask(0, nullptr);

    reset_len = 0;
    if (mouse)
        terminal_add_reset(MOUSE_ALL_OFF);
    terminal_add_reset(tigetstr(const_cast<char *>("sgr0")));
    terminal_add_reset(tigetstr(const_cast<char *>("cnorm")));
    terminal_add_reset(tigetstr(const_cast<char *>("rmkx")));
    terminal_add_reset(tigetstr(const_cast<char *>("rmcup")));

    werase(stdscr);
    wrefresh(stdscr);
    if (mouse)
        terminal_write(STDOUT_FILENO, MOUSE_ALL_OFF, sizeof MOUSE_ALL_OFF - 1);
    if (too_small())
        terminal_write(STDOUT_FILENO, RESIZE_REQUEST, sizeof RESIZE_REQUEST - 1);

    terminal_active = 1;
    terminal_handle_signals();
    return true;
}

// Draws the model cell by cell; the rest of a larger terminal stays
// blank.
void TerminalBackend::draw()
{
    for (int r = 0; r < CONSOLE_ROWS; ++r)
        for (int c = 0; c < CONSOLE_COLS; ++c) {
            const ConsoleCell &cell = last.cell[r][c];
            wchar_t wc[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
            short fg = terminal_color(cell.fg), bg = terminal_color(cell.bg);
            attr_t attr = A_NORMAL;
            short pair = 0;
            if (colors == COLOR_16) {
                pair = terminal_pair(colors, fg, bg);
            } else {
                if (fg & 8)
                    attr |= A_BOLD; // bright by bold; bright backgrounds are lost
                if (colors == COLOR_8)
                    pair = terminal_pair(colors, fg & 7, bg & 7);
            }
            cchar_t cc;
            setcchar(&cc, wc, attr, pair, nullptr);
            mvwadd_wch(stdscr, r, c, &cc); // the last cell reports ERR, but is drawn
        }
    int want = last.cursor_visible ? 1 : 0;
    if (want != cursor_state) {
        curs_set(want);
        cursor_state = want;
    }
    wmove(stdscr, last.cursor_y - 1, last.cursor_x - 1);
}

// What is shown instead of the console while the terminal is too small.
void TerminalBackend::draw_notice()
{
    werase(stdscr);
    char text[320];
    bool may_quit = !terminal_may_quit || terminal_may_quit();
    std::snprintf(text, sizeof text,
                  "gridgen needs a terminal of at least %d x %d characters; this one is %d x %d. "
                  "Please make it larger%s",
                  CONSOLE_COLS, CONSOLE_ROWS, COLS, LINES,
                  may_quit ? ", or press q to quit."
                           : ". The puzzle in memory is not saved, so q does not quit: make the "
                             "window larger, then save the puzzle or quit from the main menu.");
    // Word-wrapped into the width there is.
    int row = 0, width = COLS > 0 ? COLS : 1;
    const char *p = text;
    while (*p && row < LINES) {
        int len = static_cast<int>(std::strlen(p));
        int take = len;
        if (take > width) {
            take = width;
            while (take > 0 && p[take] != ' ')
                --take;
            if (take == 0)
                take = width;
        }
        mvwaddnstr(stdscr, row++, 0, p, take);
        p += take;
        while (*p == ' ')
            ++p;
    }
    if (cursor_state != 0) {
        curs_set(0);
        cursor_state = 0;
    }
}

void TerminalBackend::present(const ConsoleScreen &screen)
{
    if (!terminal_active)
        return;
    last = screen;
    have_model = true;
    if (too_small()) {
        draw_notice();
        notice_shown = true;
    } else {
        if (notice_shown) {
            werase(stdscr);
            notice_shown = false;
        }
        draw();
    }
    wrefresh(stdscr);
}

// A curses mouse event as a console event; false for reports to drop.
bool TerminalBackend::mouse_event(ConsoleEvent &ev)
{
    MEVENT me;
    if (getmouse(&me) != OK || !tracking)
        return false;
    ev.wheel = 0;
    if (me.bstate & BUTTON4_PRESSED)
        ev.wheel = -1;
    else if (me.bstate & BUTTON5_PRESSED)
        ev.wheel = 1;
    if (me.bstate & BUTTON1_PRESSED)
        left_down = true;
    if (me.bstate & BUTTON1_RELEASED)
        left_down = false;
    // The PC mouse stays on the screen: clamp to the console's cells.
    int x = me.x + 1, y = me.y + 1;
    ev.kind = ConsoleEvent::MOUSE;
    ev.x = x < 1 ? 1 : (x > CONSOLE_COLS ? CONSOLE_COLS : x);
    ev.y = y < 1 ? 1 : (y > CONSOLE_ROWS ? CONSOLE_ROWS : y);
    ev.left = left_down;
    return true;
}

// After a failed read: waits (without spinning) until input is there
// again; true when the terminal has gone away.
bool TerminalBackend::terminal_lost()
{
    struct pollfd pfd = {STDIN_FILENO, POLLIN, 0};
    int n = poll(&pfd, 1, -1);
    if (n < 0)
        return errno != EINTR && errno != EAGAIN;
    if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))
        return true;
    // Readable, yet reads fail: end of input.
    return ++read_failures > 100;
}

ConsoleEvent TerminalBackend::wait_event()
{
    for (;;) {
        wint_t wch = 0;
        int rc = wget_wch(stdscr, &wch);
        if (rc == ERR) {
            if (terminal_lost()) {
                restore();
                raise(SIGHUP); // nobody to talk to: end as on a hang-up
            }
            continue;
        }
        read_failures = 0;
        int input;
        if (rc == KEY_CODE_YES) {
            if (wch == KEY_RESIZE) {
                if (have_model)
                    present(last);
                continue;
            }
            if (wch == KEY_MOUSE) {
                ConsoleEvent ev;
                if (mouse_event(ev) && !too_small())
                    return ev;
                continue;
            }
            input = terminal_key(wch);
        } else {
            // curses has decoded the character by the locale (UTF-8).
            input = wch < 0x80 ? static_cast<int>(wch) : TK_CHAR | static_cast<int>(wch);
        }
        if (too_small()) {
            // Nothing to see a key on; q and Ctrl+C end the program when
            // nothing would be lost.
            if ((input == 'q' || input == 'Q' || input == 3) &&
                (!terminal_may_quit || terminal_may_quit())) {
                restore();
                std::exit(0);
            }
            continue;
        }
        if (input < 0)
            continue; // no PC key
        int key = keys_translate(input);
        if (key < 0)
            continue;
        ConsoleEvent ev;
        ev.kind = ConsoleEvent::KEY;
        ev.key = key;
        return ev;
    }
}

// Mouse reports on (curses' events, any motion) or off (the terminal's own
// selection works again).
void TerminalBackend::mouse_tracking(bool on)
{
    if (!mouse || !terminal_active || on == tracking)
        return;
    tracking = on;
    left_down = false;
    mousemask(on ? MOUSE_MASK : 0, nullptr);
    if (on)
        terminal_write(STDOUT_FILENO, MOUSE_MOTION_ON, sizeof MOUSE_MOTION_ON - 1);
    else
        terminal_write(STDOUT_FILENO, MOUSE_ALL_OFF, sizeof MOUSE_ALL_OFF - 1);
}

void TerminalBackend::bell()
{
    if (!terminal_active)
        return;
    ::beep();
}

void TerminalBackend::sleep_ms(int ms)
{
    struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void TerminalBackend::restore()
{
    if (!terminal_active)
        return;
    terminal_active = 0;
    if (cursor_state != 1)
        curs_set(1);
    wattrset(stdscr, A_NORMAL);
    mousemask(0, nullptr);
    endwin();
    if (mouse)
        terminal_write(STDOUT_FILENO, MOUSE_ALL_OFF, sizeof MOUSE_ALL_OFF - 1);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_termios);
}

} // namespace

void terminal_set_quit_check(bool (*may_quit)()) { terminal_may_quit = may_quit; }

ConsoleBackend *terminal_start()
{
    if (terminal_active)
        return &terminal;
    if (!terminal.start())
        return nullptr;
    return &terminal;
}
