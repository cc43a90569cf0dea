// Faults from outside the program: a full or read-only file system under a
// save, puzzle files changed by another program while the name is typed,
// help record files missing or damaged.  The file systems are small tmpfs
// mounts in a private mount namespace of this test process; where the
// kernel refuses one, the test is skipped with the reason.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dictionary/dictionary.h"
#include "docview/docview.h"
#include "engine/engine.h"
#include "engine/print.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "settings/settings.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "tests/support.h"

using namespace state;

namespace fs = std::filesystem;

namespace
{

// ---------------------------------------------------------------- helpers

// A script that lets the test act between two keys: the hook runs just
// before wait number at (counted from 1) is answered.
class HookedScript : public ScriptBackend
{
  public:
    ConsoleEvent wait_event() override
    {
        if (++seen == at && hook)
            hook();
        return ScriptBackend::wait_event();
    }
    int at = 0;
    std::function<void()> hook;

  private:
    int seen = 0;
};

// Enters a private mount namespace once for this process, so that the
// mounts of the tests are seen by nobody else and vanish with the process.
// Empty when it worked, else why not.
std::string faults_private_mounts()
{
    static std::string why = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making / private: ") + std::strerror(errno);
        return std::string();
    }();
    return why;
}

void write_file(const std::string &name, const std::string &text)
{
    std::ofstream(name, std::ios::binary) << text;
}

std::string read_file(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::set<std::string> files(const std::string &dir = ".")
{
    std::set<std::string> out;
    for (const auto &e : fs::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

// A puzzle of 25 columns and 40 rows (a file of some 10 KB): CAT across
// the first row, every other cell a filler letter.
void faults_puzzle()
{
    std::strcpy(nam, "FAULTS");
    i = 1;
    std::strcpy(w[1], "CAT");
    std::strcpy(wd[1], "CAT");
    hr = 25;
    vt = 40;
    for (int x = 1; x <= hr; ++x)
        for (int y = 1; y <= vt; ++y)
            plot[x][y] = static_cast<unsigned char>('A' + (x + y) % 26);
    plot[1][1] = 'C', plot[2][1] = 'A', plot[3][1] = 'T';
    ends[1][1] = END_FIRST_H;
    sides[2][1] = SIDE_H;
    ends[3][1] = END_LAST_H;
    max1 = 3;
    prev = 1;
    saved = 0;
}

// The puzzle in memory in the file layout.
std::string faults_written()
{
    std::string out;
    EXPECT_TRUE(files_render(puzfile_write, out).ok());
    return out;
}

// What a refused load must leave as it was.
struct Kept {
    std::string nam, words;
    std::string grid;
    int i, hr, vt, prev, saved;

    static Kept now()
    {
        Kept k;
        k.nam = ::nam;
        for (int n = 1; n <= ::i; ++n)
            k.words += std::string(::w[n]) + "/" + ::wd[n] + "\n";
        k.grid.assign(reinterpret_cast<const char *>(plot), sizeof plot);
        k.grid.append(reinterpret_cast<const char *>(ends), sizeof ends);
        k.grid.append(reinterpret_cast<const char *>(sides), sizeof sides);
        k.i = ::i, k.hr = ::hr, k.vt = ::vt, k.prev = ::prev, k.saved = ::saved;
        return k;
    }
    bool operator==(const Kept &o) const
    {
        return nam == o.nam && words == o.words && grid == o.grid && i == o.i && hr == o.hr &&
               vt == o.vt && prev == o.prev && saved == o.saved;
    }
};

// Every test runs in a fresh directory of its own, left again afterwards.
class FaultsTest : public GridgenTest
{
  protected:
    void SetUp() override
    {
        GridgenTest::SetUp();
        dir = enter_scratch_dir("faults");
    }
    void TearDown() override
    {
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
            ::umount2(it->c_str(), MNT_DETACH);
        GridgenTest::TearDown();
    }

    // Mounts an empty tmpfs of the given size on path (made if missing).
    // Empty when it worked, else why not.
    std::string mount_tmpfs(const std::string &path, const char *size = "64k")
    {
        std::string why = faults_private_mounts();
        if (!why.empty())
            return why;
        fs::create_directories(path);
        std::string opts = std::string("size=") + size;
        if (::mount("gridgen-test", path.c_str(), "tmpfs", 0, opts.c_str()) != 0)
            return "mount -t tmpfs: " + std::string(std::strerror(errno));
        mounts.push_back(fs::absolute(path).string());
        return "";
    }

    fs::path dir;
    std::vector<std::string> mounts;
};

// ---------------------------------------------------------------- saving

// A file system with no room, or too little for the file: the save fails
// on the screen with the reason, the old file and saved stay as they were,
// nothing is left behind, and the next save after room was made works.
TEST_F(FaultsTest, SavingOntoAFullFileSystemKeepsTheOldFile)
{
    struct Case {
        const char *name;
        long free_bytes; // left free after filling
    } cases[] = {{"full", 0}, {"too little room", 4096}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string why = mount_tmpfs(c.name);
        if (!why.empty())
            GTEST_SKIP() << "no tmpfs to fill: " << why;
        fs::current_path(dir / c.name);
        write_file("ABC.puz", "the old file\r\n");
        {
            std::FILE *f = std::fopen("filler", "wb");
            ASSERT_NE(nullptr, f);
            std::setvbuf(f, nullptr, _IONBF, 0);
            static const char chunk[4096] = {};
            while (std::fwrite(chunk, 1, sizeof chunk, f) == sizeof chunk) {
            }
            std::fclose(f);
            fs::resize_file("filler", fs::file_size("filler") - c.free_bytes);
        }
        faults_puzzle();
        std::string expected = faults_written();
        ASSERT_GT(expected.size(), 2u * 4096) << "the puzzle file must not fit";

        script.keys("ABC\r1x");
        ASSERT_TRUE(run(save_puzzle));
        EXPECT_EQ("Cannot save to ABC.puz!", screen_text(12));
        EXPECT_EQ("No space left on device.", screen_text(14));
        EXPECT_EQ("Press any key.", screen_at(30, 24, 14));
        EXPECT_EQ(0, saved);
        EXPECT_EQ("the old file\r\n", read_file("ABC.puz"));
        EXPECT_EQ((std::set<std::string>{"ABC.puz", "filler"}), files());

        fs::remove("filler");
        script.keys("ABC\r1x");
        ASSERT_TRUE(run(save_puzzle));
        EXPECT_EQ("ABC.puz saved.", screen_at(30, 12, 14));
        EXPECT_EQ(1, saved);
        EXPECT_EQ(expected, read_file("ABC.puz"));
        fs::current_path(dir);
    }
}

// A read-only file system, remounted so or bound read-only: the save fails
// visibly and the old file stays.
TEST_F(FaultsTest, SavingOntoAReadOnlyFileSystemKeepsTheOldFile)
{
    for (const char *how : {"remounted", "bound"}) {
        SCOPED_TRACE(how);
        std::string why = mount_tmpfs(how);
        if (!why.empty())
            GTEST_SKIP() << "no tmpfs: " << why;
        fs::path place = dir / how;
        write_file(place / "ABC.puz", "the old file\r\n");
        if (std::strcmp(how, "remounted") == 0) {
            ASSERT_EQ(0, ::mount(nullptr, place.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr))
                << std::strerror(errno);
        } else {
            fs::path sub = place / "sub";
            fs::create_directory(sub);
            write_file(sub / "ABC.puz", "the old file\r\n");
            ASSERT_EQ(0, ::mount(sub.c_str(), sub.c_str(), nullptr, MS_BIND, nullptr));
            mounts.push_back(sub.string());
            if (::mount(nullptr, sub.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                0)
                GTEST_SKIP() << "read-only bind: " << std::strerror(errno);
            place = sub;
        }
        fs::current_path(place);
        faults_puzzle();
        script.keys("ABC\r1x");
        ASSERT_TRUE(run(save_puzzle));
        EXPECT_EQ("Cannot save to ABC.puz!", screen_text(12));
        EXPECT_EQ("Read-only file system.", screen_text(14));
        EXPECT_EQ(0, saved);
        EXPECT_EQ("the old file\r\n", read_file("ABC.puz"));
        EXPECT_EQ(std::set<std::string>{"ABC.puz"}, files());
        fs::current_path(dir);
    }
}

// The saved default settings on a full and on a read-only file system:
// the failure is told and the old defaults stay whole.
TEST_F(FaultsTest, SavingTheDefaultsOntoAFullOrReadOnlyFileSystem)
{
    for (const char *how : {"full", "read-only"}) {
        SCOPED_TRACE(how);
        std::string why = mount_tmpfs(how, "16k");
        if (!why.empty())
            GTEST_SKIP() << "no tmpfs: " << why;
        fs::path config = dir / how;
        fs::create_directory(config / "gridgen");
        write_file(config / "gridgen" / "defaults", "printer = 2\n");
        if (std::strcmp(how, "full") == 0) {
            std::FILE *f = std::fopen((config / "filler").c_str(), "wb");
            ASSERT_NE(nullptr, f);
            static const char chunk[4096] = {};
            while (std::fwrite(chunk, 1, sizeof chunk, f) == sizeof chunk) {
            }
            std::fclose(f);
        } else {
            ASSERT_EQ(0, ::mount(nullptr, config.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr))
                << std::strerror(errno);
        }
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        printer = 3;
        script.keys(" ");
        ASSERT_TRUE(run(settings_save_defaults));
        ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ("CANNOT SAVE THE DEFAULT SETTINGS TO", screen_text(10));
        EXPECT_EQ(std::strcmp(how, "full") == 0 ? "No space left on device"
                                                : "Read-only file system",
                  screen_text(14));
        EXPECT_EQ("printer = 2\n", read_file(config / "gridgen" / "defaults"));
        EXPECT_EQ(std::set<std::string>{"defaults"}, files(config / "gridgen"));
    }
}

// ---------------------------------------------------------------- loading

// ABC.puz is listed, its name typed, and just before the Enter is read
// another program changes it: the load is refused with the reason, the
// puzzle in memory stays, and nothing hangs.
TEST_F(FaultsTest, APuzzleFileChangedWhileItsNameIsTyped)
{
    struct Case {
        const char *name;
        std::function<void()> change;
        const char *reason; // row 14, up to its length
    } cases[] = {
        {"truncated", [] { fs::resize_file("ABC.puz", fs::file_size("ABC.puz") / 2); },
         "The file is damaged: the file ends early"},
        {"emptied", [] { fs::resize_file("ABC.puz", 0); },
         "The file is damaged: the file is empty."},
        {"garbage",
         [] {
             std::string junk;
             for (int n = 0; n < 5000; ++n)
                 junk += static_cast<char>(n * 7919 % 251);
             write_file("ABC.puz", junk);
         },
         "The file is damaged: "},
        {"removed", [] { fs::remove("ABC.puz"); },
         "No such file or directory: neither ABC.puz nor ABC.json is here."},
        {"a directory",
         [] {
             fs::remove("ABC.puz");
             fs::create_directory("ABC.puz");
         },
         "Is a directory."},
        {"a named pipe",
         [] {
             fs::remove("ABC.puz");
             ::mkfifo("ABC.puz", 0644);
         },
         "Not a plain file."},
        {"a link to a device",
         [] {
             fs::remove("ABC.puz");
             fs::create_symlink("/dev/zero", "ABC.puz");
         },
         "Not a plain file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        faults_puzzle();
        std::string good = faults_written();
        fs::remove_all("ABC.puz");
        write_file("ABC.puz", good);
        std::strcpy(nam, "IN MEMORY");
        saved = 1;
        Kept before = Kept::now();

        HookedScript keys;
        console_set_backend(&keys);
        keys.keys("ABC\rx");
        keys.at = 4; // the Enter
        keys.hook = [&] {
            EXPECT_EQ("ABC.puz", screen_at(7, 3, 7)) << "the listing";
            c.change();
        };
        ::alarm(20); // a hang ends the test program
        bool ended = run(load_puzzle);
        ::alarm(0);
        ASSERT_TRUE(ended);
        EXPECT_EQ("Cannot load from ABC.puz!", screen_text(12));
        EXPECT_EQ(c.reason, screen_text(14).substr(0, std::strlen(c.reason)));
        EXPECT_EQ("Press any key.", screen_at(30, 24, 14));
        EXPECT_FALSE(keys.pending());
        EXPECT_TRUE(before == Kept::now());
        console_set_backend(&script);
    }
}

// A file that another program wrote: the largest grid with every mark set
// in every cell.  It loads, and the solution lines stay within their 400
// bytes.
TEST_F(FaultsTest, AFileWithEveryMarkSetLoadsWithinBounds)
{
    std::string text = "MARKS*0 1 0 0 1 1 0 0\r\n1 25 99\r\nCAT\r\nCAT\r\n";
    for (int y = 1; y <= MAX_ROWS + 1; ++y)
        for (int x = 1; x <= MAX_COLS; ++x)
            text += "W\r\n255\r\n255\r\n";
    write_file("ABC.puz", text);
    script.keys("abc\r");
    ASSERT_TRUE(run(load_puzzle));
    EXPECT_EQ(1, prev);
    EXPECT_EQ(25, hr);
    EXPECT_EQ(99, vt);
    for (int k = 1; k <= vt + 1; ++k) {
        EXPECT_NE(nullptr, std::memchr(mat_line(uln, k), '\0', MAT_WIDTH)) << "uln " << k;
        if (k <= vt) {
            EXPECT_NE(nullptr, std::memchr(mat_line(sln, k), '\0', MAT_WIDTH)) << "sln " << k;
        }
    }
    EXPECT_EQ(std::string(25, 'W'), [] {
        std::string letters;
        for (const char *p = pln[99]; *p; p += 3)
            letters += *p;
        return letters;
    }());
}

// ---------------------------------------------------------------- help viewer

// Record files that are missing or damaged, through the program
// information menu: a message, a key, and the menu comes back.
TEST_F(FaultsTest, DamagedHelpRecordFiles)
{
    struct Case {
        const char *name;
        std::function<void()> make; // makes zbfeatrs.dat here
        const char *row1;           // the message on row 1
    } cases[] = {
        {"empty", [] { write_file("zbfeatrs.dat", ""); },
         "END OF FILE DURING READ IN show_file()."},
        {"cut inside a page",
         [] {
             std::string page = "FIRST LINE#";
             page.resize(80, ' ');
             write_file("zbfeatrs.dat", page + page.substr(0, 30));
         },
         "END OF FILE DURING READ IN show_file()."},
        {"a directory", [] { fs::create_directory("zbfeatrs.dat"); },
         "DURING READ IN show_file(): Is a directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("zbfeatrs.dat");
        c.make();
        console_clrscr();
        script.keys("1 0");
        ASSERT_TRUE(run(docs));
        EXPECT_EQ("                PROGRAM INFORMATION", screen_at(14, 10, 35));
        EXPECT_FALSE(script.pending());
    }
    // The message itself, before its key.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("zbfeatrs.dat");
        c.make();
        script.keys("1");
        EXPECT_FALSE(run(docs));
        EXPECT_EQ(c.row1, screen_text(1));
        EXPECT_EQ("*** PRESS ANY KEY ***", screen_at(30, 23, 21));
    }
}

// No data anywhere: neither here nor in the data directory (hidden under an
// empty tmpfs).  Each help item says so; the automatic list cannot open a
// letter file, draws nothing and leaves no puzzle.
TEST_F(FaultsTest, DataFilesMissingEverywhere)
{
    std::string why = mount_tmpfs(data_dir());
    if (!why.empty())
        GTEST_SKIP() << "cannot hide the data directory: " << why;
    for (const char *item : {"1", "2", "3"}) {
        SCOPED_TRACE(item);
        script.keys(item);
        EXPECT_FALSE(run(docs));
        EXPECT_EQ("IN show_file(): No such file or directory", screen_text(1));
        EXPECT_EQ("CANNOT ACCESS", screen_at(30, 12, 13));
        script.keys(" 0");
        ASSERT_TRUE(run(docs));
    }

    std::strcpy(dicdir, "zbdic.fd/");
    maxletters = 7;
    auto_list_flag = 3;
    prev = 1;
    script.keys("5\r0 ");
    ASSERT_TRUE(run(make_list));
    EXPECT_EQ("CANNOT OPEN zbdic.fd/", screen_text(1).substr(11, 21));
    EXPECT_EQ(".dic: No such file or directory", screen_text(1).substr(33));
    EXPECT_EQ(0, prev);
    EXPECT_EQ(1, i);

    // The same from the main menu's item: creation ends with nothing made.
    saved = 1;
    script.keys("NEW\r1"
                "5\r0 ");
    ASSERT_TRUE(run(create_puz));
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(0, prev);
    EXPECT_EQ(0, create_flag);
}

} // namespace

// ---------------------------------------------------------------- printer

// The printer destination unwritable: a named pipe no one reads (the open
// would wait for a reader for ever) and a full file system.  The failure is
// on the screen, and the program goes on.
TEST_F(FaultsTest, AnUnwritablePrinterDestination)
{
    ASSERT_EQ(0, ::mkfifo("pipe", 0644));
    std::string full_why = mount_tmpfs("full", "16k");
    if (full_why.empty()) {
        std::FILE *f = std::fopen("full/filler", "wb");
        ASSERT_NE(nullptr, f);
        static const char chunk[4096] = {};
        while (std::fwrite(chunk, 1, sizeof chunk, f) == sizeof chunk) {
        }
        std::fclose(f);
    }
    struct Case {
        const char *printer;
        const char *where;  // row 10 after "CANNOT PRINT TO "
        const char *detail; // row 12
    } cases[] = {
        {"raw:pipe", "pipe", "No such device or address"},
        {"pdf:pipe", "pipe", "pipe: No such device or address"},
        {"dotmatrix:pipe", "pipe", "pipe: No such device or address"},
        {"raw:full/out.prn", "full/out.prn", "No space left on device"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printer);
        if (std::strncmp(c.where, "full/", 5) == 0 && !full_why.empty()) {
            std::printf("not run: %s: no tmpfs to fill: %s\n", c.printer, full_why.c_str());
            continue;
        }
        ::setenv("GRIDGEN_PRINTER", c.printer, 1);
        prev = 1;
        std::strcpy(nam, "PETS");
        hr = 3;
        vt = 1;
        i = 1;
        max1 = 3;
        std::strcpy(wd[1], "CAT");
        std::strcpy(pln[1], "C  A  T");
        std::strcpy(mat_line(uln, 1), "  _  _  _");
        std::strcpy(mat_line(sln, 1), " [C  A  T]");
        std::strcpy(mat_line(uln, 2), " ");
        // The worksheet's dialog for pdf:, the printer's for the bytes.
        script.keys(std::strncmp(c.printer, "pdf:", 4) == 0 ? "\r0 " : "100 ");
        ::alarm(20); // a hang ends the test program
        bool ended = run(print_puz);
        ::alarm(0);
        EXPECT_TRUE(ended && !script.pending()) << "the report ends at its one key";
        EXPECT_EQ("CANNOT PRINT TO " + std::string(c.where) + ":", screen_text(10).substr(4));
        EXPECT_EQ(c.detail, screen_text(12).substr(4));
        EXPECT_FALSE(fs::is_regular_file(c.where)) << "no partial printout left";
    }
    ::unsetenv("GRIDGEN_PRINTER");

    // The default, a PDF in the current directory, on the full file
    // system: told, and no empty or partial PDF left there.
    if (full_why.empty()) {
        fs::current_path(dir / "full");
        script.keys("\r0 ");
        ::alarm(20);
        bool ended = run(print_puz);
        ::alarm(0);
        EXPECT_TRUE(ended && !script.pending()) << "the report ends at its one key";
        EXPECT_EQ(
            "CANNOT PRINT TO " + (dir / "full").string() + "/pets.pdf:",
            (screen_text(10) + screen_text(11)).substr(4, 27 + (dir / "full").string().size()));
        EXPECT_EQ(std::set<std::string>{"filler"}, files());
        fs::current_path(dir);
    }
}
