// The user's own defaults: settings kept in a small key = value file of the
// configuration directory, saved by the special features menu and taken
// over the fixed defaults at start-up.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <strings.h>
#include <sys/stat.h>

#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "settings/settings.h"
#include "state/state.h"
#include "toolkit/dialog.h"
#include "worksheet/worksheet.h"

using namespace state;

namespace
{

constexpr std::size_t DEFAULTS_FILE_MAX = 64 * 1024; // far beyond any defaults file
constexpr std::size_t DEFAULTS_LINE_MAX = 255;       // longer lines are not ours

struct DefaultSetting {
    const char *key;
    i16 *value;
    int low, high;
};

const DefaultSetting defaults_table[] = {
    {"printer", &printer, 0, 4},     {"quality", &quality, 0, 1},
    {"char_set", &char_set, 1, 5},   {"auto_list_flag", &auto_list_flag, 0, 3},
    {"spell_dic", &spell_dic, 0, 5}, {"difficulty", &difficulty, 0, 1},
    {"sort_flag", &sort_flag, 0, 1},
};

// The printed sheet's settings by their keys in the file, with their
// names; each is written back when the file had it or the menu chose it,
// so that a file that says nothing of them stays so.
struct SheetSetting {
    const char *key;
    i16 *value;
    const char *names[3];
};
const SheetSetting sheet_table[] = {
    {"sheet", &sheet_large, {"standard", "large", nullptr}},
    {"paper", &sheet_paper, {"system", "a4", "letter"}},
    {"answer_key", &sheet_key, {"with", "own", "none"}},
    {"name_line", &sheet_name_line, {"off", "on", nullptr}},
    {"lowercase", &sheet_lower, {"off", "on", nullptr}},
};
constexpr std::size_t SHEET_DEST = std::size(sheet_table);
bool sheet_known[SHEET_DEST + 1]; // by sheet_table's order, then the destination

// The number of name in a setting's names, in any case; -1 for none.
int defaults_name_number(const SheetSetting &s, const std::string &name)
{
    for (int k = 0; k < 3 && s.names[k]; ++k)
        if (name.size() == std::strlen(s.names[k]) && strcasecmp(name.c_str(), s.names[k]) == 0)
            return k;
    return -1;
}

void defaults_message(const char *text, const std::string &path, const char *reason)
{
    console_clrscr();
    console_gotoxy(1, 10);
    console_textcolor(WHITE);
    console_cputs(text);
    console_cputs("\r\n\n");
    console_textcolor(YELLOW);
    console_cputs(path.c_str());
    console_textcolor(WHITE);
    if (reason) {
        console_cputs("\r\n\n");
        console_cputs(reason);
    }
    console_textcolor(LIGHTGRAY);
    dialog_wait_key(30, 24, "*** PRESS ANY KEY ***");
}

// Trims blanks at both ends of [begin, end).
std::string defaults_trim(const char *begin, const char *end)
{
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        --end;
    return std::string(begin, end);
}

// One "key = value" line; anything unknown, malformed or out of range is
// passed over so that a damaged file never stops start-up.
void defaults_take(const char *line)
{
    const char *eq = std::strchr(line, '=');
    if (!eq)
        return;
    std::string key = defaults_trim(line, eq);
    std::string text = defaults_trim(eq + 1, eq + std::strlen(eq));
    if (text.empty())
        return;
    for (std::size_t k = 0; k < std::size(sheet_table); ++k)
        if (key == sheet_table[k].key) {
            if (int n = defaults_name_number(sheet_table[k], text); n >= 0) {
                *sheet_table[k].value = static_cast<i16>(n);
                sheet_known[k] = true;
            }
            return;
        }
    if (key == "destination") {
        // A destination the menu could not have chosen is passed over, as
        // any other value it lacks.
        if (text == "here" ? settings_set_destination("")
                           : printer_check_destination(text) && settings_set_destination(text))
            sheet_known[SHEET_DEST] = true;
        return;
    }
    char *end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0')
        return;
    for (const DefaultSetting &s : defaults_table)
        if (key == s.key && value >= s.low && value <= s.high)
            *s.value = static_cast<i16>(value);
}

// Makes every missing directory of path's parent.
bool defaults_make_dirs(const std::string &path)
{
    for (std::size_t at = 1; (at = path.find('/', at)) != std::string::npos; ++at) {
        std::string dir = path.substr(0, at);
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// The defaults file's text.
bool defaults_write(std::FILE *file)
{
    std::fprintf(file, "# gridgen default settings\n");
    for (const DefaultSetting &s : defaults_table)
        std::fprintf(file, "%s = %d\n", s.key, *s.value);
    for (std::size_t k = 0; k < std::size(sheet_table); ++k)
        if (sheet_known[k])
            std::fprintf(file, "%s = %s\n", sheet_table[k].key,
                         sheet_table[k].names[*sheet_table[k].value]);
    if (sheet_known[SHEET_DEST])
        std::fprintf(file, "destination = %s\n", sheet_dest[0] ? sheet_dest : "here");
    return !std::ferror(file);
}

} // namespace

std::string settings_defaults_path()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/gridgen/defaults";
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config/gridgen/defaults";
    return "";
}

bool settings_set_destination(const std::string &dest)
{
    if (dest.size() >= sizeof sheet_dest)
        return false;
    std::memcpy(sheet_dest, dest.c_str(), dest.size() + 1);
    return true;
}

void settings_sheet_chosen(const char *key)
{
    for (std::size_t k = 0; k < std::size(sheet_table); ++k)
        if (std::strcmp(key, sheet_table[k].key) == 0)
            sheet_known[k] = true;
    if (std::strcmp(key, "destination") == 0)
        sheet_known[SHEET_DEST] = true;
    printer_set_destination(sheet_dest);
}

void settings_load_defaults()
{
    std::memset(sheet_known, 0, sizeof sheet_known);
    state_reset_sheet();
    // Set whatever the file says, so that a destination of an earlier
    // load never lingers.
    struct Applied {
        ~Applied() { printer_set_destination(sheet_dest); }
    } applied;
    std::string path = settings_defaults_path();
    if (path.empty())
        return;
    // Taken only as a plain file, so that a pipe or a device in its place
    // cannot hold up start-up.
    FilesRead got;
    if (Status status = files_read_plain(path, DEFAULTS_FILE_MAX, got); !status) {
        if (!got.absent)
            defaults_message("THE SAVED DEFAULT SETTINGS CANNOT BE READ FROM", path,
                             status.why().c_str());
        return;
    }
    // A line cut by the size limit is not whole: it is passed over too.
    const std::string &text = got.bytes;
    std::size_t end = got.cut ? text.rfind('\n') + 1 : text.size();
    for (std::size_t at = 0; at < end;) {
        std::size_t lf = text.find('\n', at);
        std::size_t stop = lf == std::string::npos || lf > end ? end : lf;
        // A line too long to be one of ours is passed over whole, so that
        // no part of it is read as a line of its own.
        if (stop - at <= DEFAULTS_LINE_MAX)
            defaults_take(text.substr(at, stop - at).c_str());
        at = stop + 1;
    }
}

void settings_save_defaults()
{
    std::string path = settings_defaults_path();
    if (path.empty()) {
        defaults_message("CANNOT SAVE THE DEFAULT SETTINGS:", "(no home directory)",
                         "SET HOME OR XDG_CONFIG_HOME.");
        return;
    }
    // Replaced whole: a failed save leaves the old defaults as they were.
    Status status = defaults_make_dirs(path) ? files_replace(path, defaults_write, 0600)
                                             : Status::fail(std::strerror(errno));
    if (!status) {
        defaults_message("CANNOT SAVE THE DEFAULT SETTINGS TO", path, status.why().c_str());
        return;
    }
    defaults_message("THE CURRENT SETTINGS ARE NOW THE DEFAULTS.  THEY ARE KEPT IN", path, nullptr);
}

Status settings_sheet_named(const std::string &name, bool &large)
{
    int form = defaults_name_number(sheet_table[0], name); // 0 standard, 1 large
    if (form < 0)
        return Status::fail(status_quoted(name) +
                            " NAMES NO WORKSHEET FORM; USE standard OR large.");
    large = form == 1;
    return Status();
}

Status settings_sheet(bool &large)
{
    if (const char *env = std::getenv("GRIDGEN_SHEET"); env && *env) {
        Status status = settings_sheet_named(env, large);
        return status ? status : Status::fail("GRIDGEN_SHEET=" + status.why());
    }
    large = sheet_large == 1;
    return Status();
}

bool settings_large_print()
{
    bool large = false;
    return settings_sheet(large) ? large : sheet_large == 1;
}

namespace
{

// The paper the sheet's settings name; false for the system's.
bool defaults_sheet_paper(WorksheetPaper &paper)
{
    if (sheet_paper == 0)
        return false;
    paper = sheet_paper == 2 ? WorksheetPaper::LETTER : WorksheetPaper::A4;
    return true;
}

} // namespace

Status settings_paper(WorksheetPaper &paper)
{
    if (const char *env = std::getenv("GRIDGEN_PAPER");
        (env && *env) || !defaults_sheet_paper(paper))
        return worksheet_paper(paper);
    return Status();
}

WorksheetPaper settings_default_paper()
{
    WorksheetPaper paper;
    if (settings_paper(paper) || defaults_sheet_paper(paper))
        return paper;
    return worksheet_default_paper();
}
