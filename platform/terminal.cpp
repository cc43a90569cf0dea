// The terminal back end (ncursesw): shows the 80 x 25 console in the middle
// of the terminal (at 24 rows without one of its blank rows), turns keys,
// pastes and the mouse into console events, and gives the terminal back on
// every way out.  The only file that includes curses.
#include "platform/terminal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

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
// Pasted text between CSI 200 ~ and CSI 201 ~, so that it is never taken
// for keys.
const char PASTE_ON[] = "\033[?2004h";
const char PASTE_OFF[] = "\033[?2004l";
// The most a paste may bring; the rest is dropped.
constexpr std::size_t PASTE_MAX = 64 * 1024;
// How long the bytes after an ESC may take to come, in milliseconds.
constexpr int SEQUENCE_WAIT_MS = 30;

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
    ConsoleEvent wait_event() override { return wait_until(-1); }
    ConsoleEvent wait_event_for(int ms) override { return wait_until(clock_ms() + ms); }
    bool has_mouse() override { return mouse; }
    void mouse_tracking(bool on) override;
    void bell() override;
    void sleep_ms(int ms) override;
    void restore() override;

  private:
    int window_rows() override { return LINES; }
    bool monochrome() override { return colors == COLOR_NONE; }
    bool has_paging_keys() override { return paging; }
    void flush_typeahead() override;
    void resize_events(bool on) override { resizes = on; }

    void layout();
    int spare_row() const;
    int model_row(int line) const;
    void draw();
    void draw_notice();
    bool too_small() const
    {
        return COLS < CONSOLE_COLS || LINES < CONSOLE_ROWS - 1 ||
               (have_model && LINES < last.rows - 1);
    }
    ConsoleEvent wait_until(long long deadline);
    void mouse_events();
    ConsoleEvent mouse_event(const MEVENT &me);
    bool terminal_lost(int timeout_ms);
    int escape_sequence();
    void read_paste(std::string &text);
    int read_input(int &input);

    SCREEN *scr = nullptr;
    ColorMode colors = COLOR_NONE;
    bool mouse = false;
    bool tracking = false; // mouse reports are on
    bool left_down = false;
    std::deque<ConsoleEvent> mouse_queue; // reports read, not handed out yet
    int cursor_state = -1;                // as last given to curs_set
    bool notice_shown = false;
    bool have_model = false;
    bool resizes = false;  // RESIZE events asked for
    bool paging = true;    // the terminal has PgUp and PgDn keys
    int read_failures = 0; // failed reads in a row
    int held = -1;         // a key read after an ESC, for the next wait
    // Where the screen stands: its first line and column in the terminal,
    // and the model's row left out at 24 rows (0: none).
    int top = 0, left = 0, dropped = 0;
    ConsoleScreen last; // what present() was last given, for redraws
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

    const char *no_color = std::getenv("NO_COLOR");
    if ((no_color == nullptr || *no_color == '\0') && has_colors() && start_color() == OK) {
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

    auto has_key = [](const char *cap) {
        const char *seq = tigetstr(const_cast<char *>(cap));
        return seq != nullptr && seq != reinterpret_cast<char *>(-1);
    };
    paging = has_key("kpp") && has_key("knp");

    reset_len = 0;
    if (mouse)
        terminal_add_reset(MOUSE_ALL_OFF);
    terminal_add_reset(PASTE_OFF);
    terminal_add_reset(tigetstr(const_cast<char *>("sgr0")));
    terminal_add_reset(tigetstr(const_cast<char *>("cnorm")));
    terminal_add_reset(tigetstr(const_cast<char *>("rmkx")));
    terminal_add_reset(tigetstr(const_cast<char *>("rmcup")));

    werase(stdscr);
    wrefresh(stdscr);
    if (mouse)
        terminal_write(STDOUT_FILENO, MOUSE_ALL_OFF, sizeof MOUSE_ALL_OFF - 1);
    terminal_write(STDOUT_FILENO, PASTE_ON, sizeof PASTE_ON - 1);
    if (too_small())
        terminal_write(STDOUT_FILENO, RESIZE_REQUEST, sizeof RESIZE_REQUEST - 1);

    terminal_active = 1;
    terminal_handle_signals();
    return true;
}

// The model's row to leave out when the terminal has a row less than the
// screen: the lowest one with nothing written on it (and not the cursor's);
// else the lowest that holds only the shades of a box's frame and shadow;
// else the lowest of those with the least text on them.
int TerminalBackend::spare_row() const
{
    int best = last.rows, least = INT_MAX;
    for (int r = last.rows; r >= 1; --r) {
        if (last.cursor_visible && r == last.cursor_y)
            continue;
        int weight = 0; // a shade counts 1, any other glyph 2 * 80
        for (int c = 0; c < CONSOLE_COLS; ++c) {
            const ConsoleCell &cell = last.cell[r - 1][c];
            if (cell.wide)
                weight += 2 * CONSOLE_COLS;
            else if (cell.ch >= 0xB0 && cell.ch <= 0xB2)
                weight += 1;
            else if (cell.ch != ' ' && cell.ch != 0 && cell.ch != 0xFF)
                weight += 2 * CONSOLE_COLS;
        }
        if (weight < least) {
            least = weight;
            best = r;
        }
        if (weight == 0)
            break;
    }
    return best;
}

// Where the screen goes: centred in a larger terminal; with one row too
// few, a spare row left out.
void TerminalBackend::layout()
{
    int was_top = top, was_left = left, was_dropped = dropped;
    int shown = last.rows;
    dropped = 0;
    if (LINES < shown) {
        dropped = spare_row();
        --shown;
    }
    top = LINES > shown ? (LINES - shown) / 2 : 0;
    left = COLS > CONSOLE_COLS ? (COLS - CONSOLE_COLS) / 2 : 0;
    if (top != was_top || left != was_left || dropped != was_dropped)
        werase(stdscr);
}

// The model's row (from 1) shown on the terminal's line (from 0); 0 for a
// line the screen does not cover.
int TerminalBackend::model_row(int line) const
{
    int r = line - top + 1;
    if (dropped && r >= dropped)
        ++r;
    return r >= 1 && r <= last.rows ? r : 0;
}

// Draws the model cell by cell; the rest of a larger terminal stays
// blank.  Without colours, marked cells and light backgrounds show in
// reverse video, bright letters in bold and dark grey ones dim.
void TerminalBackend::draw()
{
    layout();
    int line = top;
    for (int r = 0; r < last.rows; ++r) {
        if (r + 1 == dropped)
            continue;
        for (int c = 0; c < CONSOLE_COLS; ++c) {
            const ConsoleCell &cell = last.cell[r][c];
            wchar_t wc[2] = {
                static_cast<wchar_t>(cell.wide ? cell.wide : cp437_to_unicode(cell.ch)), 0};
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
            if (colors == COLOR_NONE) {
                if ((cell.attr & CONSOLE_MARK) || (cell.bg != BLUE && cell.bg != BLACK))
                    attr |= A_REVERSE;
                if (cell.fg == DARKGRAY)
                    attr = (attr & ~A_BOLD) | A_DIM;
            }
            cchar_t cc;
            setcchar(&cc, wc, attr, pair, nullptr);
            mvwadd_wch(stdscr, line, left + c, &cc); // the last cell reports ERR, but is drawn
        }
        ++line;
    }
    int want = last.cursor_visible ? 1 : 0;
    if (want != cursor_state) {
        curs_set(want);
        cursor_state = want;
    }
    int cy = last.cursor_y - 1 + top;
    if (dropped && last.cursor_y > dropped)
        --cy;
    wmove(stdscr, cy, left + last.cursor_x - 1);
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
                  CONSOLE_COLS, std::max(CONSOLE_ROWS - 1, have_model ? last.rows - 1 : 0), COLS,
                  LINES,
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

// The mouse reports curses holds, oldest first, into the queue.  Curses
// reads every report that has come when it returns one KEY_MOUSE (a press
// and its release, a drag), and getmouse() gives them newest first.
void TerminalBackend::mouse_events()
{
    std::vector<MEVENT> held_reports;
    MEVENT me;
    while (getmouse(&me) == OK)
        held_reports.push_back(me);
    if (!tracking)
        return;
    for (auto r = held_reports.rbegin(); r != held_reports.rend(); ++r)
        mouse_queue.push_back(mouse_event(*r));
}

// A curses mouse report as a console event.
ConsoleEvent TerminalBackend::mouse_event(const MEVENT &me)
{
    ConsoleEvent ev;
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
    int x = me.x - left + 1;
    int y = model_row(me.y);
    if (y == 0)
        y = me.y < top ? 1 : last.rows;
    ev.kind = ConsoleEvent::MOUSE;
    ev.x = x < 1 ? 1 : (x > CONSOLE_COLS ? CONSOLE_COLS : x);
    ev.y = y;
    ev.left = left_down;
    return ev;
}

// After a failed read: waits (without spinning) until input is there
// again, or timeout_ms at most (-1: no limit); true when the terminal has
// gone away.
bool TerminalBackend::terminal_lost(int timeout_ms)
{
    struct pollfd pfd = {STDIN_FILENO, POLLIN, 0};
    int n = poll(&pfd, 1, timeout_ms);
    if (n == 0)
        return false; // the time ran out first
    if (n < 0)
        return errno != EINTR && errno != EAGAIN;
    if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))
        return true;
    // Readable, yet reads fail: end of input.
    return ++read_failures > 100;
}

// One read: OK with a character, KEY_CODE_YES with a key code, or ERR;
// a key held back from the last escape sequence comes first.
int TerminalBackend::read_input(int &input)
{
    if (held >= 0) {
        input = held;
        held = -1;
        return KEY_CODE_YES;
    }
    wint_t wch = 0;
    int rc = wget_wch(stdscr, &wch);
    input = static_cast<int>(wch);
    return rc;
}

// After an ESC that curses did not decode: the rest of the sequence, read
// whole, as a key (TK_ names, a byte), 27 for Escape alone, or -1 for a
// sequence that is no key.  A key that follows ESC without a sequence
// (Alt+key) is kept for the next wait.
int TerminalBackend::escape_sequence()
{
    std::string seq;
    int key = 27;
    wtimeout(stdscr, SEQUENCE_WAIT_MS);
    for (;;) {
        wint_t wch = 0;
        int rc = wget_wch(stdscr, &wch);
        if (rc == ERR) {
            key = seq.empty() ? 27 : -1; // Escape alone, or a sequence broken off
            break;
        }
        if (rc == KEY_CODE_YES || wch >= 0x80) {
            held = rc == KEY_CODE_YES ? static_cast<int>(wch) : -1;
            if (rc != KEY_CODE_YES)
                unget_wch(wch);
            key = seq.empty() ? 27 : -1;
            break;
        }
        seq += static_cast<char>(wch);
        KeysSeq state = keys_sequence_state(seq);
        if (state == KEYS_SEQ_DONE) {
            key = keys_sequence(seq);
            break;
        }
        if (state == KEYS_SEQ_NONE) {
            if (seq.size() == 1) {
                unget_wch(wch); // Alt+key: Escape, then the key
                key = 27;
            } else {
                key = -1;
            }
            break;
        }
    }
    wtimeout(stdscr, -1);
    return key;
}

// The text of a bracketed paste, up to its end mark.
void TerminalBackend::read_paste(std::string &text)
{
    for (;;) {
        int input = 0;
        int rc = read_input(input);
        if (rc == ERR) {
            if (terminal_lost(-1))
                return;
            continue;
        }
        if (rc == KEY_CODE_YES) {
            if (input == KEY_ENTER && text.size() < PASTE_MAX)
                text += '\n';
            continue;
        }
        if (input == 27) {
            int key = escape_sequence();
            if (key == TK_PASTE_END)
                return;
            continue;
        }
        if (text.size() >= PASTE_MAX)
            continue;
        if (input == '\r' || input == '\n')
            text += '\n';
        else if (input == '\t' || input >= 0x20)
            utf8_append(text, static_cast<char32_t>(input));
    }
}

// The next event; with a deadline (on clock_ms(); -1 for none) a TIMEOUT
// event once it has passed.  Curses blocks in the read meanwhile.
ConsoleEvent TerminalBackend::wait_until(long long deadline)
{
    for (;;) {
        if (!mouse_queue.empty()) {
            ConsoleEvent ev = mouse_queue.front();
            mouse_queue.pop_front();
            if (!too_small())
                return ev;
            continue;
        }
        int left_ms = -1;
        if (deadline >= 0) {
            long long now = clock_ms();
            if (now >= deadline) {
                ConsoleEvent ev;
                ev.kind = ConsoleEvent::TIMEOUT;
                return ev;
            }
            left_ms = static_cast<int>(std::min<long long>(deadline - now, INT_MAX));
        }
        int code = 0;
        wtimeout(stdscr, left_ms);
        int rc = read_input(code);
        wtimeout(stdscr, -1);
        if (rc == ERR) {
            if (deadline >= 0 && clock_ms() >= deadline)
                continue; // timed out
            if (terminal_lost(deadline >= 0 ? std::max(1, static_cast<int>(deadline - clock_ms()))
                                            : -1)) {
                restore();
                raise(SIGHUP); // nobody to talk to: end as on a hang-up
            }
            continue;
        }
        read_failures = 0;
        int input;
        if (rc == KEY_CODE_YES) {
            if (code == KEY_RESIZE) {
                if (have_model)
                    present(last);
                if (resizes && !too_small()) {
                    ConsoleEvent ev;
                    ev.kind = ConsoleEvent::RESIZE;
                    return ev;
                }
                continue;
            }
            if (code == KEY_MOUSE) {
                mouse_events();
                continue;
            }
            input = terminal_key(static_cast<wint_t>(code));
        } else if (code == 27) {
            input = escape_sequence();
            if (input == TK_PASTE_BEGIN) {
                ConsoleEvent ev;
                ev.kind = ConsoleEvent::PASTE;
                read_paste(ev.text);
                if (too_small())
                    continue;
                return ev;
            }
            if (input == TK_PASTE_END)
                continue;
        } else {
            // curses has decoded the character by the locale (UTF-8).
            input = code < 0x80 ? code : TK_CHAR | code;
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

// Drops what was typed and not read: what curses holds and what the
// terminal has not handed over yet.
void TerminalBackend::flush_typeahead()
{
    if (!terminal_active)
        return;
    held = -1;
    mouse_queue.clear();
    flushinp();
}

// Mouse reports on (curses' events, any motion) or off (the terminal's own
// selection works again).
void TerminalBackend::mouse_tracking(bool on)
{
    if (!mouse || !terminal_active || on == tracking)
        return;
    tracking = on;
    left_down = false;
    mouse_queue.clear();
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
    terminal_write(STDOUT_FILENO, PASTE_OFF, sizeof PASTE_OFF - 1);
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
