// Reading, replacing and opening files by name, each done one safe way.
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

const char FILES_WRITE_PROTECTED[] = "The file is write-protected";
const char FILES_NOT_PLAIN[] = "Not a plain file";

void (*files_replace_step)(int step) = nullptr;
bool files_named_temp = false;

namespace
{

Status files_errno(int err) { return Status::fail(std::strerror(err ? err : EIO)); }

// A reader that goes away (a raw: pipe, a printer unplugged) must not end
// the program with an unsaved puzzle: while it lives, a write fails with
// EPIPE instead, and the signal that write raised is taken back.
struct FilesNoSigpipe {
    sigset_t pipe_only, old;
    bool was_pending;
    FilesNoSigpipe()
    {
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_only, &old);
        sigset_t pending;
        was_pending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE);
    }
    ~FilesNoSigpipe()
    {
        sigset_t pending;
        if (!was_pending && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
            const struct timespec now = {0, 0};
            sigtimedwait(&pipe_only, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
};

// Closes fd on every way out of a scope.
struct FilesFd {
    int fd = -1;
    ~FilesFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

void files_step(int step)
{
    if (files_replace_step)
        files_replace_step(step);
}

// The directory part of path ("." for a bare name) and the last name.
void files_split(const std::string &path, std::string &dir, std::string &base)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        dir = ".";
        base = path;
    } else {
        dir = slash == 0 ? "/" : path.substr(0, slash);
        base = path.substr(slash + 1);
    }
}

// Whether the user may write the file of st as its permissions say.  The
// superuser may write anything, so for it a file with no write bit at all
// counts as protected, as editors and rm treat it.
bool files_may_write(const std::string &path, const struct stat &st)
{
    if (::geteuid() == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ||
           (errno != EACCES && errno != EPERM);
}

// A hidden name beside base for the finished file until it is renamed,
// no longer than the longest name the directory takes.
std::string files_temp_name(const std::string &base, std::size_t name_max)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        unsigned long mix = static_cast<unsigned long>(::getpid()) * 2654435761UL ^
                            static_cast<unsigned long>(::time(nullptr)) ^
                            reinterpret_cast<unsigned long>(&random);
        for (unsigned char &r : random) {
            r = static_cast<unsigned char>(mix);
            mix = mix * 6364136223846793005UL + 1442695040888963407UL;
        }
    }
    std::size_t keep = name_max > 8 ? std::min(base.size(), name_max - 8) : 0;
    std::string name = "." + base.substr(0, keep) + ".";
    for (unsigned char r : random)
        name += digits[r % 62];
    return name;
}

// Gives the file without a name at fd a name of its own in dir.
int files_link(int dirfd, int fd, const std::string &name)
{
    if (::linkat(fd, "", dirfd, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    // Without the capability that AT_EMPTY_PATH needs, through /proc.
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), dirfd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

} // namespace

// ---------------------------------------------------------------- reading

Status files_read_plain(const std::string &path, std::size_t limit, FilesRead &got)
{
    got = FilesRead();
    // Not waiting in the open: a named pipe or a device put in the place of
    // the file would block the open or never end.
    FilesFd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (f.fd < 0) {
        got.absent = errno == ENOENT || errno == ENOTDIR;
        return files_errno(errno);
    }
    struct stat st;
    if (::fstat(f.fd, &st) != 0)
        return files_errno(errno);
    if (S_ISDIR(st.st_mode))
        return files_errno(EISDIR);
    if (!S_ISREG(st.st_mode))
        return Status::fail(FILES_NOT_PLAIN);
    return files_read_fd(f.fd, limit, got);
}

Status files_read_fd(int fd, std::size_t limit, FilesRead &got)
{
    got = FilesRead();
    char buf[8192];
    while (got.bytes.size() <= limit) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return files_errno(errno);
        if (n == 0)
            break;
        got.bytes.append(buf, static_cast<std::size_t>(n));
    }
    if (got.bytes.size() > limit) {
        got.bytes.resize(limit);
        got.cut = true;
    }
    return Status();
}

// ---------------------------------------------------------------- rendering

Status files_render(const std::function<bool(std::FILE *)> &write, std::string &out)
{
    char *buf = nullptr;
    std::size_t size = 0;
    std::FILE *mem = open_memstream(&buf, &size);
    if (!mem)
        return Status::fail(std::strerror(errno));
    bool ok = write(mem) && std::fflush(mem) == 0 && !std::ferror(mem);
    ok = std::fclose(mem) == 0 && ok;
    if (ok)
        out.assign(buf, size);
    std::free(buf);
    return ok ? Status() : Status::fail("the output could not be made");
}

// ---------------------------------------------------------------- replacing

namespace
{

// files_replace, and with replace false files_create: the last step puts
// the file at its name only where nothing is, else sets taken.
Status files_put(const std::string &path, const std::function<bool(std::FILE *)> &write,
                 mode_t new_mode, bool replace, bool &taken)
{
    std::string dir, base;
    files_split(path, dir, base);
    taken = false;

    // The mode the new file gets: that of the file it replaces, else that of
    // a plain create.  Only a plain file is kept this way; a link or other
    // entry of the name is replaced as it always was.
    struct stat old;
    bool keep = replace && ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (keep && !files_may_write(path, old))
        return Status::fail(FILES_WRITE_PROTECTED);
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = keep ? old.st_mode & 07777 : new_mode & ~mask & 07777;

    FilesFd dirf{::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (dirf.fd < 0)
        return files_errno(errno);
    // A name the directory cannot hold is refused before anything is made.
    long longest = ::fpathconf(dirf.fd, _PC_NAME_MAX);
    std::size_t name_max = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
    if (base.size() > name_max)
        return files_errno(ENAMETOOLONG);

    // Nameless until complete, so that a save cut short leaves nothing.
    // Where the file system cannot do that, a hidden name is used from the
    // start and removed on every failure.
    std::string temp;
    int fd = files_named_temp ? -1 : ::openat(dirf.fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (files_named_temp ||
        (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))) {
        for (int tries = 0; fd < 0 && tries < 100; ++tries) {
            temp = files_temp_name(base, name_max);
            fd = ::openat(dirf.fd, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
            if (fd < 0 && errno != EEXIST)
                break;
        }
    }
    if (fd < 0)
        return files_errno(errno);
    auto drop = [&](int err) {
        if (!temp.empty())
            ::unlinkat(dirf.fd, temp.c_str(), 0);
        return files_errno(err);
    };
    if (keep && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)!::fchown(fd, old.st_uid, old.st_gid); // where allowed
    if (::fchmod(fd, mode) != 0) {
        int err = errno;
        ::close(fd);
        return drop(err);
    }
    std::FILE *file = ::fdopen(fd, "wb");
    if (!file) {
        int err = errno;
        ::close(fd);
        return drop(err);
    }
    files_step(1);

    errno = 0;
    bool ok = write(file) && std::fflush(file) == 0 && !std::ferror(file);
    int err = ok ? 0 : (errno ? errno : EIO);
    if (ok)
        files_step(2);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (ok)
        files_step(3);
    if (ok && !replace) {
        // Linked at its name only where nothing is there.
        if (temp.empty())
            err = files_link(dirf.fd, fd, base);
        else
            err = ::linkat(dirf.fd, temp.c_str(), dirf.fd, base.c_str(), 0) == 0 ? 0 : errno;
        taken = err == EEXIST;
        ok = err == 0;
        if (ok && !temp.empty()) {
            ::unlinkat(dirf.fd, temp.c_str(), 0);
            temp.clear();
        }
    }
    if (ok && replace && temp.empty()) {
        // Named just before the rename: the only moment a kill can leave it.
        for (int tries = 0; tries < 100; ++tries) {
            temp = files_temp_name(base, name_max);
            err = files_link(dirf.fd, fd, temp);
            if (err != EEXIST)
                break;
        }
        if (err != 0) {
            temp.clear();
            ok = false;
        }
    }
    if (ok && replace && ::renameat(dirf.fd, temp.c_str(), dirf.fd, base.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    // The bytes are on the disk already: closing can lose nothing.
    std::fclose(file);
    if (!ok)
        return drop(err);
    files_step(4);

    FilesFd sync{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (sync.fd >= 0)
        ::fsync(sync.fd);
    return Status();
}

} // namespace

Status files_replace(const std::string &path, const std::function<bool(std::FILE *)> &write,
                     mode_t new_mode)
{
    bool taken;
    return files_put(path, write, new_mode, true, taken);
}

Status files_create(const std::string &path, const std::function<bool(std::FILE *)> &write,
                    bool &taken, mode_t new_mode)
{
    return files_put(path, write, new_mode, false, taken);
}

// ---------------------------------------------------------------- writing

Status files_open_write(const std::string &path, int &fd)
{
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK,
                0666);
    if (fd < 0)
        return files_errno(errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return Status();
}

Status files_write_all(int fd, const char *bytes, std::size_t size)
{
    FilesNoSigpipe quiet;
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return files_errno(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    return Status();
}

bool FilesBuffer::add(const void *bytes, std::size_t size)
{
    constexpr std::size_t CHUNK = 64 * 1024;
    if (!written_)
        return false;
    buffer_.append(static_cast<const char *>(bytes), size);
    if (buffer_.size() >= CHUNK)
        return finish().ok();
    return true;
}

Status FilesBuffer::finish()
{
    if (written_ && !buffer_.empty())
        written_ = files_write_all(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    return written_;
}

Status files_write_to(const std::string &path, const std::string &name,
                      const std::function<Status(int fd)> &write)
{
    auto named = [&](const Status &st) {
        return name.empty() ? st : Status::fail(name + ": " + st.why());
    };
    int fd;
    if (Status st = files_open_write(path, fd); !st)
        return named(st);
    Status st = write(fd);
    if (::close(fd) != 0 && st)
        st = named(files_errno(errno));
    // Asked of the name, not of the open file: what a link points to stays.
    struct stat sb;
    if (!st && ::lstat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode))
        ::unlink(path.c_str());
    return st;
}
