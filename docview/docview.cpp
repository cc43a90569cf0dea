// The program information menu, the paged viewer of record files, and the
// converter that makes record files from text documents.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "docview/docview.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "state/state.h"
#include "str_funs/str_funs.h"
#include "toolkit/dialog.h"

using namespace state;

namespace
{

constexpr int RECORD = 80;

enum class Paging { UP, DOWN, EXIT };

void docview_any_key(int x, int y, long rec = -1)
{
    std::string text = "*** PRESS ANY KEY ***";
    if (rec >= 0)
        text += std::to_string(rec);
    dialog_wait_key(x, y, text.c_str());
}

// A failed seek or read, or the end of the file, while records are read:
// says so and waits for a key.  Returns false when nothing was read.
bool docview_read(int fd, long rec, char *rep, const char *where, int &got)
{
    if (::lseek(fd, static_cast<off_t>(rec) * RECORD, SEEK_SET) < 0) {
        console_clrscr();
        console_perror((std::string("DURING SEEK IN ") + where + " ").c_str());
        docview_any_key(30, 23);
        return false;
    }
    ssize_t n = ::read(fd, rep, RECORD);
    if (n < 0) {
        console_clrscr();
        console_perror((std::string("DURING READ IN ") + where).c_str());
        docview_any_key(30, 23);
        return false;
    }
    if (n == 0) {
        console_clrscr();
        console_cprintf("END OF FILE DURING READ IN %s.", where);
        docview_any_key(30, 23, rec);
        return false;
    }
    // A last record shorter than the others ends where the file ends.
    rep[n] = '\0';
    got = static_cast<int>(n);
    return true;
}

// The paging prompt; a keyboard without PgUp and PgDn (a vt100) is told
// of B and the space bar, which page on every keyboard.
void docview_prompt()
{
    bool paging = console_has_paging_keys();
    console_gotoxy(paging ? 15 : 11, 25);
    console_textcolor(LIGHTGRAY);
    console_cputs("<");
    console_textcolor(YELLOW);
    console_cputs(paging ? "PGUP" : "B");
    console_textcolor(LIGHTGRAY);
    console_cputs("> SCROLL UP, <");
    console_textcolor(YELLOW);
    console_cputs(paging ? "PGDN" : "SPACE BAR");
    console_textcolor(LIGHTGRAY);
    console_cputs("> SCROLL DOWN, <");
    console_textcolor(YELLOW);
    console_cputs("E");
    console_textcolor(LIGHTGRAY);
    console_cputs(">XIT TO MAIN MENU");
    console_gotoxy(20, 24);
}

// Waits for a paging key; PgDn only where another page follows.
Paging docview_paging_key(bool last_page)
{
    for (;;) {
        char key[3] = {0, 0, 0};
        char_input(key);
        if (key[0] == 0 && key[1] == 0)
            continue; // the mouse alone
        char c = key[0] >= 'a' && key[0] <= 'z' ? static_cast<char>(key[0] - 32) : key[0];
        if (c == 'E')
            return Paging::EXIT;
        if ((c == 0 && key[1] == 0x49) || c == '9' || c == 'B')
            return Paging::UP;
        if (!last_page && ((c == 0 && key[1] == 0x51) || c == '3' || c == ' '))
            return Paging::DOWN;
    }
}

bool docview_has_suffix(const char *name)
{
    char last[81];
    if (std::strlen(name) <= 3)
        return false;
    right(name, 3, last);
    return std::strcmp(last, "DOC") == 0 || std::strcmp(last, "doc") == 0;
}

// The record made of one piece of a document line: the text up to and
// including its line mark, blank-filled to 80 bytes; false for none.
bool docview_convert(const char *ln, char *record)
{
    int p = instr(1, ln, "#");
    if (p == 0)
        p = instr(1, ln, "%");
    if (p == 0)
        return false;
    std::memcpy(record, ln, static_cast<std::size_t>(p));
    std::memset(record + p, ' ', static_cast<std::size_t>(RECORD - p));
    return true;
}

void docview_show(const char *filename) { show_file(data_path(filename).c_str()); }

} // namespace

void docs()
{
    char answer[3];
    do {
        console_clrscr();
        int items = menu_fill(
            "                PROGRAM INFORMATION",
            {"1 ABOUT A FEW OF THE PROGRAM'S FEATURES (IN DEPTH)", "2 TIPS FOR USERS",
             "3 UPDATES - PAST, PRESENT, FUTURE (MORE FEATURE INFO)", "0 RETURN TO MAIN MENU"});
        vertmenu(answer, items, 14, 10);
        switch (answer[0]) {
        case '1':
            zbfeatures();
            break;
        case '2':
            tips();
            break;
        case '3':
            updates();
            break;
        default:
            break;
        }
    } while (answer[0] != '0');
}

void zbfeatures() { docview_show("zbfeatrs.dat"); }
void tips() { docview_show("tips.dat"); }
void updates() { docview_show("updates.dat"); }

void show_file(const char *filename)
{
    console_clrscr();
    if (docview_has_suffix(filename)) {
        mkrandfile(filename);
        return;
    }
    int fd = ::open(filename, O_RDONLY);
    if (fd < 0) {
        console_clrscr();
        console_perror("IN show_file()");
        console_gotoxy(30, 12);
        console_textcolor(WHITE);
        console_cprintf("CANNOT ACCESS %s", filename);
        console_textcolor(LIGHTGRAY);
        docview_any_key(30, 23);
        return;
    }
    char rep[RECORD + 1];
    long rec = -1;
    for (;;) {
        ++rec;
        int got = 0;
        if (!docview_read(fd, rec, rep, "show_file()", got))
            break;
        bool mark = got == RECORD && (rep[0] == '@' || rep[0] == '%');
        if (!mark) {
            char *line_mark = std::strchr(rep, '#');
            if (line_mark)
                *line_mark = '\0';
            console_cprintf("%s\r\n", rep);
            continue;
        }
        docview_prompt();
        Paging key = docview_paging_key(rep[0] == '%');
        console_clrscr();
        if (key == Paging::EXIT)
            break;
        if (key == Paging::UP) {
            backtrack(fd, &rec, rep);
            if (rec >= 0)
                backtrack(fd, &rec, rep);
        }
    }
    ::close(fd);
}

void backtrack(int fd, long *rec, char *rep)
{
    if (*rec == 0)
        return;
    do {
        --*rec;
        int got = 0;
        if (!docview_read(fd, *rec, rep, "back_track()", got))
            return;
    } while (*rec != 0 && rep[0] != '@');
    if (*rec == 0)
        *rec = -1;
}

void mkrandfile(const char *filename)
{
    std::string outfile = filename;
    std::size_t period = outfile.find('.');
    console_clrscr();
    if (period == std::string::npos) {
        console_gotoxy(20, 12);
        console_cputs("No period in filename in mkrandfile().");
        docview_any_key(30, 24);
        return;
    }
    outfile = outfile.substr(0, period + 1) + "dat";
    console_gotoxy(30, 12);
    console_cputs("*** PLEASE WAIT ***");

    // The document is opened first, so that a missing one leaves an
    // existing record file as it was.
    FILE *fp2 = std::fopen(filename, "r");
    if (!fp2) {
        console_gotoxy(30, 12);
        console_cprintf("*** CANNOT OPEN %s ***", filename);
        docview_any_key(32, 23);
        return;
    }
    // The record file is replaced whole when complete.
    bool opened = false;
    Status status = files_replace(outfile, [&](std::FILE *out) {
        opened = true;
        char ln[82];
        char record[RECORD];
        while (std::fgets(ln, RECORD + 1, fp2))
            if (docview_convert(ln, record) && std::fwrite(record, 1, RECORD, out) != RECORD)
                return false;
        if (std::ferror(fp2)) {
            if (errno == 0)
                errno = EIO;
            return false;
        }
        return true;
    });
    std::fclose(fp2);
    if (!opened) {
        console_gotoxy(30, 12);
        console_cputs("*** CANNOT OPEN OUTFILE.DAT ***");
        docview_any_key(32, 23);
    } else if (!status) {
        console_clrscr();
        console_gotoxy(1, 12);
        console_cprintf("*** CANNOT WRITE %s: %s ***", outfile.c_str(), status.why().c_str());
        docview_any_key(32, 23);
    }
}
