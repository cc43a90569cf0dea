// Whether the terminal can show the program at all, asked before anything
// is drawn.  Apart from terminal.cpp, so that the terminfo names of
// <term.h> stay out of the back end's code.
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

Status terminal_check()
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return Status::fail("standard input and output must be a terminal");
    const std::string hint =
        "; set TERM to the type of your terminal (for example TERM=xterm-256color)";
    const char *term = std::getenv("TERM");
    if (term == nullptr)
        return Status::fail("TERM is not set" + hint);
    if (*term == '\0')
        return Status::fail("TERM is empty" + hint);
    // The name as given, cut short and unprintable bytes shown as "?".
    std::string name;
    for (const char *p = term; *p && name.size() < 40; ++p)
        name += *p > ' ' && *p < 0x7F ? *p : '?';
    if (std::strlen(term) > name.size())
        name += "...";
    name = "the terminal type \"" + name + "\"";
    int err = 0;
    if (setupterm(term, STDOUT_FILENO, &err) != OK) {
        if (err == -1)
            return Status::fail("no terminal descriptions (terminfo) were found for " + name +
                                hint);
        return Status::fail(name + " is unknown" + hint);
    }
    const char *cup = tigetstr(const_cast<char *>("cup"));
    bool hardcopy = tigetflag(const_cast<char *>("hc")) > 0;
    del_curterm(cur_term);
    if (cup == nullptr || cup == reinterpret_cast<char *>(-1) || hardcopy)
        return Status::fail(name + " cannot move the cursor, which a full-screen program needs" +
                            hint);
    return Status();
}
