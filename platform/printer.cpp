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
#include "platform/files.h"

extern char **environ;

void (*printer_claimed_hook)(const std::string &name) = nullptr;

namespace
{

std::string job;         // the bytes of the job in progress
std::string chosen_dest; // the destination chosen in the menus

// Where GRIDGEN_PRINTER sends a job.
struct Destination {
    enum Kind { DEFAULT, RAW, PDF, DOTMATRIX, LP } kind = DEFAULT;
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

// Whether GRIDGEN_PRINTER decides the destination.
bool printer_destination_from_env()
{
    const char *env = std::getenv("GRIDGEN_PRINTER");
    return env && *env;
}

// The destination GRIDGEN_PRINTER names, else the one chosen.
std::string printer_dest_value()
{
    return printer_destination_from_env() ? std::getenv("GRIDGEN_PRINTER") : chosen_dest;
}

Status printer_parse_value(const std::string &value, Destination &dest)
{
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
    } else if (!after("dotmatrix:").empty()) {
        dest = {Destination::DOTMATRIX, after("dotmatrix:")};
    } else if (value == "lp") {
        dest = {Destination::LP, ""};
    } else if (!after("lp:").empty()) {
        dest = {Destination::LP, after("lp:")};
    } else {
        return Status::fail((printer_destination_from_env() ? "GRIDGEN_PRINTER=" : "") + value +
                            " NAMES NO PRINTER DESTINATION.");
    }
    return Status();
}

Status printer_parse(Destination &dest) { return printer_parse_value(printer_dest_value(), dest); }

std::string printer_errno(int err) { return std::strerror(err); }

// Writes bytes to path (a file, made or emptied, or a device node).
Status printer_write_file(const std::string &path, const std::string &bytes)
{
    return files_write_to(path, "",
                          [&](int fd) { return files_write_all(fd, bytes.data(), bytes.size()); });
}

// Claims a fresh name for the default printout in the current directory,
// so that no earlier printout is overwritten, and opens it into fd: stem
// itself, else stem-2, stem-3, ...; without a stem, the date and time.
// The PDF is drawn into that file and no other: whatever is put at the name
// later is never followed.
Status printer_claim_name(std::string stem, std::string &name, int &fd)
{
    if (stem.empty()) {
        char stamp[40];
        std::time_t now = std::time(nullptr);
        struct tm tm;
        localtime_r(&now, &tm);
        std::strftime(stamp, sizeof stamp, "gridgen-%Y%m%d-%H%M%S", &tm);
        stem = stamp;
    }
    for (int n = 1; n < 1000; ++n) {
        name = stem + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".pdf";
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                    0666);
        if (fd >= 0)
            return Status();
        if (errno != EEXIST)
            return Status::fail(printer_errno(errno));
    }
    return Status::fail("every name for this printout is taken");
}

// Whether name still names the file open at fd.
bool printer_same_file(const std::string &name, int fd)
{
    struct stat at_name, open_file;
    return ::lstat(name.c_str(), &at_name) == 0 && ::fstat(fd, &open_file) == 0 &&
           at_name.st_dev == open_file.st_dev && at_name.st_ino == open_file.st_ino;
}

// The full name of a file of the current directory, for the screen.
std::string printer_full_name(const std::string &name)
{
    std::vector<char> cwd(4096);
    if (::getcwd(cwd.data(), cwd.size()) == nullptr)
        return name;
    return std::string(cwd.data()) + "/" + name;
}

// The lines of a program's output that say something, their trailing
// blanks left out.
std::vector<std::string> printer_lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The first line of a program's output that says something.
std::string printer_first_line(const std::string &text)
{
    std::vector<std::string> lines = printer_lines(text);
    return lines.empty() ? "" : lines[0];
}

// Runs a program (lp, lpstat) with its arguments passed as they are,
// never through a shell, its output caught so that it never reaches the
// screen.  A failure gives its first words, or how it ended.
Status printer_run(std::vector<std::string> args, std::string &output)
{
    const std::string program = args[0];
    std::vector<char *> argv;
    for (auto &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0)
        return Status::fail("cannot run " + program + ": " + printer_errno(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
    pid_t pid;
    int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipefd[1]);
    if (rc != 0) {
        ::close(pipefd[0]);
        return Status::fail("cannot run " + program + ": " + printer_errno(rc));
    }

    output.clear();
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(pipefd[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (output.size() < 65536)
            output.append(buf, static_cast<std::size_t>(n));
    }
    ::close(pipefd[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return Status::fail(program + " was lost: " + printer_errno(errno));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return Status();
    if (std::string said = printer_first_line(output); !said.empty())
        return Status::fail(said);
    return Status::fail(
        WIFEXITED(status) ? program + " ended with status " + std::to_string(WEXITSTATUS(status))
                          : program + " was stopped by signal " + std::to_string(WTERMSIG(status)));
}

// Runs lp on a PDF.  On success said holds what lp said.
Status printer_run_lp(const std::string &queue, const std::string &pdf, std::string &said)
{
    std::vector<std::string> args = {"lp"};
    if (!queue.empty()) {
        args.push_back("-d");
        args.push_back(queue);
    }
    // The page is drawn at its real size: no fitting to the paper.
    args.insert(args.end(), {"-o", "print-scaling=none", "-t", "gridgen", "--", pdf});
    std::string output;
    Status st = printer_run(args, output);
    said = printer_first_line(output);
    return st;
}

// What a PDF destination gets: the worksheet, or the bytes as printed.
struct PrinterDrawing {
    const std::string &bytes;
    int code;
    const PrinterSheet &sheet;

    bool worksheet() const { return static_cast<bool>(sheet.write); }
    bool own_key() const { return worksheet() && static_cast<bool>(sheet.key_write); }
    // The PDF (or, with key, the answer key of its own) into fd; name names
    // the file in the reason of a failure.
    Status draw(int fd, const std::string &name, bool key = false) const
    {
        if (!worksheet())
            return dotmatrix_render_pdf(bytes, code, fd, name);
        Status st = key ? sheet.key_write(fd) : sheet.write(fd);
        return st ? st : Status::fail(name + ": " + st.why());
    }
    const char *what() const
    {
        return worksheet() ? "A PDF OF THE WORKSHEET" : "A PDF OF THE PRINTED PAGES";
    }
};

// The worksheet into the file path, made or emptied; a PDF that fails part
// way is removed, a device or a link is left alone.
Status printer_write_sheet(const PrinterDrawing &drawing, const std::string &path, bool key = false)
{
    return files_write_to(path, path, [&](int fd) { return drawing.draw(fd, path, key); });
}

// The answer key's own file beside the sheet's: NAME.pdf gives NAME-key.pdf.
std::string printer_key_path(const std::string &path)
{
    std::size_t n = path.size();
    bool pdf = n > 4 && path.compare(n - 4, 4, ".pdf") == 0;
    return (pdf ? path.substr(0, n - 4) : path) + "-key.pdf";
}

// "; THE ANSWER KEY IN name" after what the sheet's report says.
std::string printer_key_note(const std::string &name) { return "; THE ANSWER KEY IN " + name; }

std::string printer_lp_name(const std::string &queue)
{
    return queue.empty() ? "THE DEFAULT PRINTER (lp)" : "PRINTER QUEUE " + queue + " (lp)";
}

// Draws the PDF (or the key of its own) into a temporary file, opened once
// and drawn into through that descriptor, and hands it to lp.
Status printer_send_lp_one(const std::string &queue, const PrinterDrawing &drawing, bool key,
                           std::string &said)
{
    const char *tmpdir = std::getenv("TMPDIR");
    std::string name = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/gridgen-XXXXXX.pdf";
    std::vector<char> path(name.begin(), name.end());
    path.push_back('\0');
    int fd = ::mkostemps(path.data(), 4, O_CLOEXEC);
    if (fd < 0)
        return Status::fail("no temporary file in " + name.substr(0, name.rfind('/')) + ": " +
                            printer_errno(errno));
    Status st = drawing.draw(fd, path.data(), key);
    if (::close(fd) != 0 && st)
        st = Status::fail(std::string(path.data()) + ": " + printer_errno(errno));
    if (st)
        st = printer_run_lp(queue, path.data(), said);
    ::unlink(path.data());
    return st;
}

// The sheet to lp, and the answer key as a job of its own when it has one.
Status printer_send_lp(const std::string &queue, const PrinterDrawing &drawing, PrinterSent &out)
{
    out.where = printer_lp_name(queue);
    Status st = printer_send_lp_one(queue, drawing, false, out.what);
    if (st && drawing.own_key()) {
        std::string said;
        st = printer_send_lp_one(queue, drawing, true, said);
        out.what +=
            (out.what.empty() ? "" : "; ") + std::string("THE ANSWER KEY AS A JOB OF ITS OWN");
    }
    out.sent = st.ok();
    return st;
}

// A fresh PDF in the current directory, named after stem: the sheet, or
// the answer key of its own.
Status printer_send_fresh(const PrinterDrawing &drawing, const std::string &stem, bool key,
                          std::string &name)
{
    int fd = -1;
    Status st = printer_claim_name(stem, name, fd);
    if (!st)
        return st;
    if (printer_claimed_hook)
        printer_claimed_hook(name);
    st = drawing.draw(fd, name, key);
    // Another file put at the name meanwhile is left alone, and the PDF is
    // not where the screen would say.
    bool ours = printer_same_file(name, fd);
    if (::close(fd) != 0 && st)
        st = Status::fail(name + ": " + printer_errno(errno));
    if (st && !ours)
        st = Status::fail(name + ": the file was replaced while the PDF was written");
    if (!st && ours)
        ::unlink(name.c_str());
    return st;
}

// The default printout: a fresh PDF in the current directory, and the
// answer key of its own beside it.
Status printer_send_default(const PrinterDrawing &drawing, PrinterSent &out)
{
    std::string name;
    Status st =
        printer_send_fresh(drawing, drawing.worksheet() ? drawing.sheet.stem : "", false, name);
    out.where = printer_full_name(name);
    out.what = drawing.what();
    if (st && drawing.own_key()) {
        std::string key_name;
        st = printer_send_fresh(drawing, name.substr(0, name.size() - 4) + "-key", true, key_name);
        out.what += printer_key_note(key_name);
    }
    out.sent = st.ok();
    return st;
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

Status printer_check()
{
    Destination dest;
    return printer_parse(dest);
}

void printer_set_destination(const std::string &dest) { chosen_dest = dest; }

Status printer_check_destination(const std::string &value)
{
    Destination dest;
    return value.empty() ? Status() : printer_parse_value(value, dest);
}

std::string printer_destination_text()
{
    Destination dest;
    if (!printer_parse(dest))
        return "? (" + printer_dest_value() + ")";
    switch (dest.kind) {
    case Destination::DEFAULT:
        return "A PDF HERE";
    case Destination::LP:
        return dest.arg.empty() ? "THE DEFAULT QUEUE" : "QUEUE " + dest.arg;
    case Destination::PDF:
        return "pdf:" + dest.arg;
    case Destination::DOTMATRIX:
        return "dotmatrix:" + dest.arg;
    case Destination::RAW:
        return "raw:" + dest.arg;
    }
    return "";
}

Status printer_queues(std::vector<std::string> &queues, std::string &default_queue)
{
    queues.clear();
    default_queue.clear();
    std::string output;
    if (Status st = printer_run({"lpstat", "-e"}, output); !st)
        return st;
    for (const std::string &line : printer_lines(output))
        if (line.find(' ') == std::string::npos)
            queues.push_back(line);
    if (printer_run({"lpstat", "-d"}, output)) {
        std::size_t colon = output.find(": ");
        if (colon != std::string::npos && output.find("no system default") == std::string::npos)
            default_queue = printer_first_line(output.substr(colon + 2));
    }
    return Status();
}

bool printer_prints_worksheet()
{
    Destination dest;
    return printer_parse(dest) && dest.kind != Destination::RAW &&
           dest.kind != Destination::DOTMATRIX;
}

Status printer_send(bool pages, int code, PrinterSent &out, const PrinterSheet &sheet)
{
    out = PrinterSent();
    Destination dest;
    if (Status st = printer_parse(dest); !st) {
        out.where = "GRIDGEN_PRINTER";
        return st;
    }
    std::string bytes = printer_job();
    FILE *stream = printer_stream();
    const PrinterDrawing drawing{bytes, code, sheet};
    // The worksheet is drawn from the puzzle: it needs none of the bytes.
    const bool of_bytes = dest.kind == Destination::RAW || dest.kind == Destination::DOTMATRIX ||
                          !drawing.worksheet();
    bool lost = of_bytes && (stream == nullptr || std::ferror(stream));
    bool pdf = dest.kind != Destination::RAW;
    if (!lost && (bytes.empty() || (pdf && !pages)))
        return Status(); // nothing worth sending

    switch (dest.kind) {
    case Destination::RAW:
    case Destination::PDF:
    case Destination::DOTMATRIX:
        out.where = dest.arg;
        break;
    case Destination::LP:
        out.where = printer_lp_name(dest.arg);
        break;
    case Destination::DEFAULT:
        out.where = "A PDF IN THE CURRENT DIRECTORY";
        break;
    }
    if (lost)
        return Status::fail("the print job did not fit in memory");

    Status st;
    switch (dest.kind) {
    case Destination::RAW:
        st = printer_write_file(dest.arg, bytes);
        out.what = std::to_string(bytes.size()) + " BYTES OF PRINTER CODES";
        break;
    case Destination::PDF:
        st = drawing.worksheet() ? printer_write_sheet(drawing, dest.arg)
                                 : dotmatrix_write_pdf(bytes, code, dest.arg);
        out.what = drawing.what();
        if (st && drawing.own_key()) {
            st = printer_write_sheet(drawing, printer_key_path(dest.arg), true);
            out.what += printer_key_note(printer_key_path(dest.arg));
        }
        break;
    case Destination::DOTMATRIX:
        st = dotmatrix_write_pdf(bytes, code, dest.arg);
        out.what = "A PDF OF THE PRINTED PAGES";
        break;
    case Destination::LP:
        return printer_send_lp(dest.arg, drawing, out);
    case Destination::DEFAULT:
        return printer_send_default(drawing, out);
    }
    out.sent = st.ok();
    return st;
}
