// The disk storage menu: save, load, the text export, deleting puzzle
// files, and the file-name entry they share.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/print.h"
#include "engine/puzzle.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "state/state.h"
#include "storage/storage.h"
#include "str_funs/str_funs.h"
#include "toolkit/dialog.h"
#include "toolkit/screens.h"

using namespace state;

namespace
{

// Runs one choice from the storage menu and returns to the caller. Saving and loading are handed
// on; export and deletion are done here, each taking a name through the shared entry, acting on
// the file and reporting the result. Export ends after one file, while deletion goes back to the
// name entry until that is cancelled.
const StorageAsk ask_delete{"to delete", ".puz", "puzzle", true, true, ".json"};
const StorageAsk ask_export{"to export", ".asc", "text", false, true};

// Item 4: deletes puzzle files, each after a question, until an entry is
// cancelled.
void diskmenu_delete_loop()
{
    for (;;) {
        console_clrscr();
        std::string typed, file;
        if (enter_filename(ask_delete, typed) == '/')
            return;
        // A name typed without an ending may mean a .puz or a .json file; unless exactly one file
        // matches, this fails and nothing is deleted.
        Status found = storage_resolve(typed, ".puz", file, ".json");
        const char *del_name = file.c_str();
        // This local st hides state's st, the first word of the list window.
        struct stat st;
        // lstat looks at a link itself, which is also what unlink removes. missing stays 0 when
        // the name was not resolved, so that found's own reason is shown.
        const int missing = found && lstat(del_name, &st) != 0 ? errno : 0;
        // A directory passes lstat and leaves no error code, so EISDIR is supplied for the
        // message.
        if (!found || missing || S_ISDIR(st.st_mode)) {
            dialog_failure("Cannot delete %s!", del_name,
                           !found ? found.why().c_str()
                                  : std::strerror(missing ? missing : EISDIR));
            continue;
        }
        // Asked every time: a file is gone for good.
        console_clrscr();
        if (!storage_ask_sure("DELETE ", file))
            continue;
        if (unlink(del_name) != 0) {
            dialog_failure("Cannot delete %s!", del_name, std::strerror(errno));
            continue;
        }
        console_clrscr();
        console_gotoxy(30, 12);
        console_textcolor(YELLOW);
        console_cputs_utf8(del_name);
        console_textcolor(WHITE);
        console_cputs(" deleted.");
        console_textcolor(LIGHTGRAY);
        dialog_wait_key(30, 24, "*** Press any key ***");
    }
}

// Item 3: the puzzle in memory as a text file NAME.asc.
void diskmenu_export()
{
    console_clrscr();
    if (prev == 0) {
        no_puz();
        return;
    }
    std::string file;
    // The replace question has already been answered when this returns true.
    if (!storage_enter_to_write(ask_export, file))
        return;
    const char *name = file.c_str();

    console_clrscr();
    console_gotoxy(30, 12);
    console_textcolor(LIGHTGRAY);
    console_cputs("EXPORTING ");
    console_textcolor(WHITE);
    console_cputs_utf8(name);
    console_textcolor(LIGHTGRAY);

    Status done = export_text(name, puzzle_from_state());
    console_clrscr();
    if (done.ok()) {
        // asc_name changes only after a successful export; a name too long for it is cut.
        std::snprintf(asc_name, sizeof asc_name, "%s", name);
        console_gotoxy(30, 12);
        console_textcolor(YELLOW);
        console_cputs_utf8(name);
        console_textcolor(WHITE);
        console_cputs(" saved.");
        console_textcolor(LIGHTGRAY);
        dialog_wait_key(30, 24, "*** Press any key ***");
    } else {
        dialog_failure("Cannot save to %s!", name, done.why().c_str());
    }
}

} // namespace

// ---------------------------------------------------------------- menu

// Main-menu item 5: one action on the puzzle files, then back.
void disk_storage()
{
    // Starts zeroed, so without a stored choice the switch takes its default and nothing is done.
    char strobe[3] = {};
    console_clrscr();
    vertmenu(strobe,
             menu_fill("      DISK STORAGE MENU:",
                       {"1 SAVE PUZZLE", "2 LOAD PUZZLE", "3 PRINT PUZZLE TO ASCII FILE",
                        "4 DELETE A PUZZLE FILE FROM DISK", "0 RETURN TO MAIN MENU"}),
             25, 10);
    switch (strobe[0]) {
    case '1':
        save_puzzle();
        break;
    case '2':
        load_puzzle();
        break;
    case '3':
        diskmenu_export();
        break;
    case '4':
        diskmenu_delete_loop();
        break;
    default:
        break;
    }
}
