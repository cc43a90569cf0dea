// The user's own defaults: settings kept in a small key = value file of the
// configuration directory, saved by the special features menu and taken
// over the fixed defaults at start-up.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/state.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "settings/settings.h"
#include "toolkit/dialog.h"

namespace
{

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

void settings_load_defaults()
{
    std::string path = settings_defaults_path();
    if (path.empty())
        return;
    // Opened without waiting and taken only as a plain file, so that a pipe
    // or a device in its place cannot hold up start-up.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            defaults_message("THE SAVED DEFAULT SETTINGS CANNOT BE READ FROM", path,
                             std::strerror(errno));
        return;
    }
    struct stat sb;
    if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
        ::close(fd);
        defaults_message("THE SAVED DEFAULT SETTINGS CANNOT BE READ FROM", path,
                         S_ISDIR(sb.st_mode) ? std::strerror(EISDIR) : "Not a plain file");
        return;
    }
    FILE *file = ::fdopen(fd, "r");
    if (!file) {
        ::close(fd);
        return;
    }
    char line[256];
    while (std::fgets(line, sizeof line, file))
        defaults_take(line);
    if (std::ferror(file))
        defaults_message("THE SAVED DEFAULT SETTINGS CANNOT BE READ FROM", path,
                         std::strerror(errno));
    std::fclose(file);
}

void settings_save_defaults()
{
    std::string path = settings_defaults_path();
    if (path.empty()) {
        defaults_message("CANNOT SAVE THE DEFAULT SETTINGS:", "(no home directory)",
                         "SET HOME OR XDG_CONFIG_HOME.");
        return;
    }
    // Written beside the old file and renamed over it: a failed save leaves
    // the old defaults whole.
    std::string temp = path + ".XXXXXX";
    int err = 0;
    int fd = defaults_make_dirs(path) ? ::mkstemp(temp.data()) : -1;
    FILE *file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!file) {
        err = errno;
        if (fd >= 0)
            ::close(fd);
    } else {
        std::fprintf(file, "# gridgen default settings\n");
        for (const DefaultSetting &s : defaults_table)
            std::fprintf(file, "%s = %d\n", s.key, *s.value);
        if (std::fflush(file) != 0 || ::fsync(fd) != 0)
            err = errno;
        if (std::fclose(file) != 0 && err == 0)
            err = errno;
        if (err == 0 && std::rename(temp.c_str(), path.c_str()) != 0)
            err = errno;
    }
    if (err != 0) {
        if (fd >= 0)
            ::unlink(temp.c_str());
        defaults_message("CANNOT SAVE THE DEFAULT SETTINGS TO", path, std::strerror(err));
        return;
    }
    defaults_message("THE CURRENT SETTINGS ARE NOW THE DEFAULTS.  THEY ARE KEPT IN", path, nullptr);
}
