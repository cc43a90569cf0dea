// Files by name: the plain-file reader, the whole-file replacement (modes,
// protected files, failures and kills part way) and the non-blocking open.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "tests/support.h"

namespace fs = std::filesystem;

namespace
{

class FilesTest : public GridgenTest
{
  protected:
    void SetUp() override
    {
        GridgenTest::SetUp();
        dir = enter_scratch_dir("files");
        files_replace_step = nullptr;
        files_named_temp = false;
    }
    void TearDown() override
    {
        files_replace_step = nullptr;
        files_named_temp = false;
        GridgenTest::TearDown();
    }

    static void write(const std::string &path, const std::string &text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::set<std::string> names() const
    {
        std::set<std::string> out;
        for (const auto &entry : fs::directory_iterator(dir))
            out.insert(entry.path().filename().string());
        return out;
    }
    static mode_t mode_of(const std::string &path)
    {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
    }
    static mode_t umask_now()
    {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }
    // A writer of text.
    static std::function<bool(std::FILE *)> text(const std::string &t)
    {
        return [t](std::FILE *f) { return std::fputs(t.c_str(), f) >= 0; };
    }

    fs::path dir;
};

// ---------------------------------------------------------------- reading

TEST_F(FilesTest, OnlyAPlainFileIsRead)
{
    write("plain", "some text");
    ::mkdir("a dir", 0700);
    ASSERT_EQ(0, ::mkfifo("pipe", 0600));
    struct Case {
        const char *path;
        const char *why; // "" when read
        bool absent;
    } cases[] = {
        {"plain", "", false},
        {"a dir", "Is a directory", false},
        {"pipe", "Not a plain file", false}, // and without waiting for a writer
        {"/dev/zero", "Not a plain file", false},
        {"missing", "No such file or directory", true},
        {"plain/under", "Not a directory", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        FilesRead got;
        Status st = files_read_plain(c.path, 100, got);
        EXPECT_EQ(c.why, st.why());
        EXPECT_EQ(c.absent, got.absent);
        EXPECT_EQ(*c.why ? "" : "some text", got.bytes);
        EXPECT_FALSE(got.cut);
    }
}

TEST_F(FilesTest, TheLimitCutsALongerFile)
{
    write("plain", "0123456789");
    for (std::size_t limit : {9, 10, 11}) {
        SCOPED_TRACE(limit);
        FilesRead got;
        ASSERT_TRUE(files_read_plain("plain", limit, got));
        EXPECT_EQ(std::string("0123456789").substr(0, limit), got.bytes);
        EXPECT_EQ(limit < 10, got.cut);
    }
}

// ---------------------------------------------------------------- replacing

// The replacing tests run twice: with a nameless file, and with a hidden
// name from the start as where the file system has no nameless files.
class FilesReplaceTest : public FilesTest, public ::testing::WithParamInterface<bool>
{
  protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        files_named_temp = GetParam();
    }
};
INSTANTIATE_TEST_SUITE_P(NamelessOrNamed, FilesReplaceTest, ::testing::Bool());

TEST_P(FilesReplaceTest, AReplacedFileKeepsItsMode)
{
    for (mode_t mode : {0600, 0640, 0604, 0755}) {
        SCOPED_TRACE(mode);
        write("f", "old");
        ASSERT_EQ(0, ::chmod("f", mode));
        ASSERT_TRUE(files_replace("f", text("new")));
        EXPECT_EQ("new", read("f"));
        EXPECT_EQ(mode, mode_of("f"));
        EXPECT_EQ(std::set<std::string>{"f"}, names());
    }
    // A new file gets what a plain create gives, or the mode asked for
    // less the umask.
    ASSERT_TRUE(files_replace("new", text("x")));
    EXPECT_EQ(0666 & ~umask_now(), mode_of("new"));
    ASSERT_TRUE(files_replace("private", text("x"), 0600));
    EXPECT_EQ(0600 & ~umask_now(), mode_of("private"));
    // In another directory, by a path.
    ::mkdir("sub", 0700);
    ASSERT_TRUE(files_replace((dir / "sub" / "f").string(), text("deep")));
    EXPECT_EQ("deep", read("sub/f"));
    EXPECT_EQ(1, std::distance(fs::directory_iterator("sub"), fs::directory_iterator()));
}

TEST_P(FilesReplaceTest, AWriteProtectedFileIsNotReplaced)
{
    for (mode_t mode : {0444, 0400, 0}) {
        SCOPED_TRACE(mode);
        write("f", "old");
        ASSERT_EQ(0, ::chmod("f", mode));
        bool called = false;
        Status st = files_replace("f", [&](std::FILE *) { return called = true; });
        EXPECT_EQ(FILES_WRITE_PROTECTED, st.why());
        EXPECT_FALSE(called) << "nothing is written";
        EXPECT_EQ(mode, mode_of("f"));
        ::chmod("f", 0600);
        EXPECT_EQ("old", read("f"));
        EXPECT_EQ(std::set<std::string>{"f"}, names());
    }
}

// A writer's failure or a name that cannot be made leaves the old file and
// nothing else.
TEST_P(FilesReplaceTest, AFailedReplaceLeavesTheOldFile)
{
    write("f", "old");
    Status st = files_replace("f", [](std::FILE *f) {
        std::fputs("half", f);
        errno = ENOSPC;
        return false;
    });
    EXPECT_EQ("No space left on device", st.why());
    st = files_replace("f", [](std::FILE *) {
        errno = 0;
        return false;
    });
    EXPECT_EQ("Input/output error", st.why()); // a failure without a reason still has one
    EXPECT_EQ("old", read("f"));
    EXPECT_EQ(std::set<std::string>{"f"}, names());

    EXPECT_EQ("File name too long", files_replace(std::string(256, 'n'), text("x")).why());
    EXPECT_EQ("No such file or directory", files_replace("gone/f", text("x")).why());
    ::mkdir("d", 0700);
    EXPECT_EQ("Is a directory", files_replace("d", text("x")).why());
    EXPECT_EQ((std::set<std::string>{"d", "f"}), names());
    // The longest name the directory takes can be made.
    ASSERT_TRUE(files_replace(std::string(255, 'n'), text("x")));
}

// A save killed at any step leaves the old file whole or the new one, and
// no temporary file (with a nameless file: a named one cannot promise it).
TEST_F(FilesTest, AKilledSaveLeavesNothingBehind)
{
    static int kill_at;
    for (kill_at = 1; kill_at <= 4; ++kill_at) {
        SCOPED_TRACE(kill_at);
        write("f", "old");
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            files_replace_step = [](int step) {
                if (step == kill_at)
                    ::raise(SIGKILL);
            };
            (void)files_replace("f", text(std::string(100000, 'n')));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed at the step";
        EXPECT_EQ(kill_at == 4 ? std::string(100000, 'n') : "old", read("f"));
        EXPECT_EQ(std::set<std::string>{"f"}, names());
    }
}

// The new file replaces whatever is at the name; a hard link's other name
// keeps the old bytes.
TEST_P(FilesReplaceTest, ALinkAtTheNameIsReplacedNotFollowed)
{
    write("target", "kept");
    fs::create_symlink("target", "link");
    ASSERT_TRUE(files_replace("link", text("new")));
    EXPECT_FALSE(fs::is_symlink("link"));
    EXPECT_EQ("new", read("link"));
    EXPECT_EQ("kept", read("target"));

    write("one", "old");
    ASSERT_EQ(0, ::link("one", "two"));
    ASSERT_TRUE(files_replace("one", text("new")));
    EXPECT_EQ("new", read("one"));
    EXPECT_EQ("old", read("two"));
}

// ---------------------------------------------------------------- writing

TEST_F(FilesTest, OpeningForWritingDoesNotWaitForAReader)
{
    ASSERT_EQ(0, ::mkfifo("pipe", 0600));
    int fd = -1;
    EXPECT_EQ("No such device or address", files_open_write("pipe", fd).why());

    write("f", "old text");
    ASSERT_TRUE(files_open_write("f", fd));
    EXPECT_EQ(0, ::fcntl(fd, F_GETFL) & O_NONBLOCK) << "the writes block as usual";
    ASSERT_TRUE(files_write_all(fd, "new", 3));
    ::close(fd);
    EXPECT_EQ("new", read("f"));

    ASSERT_TRUE(files_open_write("/dev/full", fd));
    EXPECT_EQ("No space left on device", files_write_all(fd, "x", 1).why());
    ::close(fd);
}

// Many small pieces arrive whole and in order; after a failed write the
// buffer takes nothing more and keeps the first reason.
TEST_F(FilesTest, AReaderThatLeftFailsTheWriteButNotTheProgram)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    Status st = files_write_all(ends[1], "ABC", 3);
    ::close(ends[1]);
    EXPECT_FALSE(st.ok());
    EXPECT_EQ(st.why(), std::strerror(EPIPE));
    // The signal the write raised is not left pending for later.
    sigset_t pending;
    ASSERT_EQ(sigpending(&pending), 0);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

TEST_F(FilesTest, TheBufferWritesEveryPieceAndKeepsTheFirstFailure)
{
    int fd = -1;
    ASSERT_TRUE(files_open_write("f", fd));
    std::string expected;
    {
        FilesBuffer out(fd);
        for (int k = 0; k < 20000; ++k) {
            const std::string piece = std::to_string(k) + ",";
            expected += piece;
            ASSERT_TRUE(out.add(piece.data(), piece.size()));
        }
        EXPECT_TRUE(out.finish());
    }
    ::close(fd);
    EXPECT_EQ(expected, read("f"));

    ASSERT_TRUE(files_open_write("/dev/full", fd));
    FilesBuffer full(fd);
    const std::string block(70 * 1024, 'x');
    EXPECT_FALSE(full.add(block.data(), block.size()));
    EXPECT_FALSE(full.add("y", 1));
    EXPECT_EQ("No space left on device", full.finish().why());
    ::close(fd);
}

} // namespace
