// A storm of random keys and mouse events through the whole program, from
// start-up, with the invariants of the puzzle state checked at every wait.
//
// GRIDGEN_STORM_SEED and GRIDGEN_STORM_KEYS override the fixed seed and the
// number of events, for longer runs by hand.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "shell/shell.h"
#include "tests/support.h"

using namespace state;

namespace
{

// An unset or empty variable gives fallback. Other text is read as a decimal number up to the
// first character that does not fit, so text without a leading number gives 0, not fallback.
long env_number(const char *name, long fallback)
{
    const char *text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// Whether word (in either reading direction) lies in the grid along one of
// the four directions.
bool storm_in_grid(const char *word)
{
    int n = static_cast<int>(std::strlen(word));
    // An empty word counts as found, so an empty row of the word list does not break the
    // invariant.
    if (n == 0)
        return true;
    // The steps go right, down and along both diagonals; together with the reversed reading they
    // cover eight directions without negative counterparts in the table.
    static const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    for (int x = 1; x <= hr; ++x)
        for (int y = 1; y <= vt; ++y)
            for (const auto &s : steps)
                for (int reversed = 0; reversed < 2; ++reversed) {
                    int k = 0;
                    for (; k < n; ++k) {
                        int cx = x + s[0] * k, cy = y + s[1] * k;
                        // The bounds are tested before plot is read. With hr = 10, a word of 4
                        // letters from x = 8 going right breaks off at k = 3, where cx is 11, and
                        // k stays below n.
                        if (cx < 1 || cx > hr || cy < 1 || cy > vt)
                            break;
                        char want = reversed ? word[n - 1 - k] : word[k];
                        // Without the cast, a byte above 127 would turn negative where char is
                        // signed and could not equal a cell holding 128 to 255.
                        if (plot[cx][cy] != static_cast<unsigned char>(want))
                            break;
                    }
                    if (k == n)
                        return true;
                }
    return false;
}

// The names (without .puz) of the puzzle files of the current directory.
std::vector<std::string> storm_puzzle_files()
{
    std::vector<std::string> names;
    if (DIR *d = opendir(".")) {
        while (dirent *e = readdir(d)) {
            std::string name = e->d_name;
            // The size test excludes a file called just ".puz", whose name would be empty, and
            // keeps size() - 4 from wrapping round for shorter names.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".puz") == 0)
                names.push_back(name.substr(0, name.size() - 4));
        }
        closedir(d);
    }
    // readdir gives no fixed order; sorting makes the same random index choose the same name when
    // a seed is run again.
    std::sort(names.begin(), names.end());
    return names;
}

// Running totals over all starts of the program. Only events steers the run, as the limit; the
// others are printed at the end to show how much of the program the storm reached.
struct StormCounts {
    long events = 0, menus = 0, puzzles = 0, saves = 0, loads = 0, starts = 0;
};

// Stands in for the user. Each time the program waits for input, check looks at the state the
// previous event left behind, then next makes up the following event. One object lives through all
// restarts, so the generator and the totals carry on.
class StormBackend : public ConsoleBackend
{
  public:
    StormBackend(unsigned long seed, long key_limit) : gen(seed), limit(key_limit) {}

    // Nothing needs drawing: check and next look at the screen through screen_bytes.
    void present(const ConsoleScreen &) override {}
    bool has_mouse() override { return true; }

    ConsoleEvent wait_event() override
    {
        // The check comes before the limit test, so the state after the very last event is checked
        // too.
        check();
        // The exception unwinds out of shell_main to the catch in the test; with a limit of 300000
        // it comes at the 300001st wait.
        if (counts.events >= limit)
            throw ScriptExhausted();
        ++counts.events;
        return next();
    }

    StormCounts counts;
    std::string failure; // the first broken invariant, with the event number

  private:
    // Records without throwing, so the program runs on until it quits or the limit is reached.
    // Later breaches are ignored, since they may just follow from the first one.
    void fail(const std::string &what)
    {
        if (failure.empty())
            failure =
                "after event " + std::to_string(counts.events) + ": " + what + "\n" + screen_dump();
    }

    void check()
    {
        if (i < 0 || i > WORD_ROWS)
            fail("i = " + std::to_string(i));
        bool at_main_menu = screen_bytes(22, 3, 23) == "              MAIN MENU";
        if (prev == 1 || at_main_menu) {
            if (prev == 1 && (hr < 1 || hr > MAX_COLS || vt < 1 || vt > MAX_ROWS))
                fail("grid " + std::to_string(hr) + " x " + std::to_string(vt));
            // The matrices may be unallocated, hence the null tests. Each line must hold a zero
            // byte within MAT_WIDTH, or string functions would run on into the next line.
            if (prev == 1 && sln && uln) {
                for (int k = 1; k <= vt && k <= MAT_LINES; ++k)
                    if (!std::memchr(mat_line(sln, k), 0, MAT_WIDTH))
                        fail("sln line " + std::to_string(k) + " unterminated");
                // uln is checked one line further than sln; the MAT_LINES bound keeps that extra
                // line inside the matrix.
                for (int k = 1; k <= vt + 1 && k <= MAT_LINES; ++k)
                    if (!std::memchr(mat_line(uln, k), 0, MAT_WIDTH))
                        fail("uln line " + std::to_string(k) + " unterminated");
            }
        }
        if (at_main_menu) {
            ++counts.menus;
            if (prev == 1) {
                if (i < 1 || i > MAX_WORDS)
                    fail("word count " + std::to_string(i) + " with a puzzle");
                // fail does not leave the function, so a word count that is too large still gets
                // here and the loop needs its own bound to stay inside w.
                for (int k = 1; k <= i && k < WORD_ROWS; ++k)
                    if (!storm_in_grid(w[k]))
                        fail(std::string("word ") + w[k] + " is not in the grid");
            }
            // A puzzle is counted when saved drops from 1 to 0 between two visits to the main
            // menu. last_saved starts at 1 so that the first puzzle counts as well.
            if (saved == 0 && last_saved == 1 && prev == 1)
                ++counts.puzzles;
            // A load draws new filler letters and leaves the puzzle saved.
            bool new_lines = std::memcmp(last_pln, pln, sizeof pln) != 0;
            if (new_lines && prev == 1 && saved == 1)
                ++counts.loads;
            // Copied after the comparison above; the other way round no load would be noticed.
            std::memcpy(last_pln, pln, sizeof pln);
            last_saved = saved;
        }
        // This counts waits at which the message is visible, so a message that stays up for two
        // waits adds two.
        std::string row12 = screen_bytes(1, 12, CONSOLE_COLS);
        if (row12.find(".puz saved.") != std::string::npos)
            ++counts.saves;
    }

    // One event, weighted towards what moves the program along: menu digits,
    // letters of words, Enter.
    ConsoleEvent next()
    {
        ConsoleEvent ev;
        // At a file-name prompt, now and then the name of a file that exists,
        // so that loading and deleting get their share.
        if (pending.empty() && screen_bytes(15, 22, 14) == "Enter filename" && pick(2) == 0) {
            std::vector<std::string> names = storm_puzzle_files();
            if (!names.empty()) {
                const std::string &name =
                    names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))];
                for (char c : name)
                    pending.push_back(c);
                // A short name such as CASTLE is queued as six letters and Enter; a name of 8 or
                // more characters is queued without Enter.
                if (name.size() < 8)
                    pending.push_back(0x0D);
            }
        }
        // Queued keys go out before anything random, one at each wait, so a file name arrives
        // unbroken.
        if (!pending.empty()) {
            ev.kind = ConsoleEvent::KEY;
            ev.key = pending.front();
            pending.erase(pending.begin());
            return ev;
        }
        // The limits below are cumulative thousandths: 250 for digits, then 270 for letters, 120
        // for Enter and so on, which leaves the last 130 to the mouse. A new kind of event shifts
        // the shares after it.
        int r = pick(1000);
        auto key = [&](int k) {
            ev.kind = ConsoleEvent::KEY;
            ev.key = k;
            return ev;
        };
        if (r < 250)
            return key('0' + pick(10));
        if (r < 520)
            return key((pick(4) == 0 ? 'a' : 'A') + pick(26));
        if (r < 640)
            return key(0x0D);
        if (r < 670)
            return key('/');
        if (r < 685)
            return key('|');
        if (r < 690)
            return key('~');
        if (r < 720)
            return key(1 + pick(31)); // Ctrl codes, Escape among them
        if (r < 750)
            return key(0x08);
        if (r < 770)
            return key(pick(2) ? ' ' : '-');
        if (r < 790)
            return key(32 + pick(95)); // any printable
        if (r < 850) {
            static const int scans[] = {SCAN_UP,   SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT, SCAN_PGUP,
                                        SCAN_PGDN, SCAN_DEL,  SCAN_HOME, SCAN_END,   SCAN_F1};
            // The argument of pick must match the number of entries in scans, now 10.
            return key(CONSOLE_EXT | scans[pick(10)]);
        }
        if (r < 870)
            return key(0x80 + pick(128)); // bytes no keyboard sends
        ev.kind = ConsoleEvent::MOUSE;
        // The pointer wanders by at most two cells each way and is clamped to the screen. The
        // button changes in about one mouse event of four, so it stays down over several moves and
        // makes drags.
        mouse_x = std::clamp(mouse_x + pick(5) - 2, 1, CONSOLE_COLS);
        mouse_y = std::clamp(mouse_y + pick(5) - 2, 1, CONSOLE_ROWS);
        if (pick(4) == 0)
            left = !left;
        ev.x = mouse_x;
        ev.y = mouse_y;
        ev.left = left;
        return ev;
    }

    // n must be above zero. The bias of the remainder is negligible with 64 random bits and such
    // small n.
    int pick(int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); }

    // The standard fixes the output of this generator, so a seed gives the same numbers on each
    // platform.
    std::mt19937_64 gen;
    long limit;
    std::vector<int> pending;
    int mouse_x = 40, mouse_y = 12;
    bool left = false;
    int last_saved = 1;
    char last_pln[GRID_Y][TEXT_LEN] = {};
};

class StormTest : public GridgenTest
{
  protected:
    void SetUp() override
    {
        GridgenTest::SetUp();
        tmp = enter_scratch_dir("storm");
        setenv("XDG_CONFIG_HOME", tmp.c_str(), 1);
        setenv("GRIDGEN_PRINTER", ("raw:" + tmp + "/printout.prn").c_str(), 1);
        setenv("GRIDGEN_SEED", "7", 1);
        // Tiny spell-check dictionaries: the dialogue runs as with the real
        // ones, without their costly suggestions for every random word.
        for (const char *lang : {"en_US", "fr_FR", "es_ES", "de_DE", "it_IT"}) {
            std::FILE *aff = std::fopen((tmp + "/" + lang + ".aff").c_str(), "w");
            std::fputs("SET UTF-8\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ\n", aff);
            std::fclose(aff);
            std::FILE *dic = std::fopen((tmp + "/" + lang + ".dic").c_str(), "w");
            // The first line of a .dic file is its word count and must be kept in step with the
            // words after it.
            std::fputs("3\ncat\nhouse\nice\n", dic);
            std::fclose(dic);
        }
        setenv("DICPATH", tmp.c_str(), 1);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so the variables are removed lest later
        // tests pick them up.
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("GRIDGEN_PRINTER");
        unsetenv("GRIDGEN_SEED");
        unsetenv("DICPATH");
        state_free_matrices();
        GridgenTest::TearDown();
    }
    std::string tmp;
};

TEST_F(StormTest, RandomKeysNeverBreakTheState)
{
    unsigned long seed = static_cast<unsigned long>(env_number("GRIDGEN_STORM_SEED", 20261220));
    long keys = env_number("GRIDGEN_STORM_KEYS", 300000);
    StormBackend storm(seed, keys);
    // storm is a local object; the console is pointed back at script below before it goes out of
    // scope.
    console_set_backend(&storm);
    // The program starts again whenever the storm quits it.
    while (storm.counts.events < keys && storm.failure.empty()) {
        // Each start begins from a reset state, while the files saved by earlier starts stay in
        // the scratch directory to be loaded or deleted.
        state_reset();
        ++storm.counts.starts;
        try {
            shell_main();
        } catch (const ScriptExhausted &) {
        }
    }
    console_set_backend(&script);
    // Counted here because TearDown removes the directory.
    std::size_t files = storm_puzzle_files().size();
    EXPECT_EQ("", storm.failure);
    std::printf("storm: seed %lu, %ld events, %ld starts, %ld main menus, %ld puzzles made, "
                "%ld saves, %ld loads, %zu puzzle files left\n",
                seed, storm.counts.events, storm.counts.starts, storm.counts.menus,
                storm.counts.puzzles, storm.counts.saves, storm.counts.loads, files);
}

} // namespace
