// The shared test fixture.
#include "tests/support.h"

#include "platform/printer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "keyboard/keyboard.h"
#include "platform/cp437.h"
#include "platform/random.h"

void GridgenTest::SetUp()
{
    state_reset();
    set_list_scroll_hook(nullptr);
    printer_set_destination(""); // the one chosen in the menus
    // A failed assertion here ends SetUp, and the test body is then not run.
    ASSERT_TRUE(state_alloc_matrices());
    console_reset();
    console_set_backend(&script);
    // The screen as the program paints it after start-up.
    console_textbackground(BLUE);
    // The clear fills the screen with the background colour set just before.
    console_clrscr();
    // Each test starts from the same seed, so its draws do not depend on which tests ran earlier.
    rnd_seed(12345);
}

void GridgenTest::TearDown()
{
    console_set_backend(nullptr);
    if (!scratch_dir.empty()) {
        // The directory is left before it is deleted.
        std::filesystem::current_path(scratch_old_cwd);
        std::filesystem::remove_all(scratch_dir);
        scratch_dir.clear();
    }
}

std::filesystem::path GridgenTest::enter_scratch_dir(const char *name)
{
    std::string tmpl = std::string("/tmp/gridgen-") + name + "-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs the string's own buffer.
    if (!mkdtemp(tmpl.data())) {
        ADD_FAILURE() << "cannot make " << tmpl << ": " << std::strerror(errno);
        return {};
    }
    scratch_old_cwd = std::filesystem::current_path();
    // Set only once the directory exists, since TearDown deletes whatever is named here.
    scratch_dir = tmpl;
    std::filesystem::current_path(scratch_dir);
    return scratch_dir;
}

std::string screen_at(int x, int r, int n)
{
    std::string out;
    // Cells past the right edge are left out, so the text can be shorter than n.
    for (int c = x; c < x + n && c <= CONSOLE_COLS; ++c)
        out += cp437_to_utf8(screen_cell(c, r).ch);
    return out;
}
