// File names as typed on Linux: the entry with its pick list, and how a
// typed name finds its file.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "keyboard/charset.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "state/state.h"
#include "storage/storage.h"
#include "toolkit/dialog.h"

namespace
{

// Lets the user type or pick a file name in the current directory and finds the file it means.
// enter_filename runs the event loop: it fills a NameScreen from storage_files, keeps the typed
// text itself and returns '/' for a cancel or 0x0D for a choice, which also sets flname. For
// saving, storage_enter_to_write wraps that loop with the replace question. For existing files,
// storage_resolve turns the typed name into the one on disk, trying exact names before it ignores
// case.
constexpr unsigned char END_MARK = 0xB4;
constexpr int LIST_TOP = 3;    // rows of the list: 3..18
constexpr int LIST_ROWS = 16;  //
constexpr int MORE_ROW = 19;   // how much of the list is shown
constexpr int PROMPT_ROW = 21; // "Enter filename to load:"
constexpr int FIELD_ROW = 22;  // the name typed, from column 2
constexpr int RULES_ROW = 23;  // what a name may hold
constexpr int KEYS_ROW = 24;   // the keys
constexpr int NAME_COL = 7;    // a listed name, after its number
constexpr int DATE_COL = 63;   // its date
constexpr unsigned char ESC = 27;

// The name in lower case, accents folded, for matching ignoring case.
std::string filenames_folded(const std::string &name)
{
    std::string out;
    for (std::size_t k = 0; k < name.size();) {
        char32_t c;
        std::size_t at = k;
        // A file name on disk may hold bytes that are not UTF-8. Such a byte is copied unchanged
        // and k is set just past it, so the loop moves on whatever utf8_next did to k.
        if (!utf8_next(name, k, c)) {
            out += name[at];
            k = at + 1;
            continue;
        }
        // charset_base returns a string, so one character can fold to several letters; a character
        // without a base letter stands for itself.
        std::string base = c < 0x80 ? std::string(1, static_cast<char>(c)) : charset_base(c);
        if (base.empty())
            utf8_append(base, c);
        for (char letter : base)
            out += letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return out;
}

// A character a typed name may hold, as it is stored ("" for none): ASCII
// letters and digits, the blank, "-", "_" and "."; other letters by their
// base letters in their own case.
std::string filenames_char(char32_t c)
{
    // The slash does not get this far: enter_filename takes it as the cancel key.
    if (c == ' ' || c == '-' || c == '_' || c == '.')
        return std::string(1, static_cast<char>(c));
    return charset_base(c);
}

// The screen around the field: the listing, the prompt, the rules and keys.
struct NameScreen {
    // Held by reference, so the StorageAsk has to outlive the screen.
    const StorageAsk &ask;
    std::vector<StorageFile> files;
    int current = 0; // the file the pointer stands on
    int first = 0;   // the first file shown
    // False until the pointer is first moved onto the list; until then current does not count, and
    // ENTER on an empty field picks nothing.
    bool pointed = false;

    // With 5 files and first = 0 this is 5; with 20 files and first = 4 it is 16.
    int shown() const { return std::min<int>(LIST_ROWS, static_cast<int>(files.size()) - first); }

    void draw_file(int k)
    {
        // k must be one of the files shown, or the row falls outside the list: with first = 4,
        // file 6 goes to row 5.
        int row = LIST_TOP + (k - first);
        console_gotoxy(1, row);
        console_clreol();
        bool on = ask.pick && pointed && k == current;
        console_textcolor(YELLOW);
        console_cputs(on ? "->" : "  ");
        console_mark(on);
        // The number counts from the start of the whole list, not of the part shown, because
        // enter_filename takes it as k + 1 when it is typed.
        if (ask.pick) {
            console_textcolor(LIGHTRED);
            console_cprintf("%3d", k + 1);
        }
        console_textcolor(WHITE);
        console_gotoxy(NAME_COL, row);
        // 63 - 7 - 1 = 55 characters, columns 7 to 61, which keeps column 62 blank before the
        // date. The name is decoded first so that characters are counted, not bytes.
        const std::size_t room = DATE_COL - NAME_COL - 1;
        console_cputs_utf8(
            utf8_cut(utf8_decode(files[static_cast<std::size_t>(k)].name), room, U"~").c_str());
        console_textcolor(LIGHTGRAY);
        // The date takes 16 characters and a NUL; it stays empty if the time cannot be converted.
        char when[20] = "";
        std::time_t t = static_cast<std::time_t>(files[static_cast<std::size_t>(k)].mtime);
        struct tm tm;
        if (localtime_r(&t, &tm))
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tm);
        console_gotoxy(DATE_COL, row);
        console_cputs(when);
        console_mark(false);
    }

    void draw_list()
    {
        // Wipes the count row too, so nothing of an earlier drawing is left when the new text is
        // shorter.
        for (int r = LIST_TOP; r <= MORE_ROW; ++r) {
            console_gotoxy(1, r);
            console_clreol();
        }
        if (files.empty()) {
            console_gotoxy(1, LIST_TOP);
            console_cprintf("No %s files in this directory.", ask.kind);
            return;
        }
        for (int k = first; k < first + shown(); ++k)
            draw_file(k);
        console_gotoxy(1, MORE_ROW);
        console_textcolor(LIGHTGRAY);
        int n = static_cast<int>(files.size());
        // With 20 files and first = 4 this reads "5 to 20 of 20".
        if (n > LIST_ROWS)
            console_cprintf("%d to %d of %d %s files (\x18\x19 for more)", first + 1,
                            first + shown(), n, ask.kind);
        else
            console_cprintf("%d %s file%s", n, ask.kind, n == 1 ? "" : "s");
    }

    void draw()
    {
        console_clrscr();
        console_gotoxy(1, 1);
        console_textcolor(WHITE);
        std::string kind = ask.kind;
        for (char &k : kind)
            k = k >= 'a' && k <= 'z' ? static_cast<char>(k - 'a' + 'A') : k;
        console_cprintf("%s FILES IN THIS DIRECTORY, NEWEST FIRST:", kind.c_str());
        console_textcolor(LIGHTGRAY);
        draw_list();
        console_gotoxy(1, PROMPT_ROW);
        // A file is found with either ending; a name to save gets its own.
        if (ask.also && ask.pick)
            console_cprintf("Enter filename %s (%s or %s): ", ask.purpose, ask.ext, ask.also);
        else
            console_cprintf("Enter filename %s (%s is added): ", ask.purpose, ask.ext);
        console_gotoxy(1, RULES_ROW);
        // filenames_char and the tests in enter_filename enforce these rules; text and tests have
        // to change together.
        console_cputs("LETTERS, DIGITS, BLANKS, - _ AND . (NOT FIRST); UP TO 64; CASE IS KEPT.");
        console_gotoxy(1, KEYS_ROW);
        console_cputs("<");
        console_textcolor(YELLOW);
        console_cputs("ENTER");
        console_textcolor(LIGHTGRAY);
        console_cputs("> DONE  <");
        console_textcolor(YELLOW);
        console_cputs("/");
        console_textcolor(LIGHTGRAY);
        console_cputs("> GET OUT");
        if (ask.pick && !files.empty()) {
            console_cputs("  OR PICK A FILE: <");
            console_textcolor(YELLOW);
            console_cputs("\x18\x19");
            console_textcolor(LIGHTGRAY);
            console_cputs("> AND <");
            console_textcolor(YELLOW);
            console_cputs("ENTER");
            console_textcolor(LIGHTGRAY);
            console_cputs(">, ITS NUMBER, A CLICK");
        }
    }

    // Moves the pointer to file k, scrolling the list to show it.
    void point(int k)
    {
        // With no files the upper bound below would be -1, under the lower bound 0, which
        // std::clamp does not allow.
        if (files.empty())
            return;
        k = std::clamp(k, 0, static_cast<int>(files.size()) - 1);
        // Taken before pointed is set: the old row needs redrawing only if it already had the
        // pointer.
        bool was = pointed;
        int old = current;
        pointed = true;
        current = k;
        // Scrolls just far enough: from first = 0, going to file 16 makes first 1 and puts the
        // file on the last row; going above the window puts it on the first row.
        if (k < first || k >= first + LIST_ROWS) {
            first = k < first ? k : k - LIST_ROWS + 1;
            draw_list();
        } else {
            // current has already changed, so draw_file now draws the old row without its arrow.
            if (was && old >= first && old < first + shown())
                draw_file(old);
            draw_file(k);
        }
    }

    // The file under column x, row y of the list; -1 for none.
    int file_at(int x, int y) const
    {
        // Reverses draw_file's row sum: with first = 4, row 5 is file 6. The result counts only
        // after the row test below, which also keeps out the blank rows under a short list.
        int k = first + (y - LIST_TOP);
        if (y < LIST_TOP || y >= LIST_TOP + shown() || x > DATE_COL + 16)
            return -1;
        return k;
    }
};

// The field on row 22 with the end mark after it.
void filenames_draw_field(const std::string &name)
{
    // The whole row is wiped first, or a shortened name would leave its old end mark behind.
    console_gotoxy(1, FIELD_ROW);
    console_clreol();
    console_gotoxy(2, FIELD_ROW);
    console_textcolor(LIGHTGRAY);
    console_cputs_utf8(name.c_str());
    if (!name.empty())
        console_putch(END_MARK);
}

} // namespace

// ---------------------------------------------------------------- files

bool storage_ends_with(const std::string &name, const char *ext)
{
    std::size_t n = std::strlen(ext);
    // Only the name is folded, so ext must be given in lower case: "CAT.PUZ" ends with ".puz", but
    // nothing ends with ".PUZ".
    return name.size() >= n && filenames_folded(name.substr(name.size() - n)) == ext;
}

// Lists the regular files with either ending, newest first; also may be null. A directory that
// cannot be opened gives the same empty list as one with no such files.
std::vector<StorageFile> storage_files(const char *ext, const char *also)
{
    std::vector<StorageFile> files;
    DIR *folder = opendir(".");
    if (!folder)
        return files;
    while (dirent *e = readdir(folder)) {
        std::string name = e->d_name;
        bool ours = false;
        // The name must be longer than the ending, so a file called just ".puz" does not count.
        for (const char *end : {ext, also})
            ours = ours || (end && name.size() > std::strlen(end) && storage_ends_with(name, end));
        if (name[0] == '.' || !ours)
            continue;
        // stat follows links, so a link to a regular file is listed with its target's date, and a
        // broken link is left out.
        struct stat info;
        if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        files.push_back({name, static_cast<long long>(info.st_mtime)});
    }
    closedir(folder);
    std::sort(files.begin(), files.end(), [](const StorageFile &a, const StorageFile &b) {
        // Files of the same second are ordered by name, as readdir promises no order.
        return a.mtime != b.mtime ? a.mtime > b.mtime : a.name < b.name;
    });
    return files;
}

std::string storage_with_ext(const std::string &name, const char *ext)
{
    // "cat" becomes "cat.puz", while "CAT.PUZ" keeps its own ending and case.
    return storage_ends_with(name, ext) ? name : name + ext;
}

std::string storage_stem(const std::string &name, const char *ext)
{
    // Takes off one ending at most, in any case: "cat.PUZ" gives "cat", and a name without it
    // comes back whole.
    return storage_ends_with(name, ext) ? name.substr(0, name.size() - std::strlen(ext)) : name;
}

// Succeeds only when exactly one file matches. file is set on failure too, so that the caller has
// a name for its message.
Status storage_resolve(const std::string &typed, const char *ext, std::string &file,
                       const char *also)
{
    // The names it may mean: with its own ending, or with each of them.
    std::vector<std::string> wanted;
    // With ".puz" and ".json", "cat" may mean cat.puz or cat.json, but "cat.json" means only
    // itself.
    if (storage_ends_with(typed, ext) || (also && storage_ends_with(typed, also)))
        wanted.push_back(typed);
    else
        for (const char *end : {ext, also})
            if (end)
                wanted.push_back(typed + end);
    std::vector<std::string> matches;
    struct stat info;
    // lstat also finds a link whose target is gone, so such a link can still be named, for
    // instance to delete it.
    for (const std::string &name : wanted)
        if (lstat(name.c_str(), &info) == 0)
            matches.push_back(name);
    // The directory is searched only when no exact name exists. With Cat.puz and cat.puz both
    // there, typing cat.puz therefore finds one file, while CAT.puz finds two and is refused.
    if (matches.empty()) {
        DIR *folder = opendir(".");
        if (folder) {
            while (dirent *e = readdir(folder))
                for (const std::string &name : wanted)
                    if (filenames_folded(e->d_name) == filenames_folded(name))
                        matches.push_back(e->d_name);
            closedir(folder);
        }
        // readdir gives names in no fixed order; sorting lists them the same way each time in the
        // message below.
        std::sort(matches.begin(), matches.end());
    }
    // Without a single match, the name with the first ending stands in.
    file = matches.size() == 1 ? matches[0] : wanted[0];
    if (matches.size() == 1)
        return Status();
    if (matches.empty())
        return Status::fail(std::strerror(ENOENT) +
                            (wanted.size() > 1
                                 ? ": neither " + wanted[0] + " nor " + wanted[1] + " is here"
                                 : std::string()));
    std::string names;
    for (const std::string &m : matches)
        names += (names.empty() ? "" : ", ") + m;
    // Tells the two kinds of several matches apart. If the first wanted name exists exactly, the
    // matches came from the exact search and differ in their ending; otherwise they came from the
    // search ignoring case.
    if (wanted.size() > 1 && lstat(wanted[0].c_str(), &info) == 0)
        return Status::fail("Both " + names + " are here: type the name with its ending");
    return Status::fail("Several files match it ignoring case: " + names +
                        "; type the name exactly");
}

bool storage_ask_sure(const char *verb, const std::string &file)
{
    std::string question = std::string(verb) + file + "?";
    std::u32string shown = utf8_decode(question);
    // The cut leaves CONSOLE_COLS - 8 characters and adds four, which is again the limit of
    // CONSOLE_COLS - 4, and the question mark survives.
    if (shown.size() > CONSOLE_COLS - 4)
        shown = shown.substr(0, CONSOLE_COLS - 8) + U"...?";
    // The title is code page 437: a name's other characters show as "?".
    std::string title;
    // Each character becomes one byte, so title.size() below is the width on screen and the
    // centring comes out right.
    for (char32_t c : shown) {
        int b = c < 0x80 ? static_cast<int>(c) : unicode_to_cp437(c);
        title += static_cast<char>(b > 0 ? b : '?');
    }
    int x = std::max(4, (CONSOLE_COLS - static_cast<int>(title.size())) / 2);
    return dialog_yes_no(title.c_str(), x, 10);
}

bool storage_may_write(const std::string &file)
{
    // A directory in the way is no file to replace: the save says so.
    struct stat info;
    // A link counts as a file in the way even if its target is gone. When lstat fails, the name is
    // taken as free and no question is asked.
    if (lstat(file.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return true;
    console_clrscr();
    return storage_ask_sure("REPLACE ", file);
}

// Asks for a name until one may be written or the entry is cancelled. named, if given, turns the
// typed name into the file's name before the replace question, so the question is about the file
// really written.
bool storage_enter_to_write(const StorageAsk &ask, std::string &file,
                            const std::function<std::string(const std::string &)> &named)
{
    using state::flname;
    // enter_filename overwrites flname with each choice, so the earlier name is kept here and put
    // back when the user refuses to replace a file. A cancel leaves flname as it was.
    char kept[FLNAME_LEN];
    std::strcpy(kept, flname);
    for (;;) {
        std::string typed;
        if (enter_filename(ask, typed) == '/')
            return false;
        file = named ? named(typed) : typed;
        if (storage_may_write(file))
            return true;
        std::strcpy(flname, kept);
    }
}

// ---------------------------------------------------------------- the entry

int enter_filename(const StorageAsk &ask, std::string &file)
{
    using state::flname;
    // The directory is read once, on entry; files that appear later are not in the list.
    NameScreen screen{ask, ask.pick || ask.list ? storage_files(ask.ext, ask.also)
                                                : std::vector<StorageFile>()};
    screen.draw();
    std::u32string typed; // as stored: what filenames_char gives
    std::string name;
    filenames_draw_field(name);
    // Each choice leaves through here: file keeps its ending, while flname gets the name without
    // it.
    auto chosen = [&](const std::string &f) {
        file = f;
        std::string stem = storage_stem(f, ask.ext);
        // An unchanged length means the first ending was not there, so the second is tried:
        // "cat.json" gives "cat". Only one of the two is taken off.
        if (ask.also && stem.size() == f.size())
            stem = storage_stem(f, ask.also);
        std::snprintf(flname, sizeof flname, "%s", stem.c_str());
        return 0x0D;
    };
    for (;;) {
        ConsoleEvent ev = input_wait();
        if (ev.kind == ConsoleEvent::MOUSE) {
            if (!ask.pick)
                continue;
            int k = screen.file_at(ev.x, ev.y);
            if (k < 0)
                continue;
            // A mouse event over a file moves the pointer even without a button; the left button
            // also chooses the file.
            screen.point(k);
            if (ev.left)
                return chosen(screen.files[static_cast<std::size_t>(k)].name);
            continue;
        }
        if (ev.kind != ConsoleEvent::KEY)
            continue;
        int key = ev.key;
        if (key & CONSOLE_EXT) {
            // The first UP or DOWN goes to file 0, as no file is pointed at yet. point keeps its
            // argument within the list, so moving past either end needs no test here.
            int scan = key & 0xFF;
            int n = static_cast<int>(screen.files.size());
            if (!ask.pick || n == 0)
                beep();
            else if (scan == SCAN_UP)
                screen.point(screen.pointed ? screen.current - 1 : 0);
            else if (scan == SCAN_DOWN)
                screen.point(screen.pointed ? screen.current + 1 : 0);
            else if (scan == SCAN_PGUP)
                screen.point(screen.current - LIST_ROWS);
            else if (scan == SCAN_PGDN)
                screen.point(screen.current + LIST_ROWS);
            else if (scan == SCAN_HOME)
                screen.point(0);
            else if (scan == SCAN_END)
                screen.point(n - 1);
            else
                beep();
            continue;
        }
        // A key flagged CONSOLE_CHAR carries a whole character once the flag is removed; for other
        // keys only the low byte counts.
        char32_t c = key & CONSOLE_CHAR ? static_cast<char32_t>(key & ~CONSOLE_CHAR)
                                        : static_cast<char32_t>(key & 0xFF);
        if (c == '/' || c == ESC)
            return '/';
        if (c == 0x08) {
            if (typed.empty()) {
                beep();
                continue;
            }
            // Removes one stored letter, so a character stored as two letters takes two presses.
            typed.pop_back();
        } else if (c == 0x0D) {
            // Blanks at either end are no part of a name.
            std::string text = utf8_cut(typed, typed.size());
            // For "  my cat " a is 2 and the last letter is at 7, so 7 - 2 + 1 = 6 characters
            // remain: "my cat". A field of blanks becomes empty.
            std::size_t a = text.find_first_not_of(' ');
            text = a == std::string::npos ? "" : text.substr(a, text.find_last_not_of(' ') - a + 1);
            if (text.empty()) {
                if (ask.pick && screen.pointed && !screen.files.empty())
                    return chosen(screen.files[static_cast<std::size_t>(screen.current)].name);
                beep(); // an empty name names no file
                continue;
            }
            // A number picks from the list, unless a file is named so.
            if (ask.pick && text.find_first_not_of("0123456789") == std::string::npos &&
                text.size() <= 4) {
                // At most four digits get here, so stoi cannot overflow.
                int k = std::stoi(text);
                std::string named;
                // A number outside the list is taken as a name. One within it picks a file only if
                // storage_resolve fails: with cat.puz first in the list, "1" picks it, unless
                // 1.puz exists.
                if (k >= 1 && k <= static_cast<int>(screen.files.size()) &&
                    !storage_resolve(text, ask.ext, named, ask.also))
                    return chosen(screen.files[static_cast<std::size_t>(k - 1)].name);
            }
            // With two possible endings the text is returned as typed, and the caller has to
            // settle the ending; with one, it is added here.
            return chosen(ask.also ? text : storage_with_ext(text, ask.ext));
        } else {
            // One key may store several letters. Their number is tested against the limit before
            // any is added, so a character goes in whole or not at all.
            std::string stored = filenames_char(c);
            if (stored.empty() || (typed.empty() && stored[0] == '.') ||
                typed.size() + stored.size() > STORAGE_NAME_MAX) {
                beep();
                continue;
            }
            // Going through unsigned char keeps a byte above 127 from becoming a huge value where
            // char is signed.
            for (char s : stored)
                typed += static_cast<char32_t>(static_cast<unsigned char>(s));
        }
        name = utf8_cut(typed, typed.size());
        filenames_draw_field(name);
    }
}
