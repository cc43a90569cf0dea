// The printer stream and the destinations of a print job.
#include "platform/printer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/dotmatrix.h"

extern char **environ;

namespace
{

std::string job; // the bytes of the job in progress

// Where GRIDGEN_PRINTER sends a job.
struct Destination {
    enum Kind { DEFAULT, RAW, PDF, LP } kind = DEFAULT;
    std::string arg; // the path, or the queue ("" for lp's default)
};

// The stream's write hook: every byte is kept, in order.
ssize_t printer_write(void *, const char *buf, size_t size)
{
    try {
        job.append(buf, size);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    return static_cast<ssize_t>(size);
}

bool printer_parse(Destination &dest, std::string &error)
{
    const char *env = std::getenv("GRIDGEN_PRINTER");
    std::string value = env ? env : "";
    auto after = [&](const char *prefix) {
        std::size_t n = std::strlen(prefix);
        return value.compare(0, n, prefix) == 0 && value.size() > n ? value.substr(n)
                                                                    : std::string();
    };
    if (value.empty()) {
        dest = {Destination::DEFAULT, ""};
    } else if (!after("raw:").empty()) {
        dest = {Destination::RAW, after("raw:")};
    } else if (!after("pdf:").empty()) {
        dest = {Destination::PDF, after("pdf:")};
    } else if (value == "lp") {
        dest = {Destination::LP, ""};
    } else if (!after("lp:").empty()) {
        dest = {Destination::LP, after("lp:")};
    } else {
        error = "GRIDGEN_PRINTER=" + value + " NAMES NO PRINTER DESTINATION.";
        return false;
    }
    return true;
}

std::string printer_errno(int err) { return std::strerror(err); }

// A printout file that failed part way is removed, as a failed PDF is; a
// device node is left alone.
void printer_drop_partial(int fd, const std::string &path)
{
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        ::unlink(path.c_str());
}

// Writes bytes to path (a file, made or emptied, or a device node); "" on
// success, otherwise the system's description of the failure.
std::string printer_write_file(const std::string &path, const std::string &bytes)
{
    // Not blocking in the open: a named pipe that no one reads fails at once
    // instead of holding the program for ever.  The writes block as usual.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK,
                    0666);
    if (fd < 0)
        return printer_errno(errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;
            printer_drop_partial(fd, path);
            ::close(fd);
            return printer_errno(err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0)
        return printer_errno(errno);
    return "";
}

// Claims a fresh name for the default printout in the current directory,
// so that no earlier printout is overwritten.
bool printer_claim_name(std::string &name, std::string &error)
{
    char stamp[40];
    std::time_t now = std::time(nullptr);
    struct tm tm;
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "gridgen-%Y%m%d-%H%M%S", &tm);
    for (int n = 1; n < 1000; ++n) {
        name = stamp + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".pdf";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (errno != EEXIST) {
            error = printer_errno(errno);
            return false;
        }
    }
    error = "every name for this second is taken";
    return false;
}

// The full name of a file of the current directory, for the screen.
std::string printer_full_name(const std::string &name)
{
    std::vector<char> cwd(4096);
    if (::getcwd(cwd.data(), cwd.size()) == nullptr)
        return name;
    return std::string(cwd.data()) + "/" + name;
}

// The first line of a program's output that says something.
std::string printer_first_line(const std::string &text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            return line;
        start = end + 1;
    }
    return "";
}

// Runs lp on a PDF, its arguments passed as they are, its output caught so
// that it never reaches the screen.  True when lp reports success; output
// holds what lp said.
bool printer_run_lp(const std::string &queue, const std::string &pdf, std::string &output)
{
    std::vector<std::string> args = {"lp"};
    if (!queue.empty()) {
        args.push_back("-d");
        args.push_back(queue);
    }
    // The page is drawn at its real size: no fitting to the paper.
    args.insert(args.end(), {"-o", "print-scaling=none", "-t", "gridgen", "--", pdf});
    std::vector<char *> argv;
    for (auto &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) {
        output = "cannot run lp: " + printer_errno(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
    pid_t pid;
    int rc = ::posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipefd[1]);
    if (rc != 0) {
        ::close(pipefd[0]);
        output = "cannot run lp: " + printer_errno(rc);
        return false;
    }

    std::string said;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(pipefd[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (said.size() < 65536)
            said.append(buf, static_cast<std::size_t>(n));
    }
    ::close(pipefd[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            output = "lp was lost: " + printer_errno(errno);
            return false;
        }
    }
    output = printer_first_line(said);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    if (output.empty()) {
        output = WIFEXITED(status) ? "lp ended with status " + std::to_string(WEXITSTATUS(status))
                                   : "lp was stopped by signal " + std::to_string(WTERMSIG(status));
    }
    return false;
}

std::string printer_lp_name(const std::string &queue)
{
    return queue.empty() ? "THE DEFAULT PRINTER (lp)" : "PRINTER QUEUE " + queue + " (lp)";
}

PrinterReport printer_send_lp(const std::string &queue, const std::string &bytes, int code)
{
    PrinterReport report;
    report.where = printer_lp_name(queue);
    report.outcome = PRINTER_FAILED;
    const char *tmpdir = std::getenv("TMPDIR");
    std::string name = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/gridgen-XXXXXX.pdf";
    std::vector<char> path(name.begin(), name.end());
    path.push_back('\0');
    int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) {
        report.detail =
            "no temporary file in " + name.substr(0, name.rfind('/')) + ": " + printer_errno(errno);
        return report;
    }
    ::close(fd);
    std::string error;
    if (!dotmatrix_render_pdf(bytes, code, path.data(), error)) {
        ::unlink(path.data());
        report.detail = error;
        return report;
    }
    std::string said;
    bool ok = printer_run_lp(queue, path.data(), said);
    ::unlink(path.data());
    report.outcome = ok ? PRINTER_SENT : PRINTER_FAILED;
    report.detail = said;
    return report;
}

} // namespace

// ---------------------------------------------------------------- stream

FILE *printer_stream()
{
    static FILE *stream = [] {
        cookie_io_functions_t io = {};
        io.write = printer_write;
        return ::fopencookie(nullptr, "wb", io);
    }();
    return stream;
}

void printer_start()
{
    if (FILE *stream = printer_stream()) {
        std::fflush(stream);
        std::clearerr(stream);
    }
    job.clear();
}

std::string printer_job()
{
    if (FILE *stream = printer_stream())
        std::fflush(stream);
    return job;
}

// ---------------------------------------------------------------- destination

bool printer_check(std::string &error)
{
    Destination dest;
    return printer_parse(dest, error);
}

PrinterReport printer_send(bool pages, int code)
{
    PrinterReport report;
    Destination dest;
    if (!printer_parse(dest, report.detail)) {
        report.outcome = PRINTER_FAILED;
        report.where = "GRIDGEN_PRINTER";
        return report;
    }
    std::string bytes = printer_job();
    FILE *stream = printer_stream();
    bool lost = stream == nullptr || std::ferror(stream);
    bool pdf = dest.kind != Destination::RAW;
    if (!lost && (bytes.empty() || (pdf && !pages)))
        return report; // nothing worth sending

    switch (dest.kind) {
    case Destination::RAW:
        report.where = dest.arg;
        break;
    case Destination::PDF:
        report.where = dest.arg;
        break;
    case Destination::LP:
        report.where = printer_lp_name(dest.arg);
        break;
    case Destination::DEFAULT:
        report.where = "A PDF IN THE CURRENT DIRECTORY";
        break;
    }
    if (lost) {
        report.outcome = PRINTER_FAILED;
        report.detail = "the print job did not fit in memory";
        return report;
    }

    std::string error;
    switch (dest.kind) {
    case Destination::RAW:
        error = printer_write_file(dest.arg, bytes);
        report.detail =
            error.empty() ? std::to_string(bytes.size()) + " BYTES OF PRINTER CODES" : error;
        break;
    case Destination::PDF:
        if (!dotmatrix_render_pdf(bytes, code, dest.arg, error) && error.empty())
            error = "the PDF could not be made";
        report.detail = error.empty() ? "A PDF OF THE PRINTED PAGES" : error;
        break;
    case Destination::LP:
        return printer_send_lp(dest.arg, bytes, code);
    case Destination::DEFAULT: {
        std::string name;
        bool claimed = printer_claim_name(name, error);
        report.where = printer_full_name(name);
        if (!claimed) {
            report.detail = error;
            break;
        }
        if (!dotmatrix_render_pdf(bytes, code, name, error)) {
            ::unlink(name.c_str());
            if (error.empty())
                error = "the PDF could not be made";
        }
        report.detail = error.empty() ? "A PDF OF THE PRINTED PAGES" : error;
        break;
    }
    }
    report.outcome = error.empty() ? PRINTER_SENT : PRINTER_FAILED;
    return report;
}
