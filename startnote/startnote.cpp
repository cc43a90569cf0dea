// startnote: one screen telling how to start gridgen from a diskette, how
// to install it on a hard disk and how to start it from there; any key
// ends it.  A plain console program that stands alone.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace
{

const char *const startnote_lines[] = {
    "To run this program from a diskette drive:",
    "    1) Boot with your DOS diskette.",
    "    2) When you see A:, remove the DOS diskette.",
    "    3) Place the Program Disk in drive A:.",
    "    4) Type GO and press <ENTER>.",
    "",
    "",
    "To install the program onto a hard drive, follow these steps:",
    "    1) When you see C>, place the Program Disk in diskette drive.",
    "    2) If diskette drive is A:, goto step 4",
    "    3) If diskette drive is B:, type ASSIGN A=B and press <ENTER>.",
    "    4) Type A:INSTALL and press <ENTER>.",
    "    5) If diskette drive is B:, type ASSIGN and <ENTER>.",
    "",
    "",
    "To run the program from a hard drive:",
    "    1) Type CD C:\\DAZAVUVO and press <ENTER>.",
    "    2) Type GO and press <ENTER>.",
    "",
};

// The key line's column on row 20.
constexpr int startnote_key_column = 33;

// Milliseconds to wait for the rest of a key that sends several bytes
// (an arrow, a function key, a UTF-8 letter).
constexpr int startnote_drain_ms = 50;

// The terminal settings as found, put back on the way out.
struct termios startnote_saved;
volatile sig_atomic_t startnote_raw = 0;

// Writes all of text; a failing output is no reason to stop.
void startnote_write(const char *text, size_t len)
{
    while (len > 0) {
        ssize_t n = write(STDOUT_FILENO, text, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        len -= static_cast<size_t>(n);
    }
}

void startnote_puts(const char *text) { startnote_write(text, std::strlen(text)); }

// Puts the terminal back as it was found.
void startnote_restore()
{
    if (startnote_raw) {
        startnote_raw = 0;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &startnote_saved);
    }
}

// A signal while the key is awaited: the terminal back first, then the
// signal's own ending.
void startnote_on_signal(int sig)
{
    startnote_restore();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Reads one key without echo.  Keys do not raise signals meanwhile, so
// Ctrl+C is a key like any other.
void startnote_read_key()
{
    char key[16];
    if (!isatty(STDIN_FILENO)) {
        // A pipe or a file: one byte, or the end of it, will do.
        while (read(STDIN_FILENO, key, 1) < 0 && errno == EINTR) {
        }
        return;
    }
    if (tcgetattr(STDIN_FILENO, &startnote_saved) != 0)
        return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = startnote_on_signal;
    sigemptyset(&sa.sa_mask);
    const int sigs[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
    for (int sig : sigs)
        sigaction(sig, &sa, nullptr);

    struct termios raw = startnote_saved;
    raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~(IXON | ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    startnote_raw = 1;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
        startnote_raw = 0;
        return;
    }
    ssize_t n;
    while ((n = read(STDIN_FILENO, key, 1)) < 0 && errno == EINTR) {
    }
    // The rest of a multi-byte key must not reach whoever reads next.
    if (n > 0) {
        struct pollfd pfd = {STDIN_FILENO, POLLIN, 0};
        while (poll(&pfd, 1, startnote_drain_ms) > 0 && (pfd.revents & POLLIN) &&
               read(STDIN_FILENO, key, sizeof key) > 0) {
        }
    }
    startnote_restore();
}

} // namespace

int main()
{
    signal(SIGPIPE, SIG_IGN);
    if (isatty(STDOUT_FILENO))
        startnote_puts("\033[H\033[2J");
    for (const char *line : startnote_lines) {
        startnote_puts(line);
        startnote_puts("\n");
    }
    // Blanks up to the key column, as a tabulation to it does.
    char pad[startnote_key_column];
    std::memset(pad, ' ', sizeof pad);
    startnote_write(pad, startnote_key_column - 1);
    startnote_puts("*** PRESS ANY KEY ***\n");
    startnote_read_key();
    return 0;
}
