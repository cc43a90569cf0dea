// The command line's outputs: the worksheet PDF, the puzzle file, the text
// export and the printer bytes, each made by the writer the menus use, and
// written all together or not at all; the puzzle book streamed to its file.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/document.h"
#include "engine/engine.h"
#include "engine/print.h"
#include "engine/puzzle.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "shell/cli.h"
#include "state/limits.h"
#include "storage/storage.h"
#include "webpage/webpage.h"
#include "worksheet/worksheet.h"

namespace
{

// Turns the output options into a list of files and what each shows, makes a file's bytes in
// memory with cli_render, and puts finished files on disk with cli_write_all, which checks each
// target before it writes the first. The .puz and .prn kinds are made from the program's shared
// puzzle state, so cli_fits_state and then cli_to_state belong before cli_render for them; the
// other kinds are made from the Puzzle passed in. cli_write_book skips the in-memory step and
// draws straight into the file. Both writing paths go through cli_put, which may change a path
// when the name was only a default.
constexpr const char *PRINTER_NAMES[] = {"the standard ASCII printer", "an Epson FX",
                                         "an IBM Pro Printer II", "an IBM Graphics Printer",
                                         "an Epson LQ"};

// The whole content of a descriptor written from its start.
Status cli_read_back(int fd, std::string &bytes)
{
    bytes.clear();
    // The descriptor's offset stands where the PDF writer left it, so without going back to the
    // start the read would miss what was written.
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return Status::fail(std::strerror(errno));
    FilesRead got;
    // SIZE_MAX sets no limit on the size. The bytes are moved out even when the read fails, so
    // callers go by the status.
    Status status = files_read_fd(fd, SIZE_MAX, got);
    bytes = std::move(got.bytes);
    return status;
}

// The directory part of path ("." for a plain name) and its last name.
void cli_split(const std::string &path, std::string &folder, std::string &base)
{
    std::size_t slash = path.find_last_of('/');
    // "a/b.pdf" gives "a" and "b.pdf", "/b.pdf" gives "/" and "b.pdf", and "a/" gives "a" and an
    // empty name, which cli_check_output refuses as a directory.
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    base = slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string cli_pages_text(int pages)
{
    return std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

// What a worksheet of print holds.
std::string cli_sheet_what(const CliPrint &print, int pages)
{
    // Without the sheet the answer is "key" whatever solution says. Two pages with both parts read
    // "2 pages, puzzle and key".
    const char *parts = !print.sheet ? "key" : print.solution ? "puzzle and key" : "puzzle";
    return cli_pages_text(pages) + ", " + parts;
}

} // namespace

WorksheetOptions cli_sheet_options(const CliPrint &print)
{
    WorksheetOptions options;
    options.paper = print.paper;
    options.form = print.large ? WorksheetForm::LARGE : WorksheetForm::STANDARD;
    options.sheet = print.sheet;
    options.solution = print.solution;
    // The command line has no say in the copies here: a PDF holds one.
    options.copies = 1;
    options.name_line = print.name_line;
    options.instructions = print.instructions;
    options.lowercase = print.lowercase;
    return options;
}

CliPrint cli_print_of(const CliOutputArgs &a, bool names_by_default)
{
    CliPrint p;
    p.sheet = !a.key_only;
    p.solution = !a.no_solution;
    p.large = a.large_print;
    p.paper = a.paper;
    // An explicit request for the name line wins over a refusal: with both flags set it is
    // printed. The refusal only cancels the default.
    p.name_line = a.name_line || (names_by_default && !a.no_name_line);
    p.instructions = !a.no_instructions;
    p.lowercase = a.lowercase;
    return p;
}

// Builds the list afresh, so cli_add_default, which adds to it, has to come after. On failure the
// list may be partly filled and is not for use.
Status cli_outputs_of(const CliOutputArgs &a, const CliPrint &print,
                      const std::vector<std::string> &inputs, std::vector<CliOutput> &outputs)
{
    outputs.clear();
    for (const std::string &path : a.outputs) {
        CliOutput out{path, CliKind::PDF, print, false};
        if (Status s = cli_kind(path, out.kind); !s)
            return s;
        outputs.push_back(out);
    }
    if (!a.key.empty()) {
        CliOutput key{a.key, CliKind::PDF, print, false};
        // An unknown ending and a known one other than .pdf get the same message, because the key
        // is a worksheet page and only the PDF kind draws that.
        if (Status s = cli_kind(a.key, key.kind); !s || key.kind != CliKind::PDF)
            return Status::fail("--key " + a.key + ": the key's file must end in .pdf");
        key.print.sheet = false;
        key.print.solution = true;
        // With a key file of its own, the solution is taken out of the PDF outputs; the other
        // kinds keep their setting. This runs before the key is added, or the key would lose its
        // solution too.
        for (CliOutput &out : outputs)
            if (out.kind == CliKind::PDF)
                out.print.solution = false;
        outputs.push_back(key);
    }
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        // Each output is compared with those before it, so a pair is looked at once. cli_same_file
        // also finds one file under two spellings, and the message then gives both.
        for (std::size_t m = 0; m < k; ++m)
            if (cli_same_file(outputs[m].path, outputs[k].path))
                return Status::fail(
                    outputs[k].path + " is named twice as an output" +
                    (outputs[m].path == outputs[k].path ? "" : " (as " + outputs[m].path + ")"));
        for (const std::string &input : inputs)
            if (cli_same_file(input, outputs[k].path))
                return Status::fail(outputs[k].path + " is an input" +
                                    (input == outputs[k].path ? "" : " (" + input + ")") +
                                    ": writing it would destroy it; give another output name");
    }
    return Status();
}

// Adds a PDF named after stem when no output was named. A key alone does not count as one: the
// puzzle still gets its default file, without the solution.
void cli_add_default(const CliOutputArgs &a, const CliPrint &print, const std::string &stem,
                     std::vector<CliOutput> &outputs)
{
    if (!a.outputs.empty())
        return;
    // The key's file may not exist yet, so a look at the disk would not find its name taken; the
    // names already in the list are passed along.
    std::vector<std::string> named;
    for (const CliOutput &other : outputs)
        named.push_back(other.path);
    CliOutput out{cli_fresh_name(stem, named), CliKind::PDF, print, true};
    if (!a.key.empty())
        out.print.solution = false;
    // The puzzle goes in front of the key, so it is also the first in the list to be handled.
    outputs.insert(outputs.begin(), out);
}

Status cli_kind(const std::string &path, CliKind &kind)
{
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory: "v1.2/list" has no ending and is
    // refused, while "v1.2/List.PDF" gives "pdf" after the lowering below.
    std::string ext = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                          ? ""
                          : path.substr(dot + 1);
    for (char &c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (ext == "pdf")
        kind = CliKind::PDF;
    else if (ext == "puz")
        kind = CliKind::PUZ;
    else if (ext == "txt" || ext == "asc")
        kind = CliKind::TXT;
    else if (ext == "prn")
        kind = CliKind::PRN;
    else if (ext == "json")
        kind = CliKind::JSON;
    else if (ext == "html" || ext == "htm")
        kind = CliKind::HTML;
    else
        return Status::fail(path +
                            ": the name must end in .pdf, .puz, .txt, .asc, .prn, .json or .html");
    return Status();
}

// Only .puz and .prn pass through the fixed-size state, so the other kinds are accepted at once. A
// refusal points to .json, which keeps the whole puzzle.
Status cli_fits_state(CliKind kind, const Puzzle &p)
{
    if (kind != CliKind::PUZ && kind != CliKind::PRN)
        return Status();
    const char *what = kind == CliKind::PUZ ? "a .puz file" : "printer bytes";
    if (!p.mask.empty() || !p.message.empty())
        return Status::fail(std::string(what) + " cannot hold " +
                            (p.mask.empty() ? "a hidden message" : "a shaped grid") +
                            ": write .json to keep the puzzle (print and show read it)");
    if (p.cols > MAX_COLS || p.rows > MAX_ROWS)
        return Status::fail(std::string(what) + " holds at most " + std::to_string(MAX_COLS) +
                            " columns and " + std::to_string(MAX_ROWS) + " rows, not " +
                            std::to_string(p.cols) + " x " + std::to_string(p.rows) +
                            ": write .json to keep the puzzle");
    // The edge rule below concerns reading a puzzle file back, which printer bytes never are.
    if (kind == CliKind::PRN)
        return Status();
    // A loaded puzzle file loses the outer rows and columns that hold no
    // word's letter: the grid would not come back as it is.
    bool top = false, bottom = false, left = false, right = false;
    // One word letter anywhere along an edge is enough to keep that edge. In a 10 x 10 grid with
    // words only in rows 2 to 10, top stays false and the grid is refused.
    for (int x = 1; x <= p.cols; ++x) {
        top = top || !p.is_filler(x, 1);
        bottom = bottom || !p.is_filler(x, p.rows);
    }
    for (int y = 1; y <= p.rows; ++y) {
        left = left || !p.is_filler(1, y);
        right = right || !p.is_filler(p.cols, y);
    }
    if (!(top && bottom && left && right))
        return Status::fail("a .puz file keeps a grid only up to its outermost words, and this " +
                            std::to_string(p.cols) + " x " + std::to_string(p.rows) +
                            " grid has an edge without one: write .json to keep it as it is");
    return Status();
}

// circle_words takes no puzzle and works on the state, so it has to follow the load.
void cli_to_state(const Puzzle &p)
{
    puzzle_to_state(p);
    circle_words();
}

// Fills in the file's bytes and a short description of them. The path is left alone, and nothing
// is written to disk.
Status cli_render(CliKind kind, const CliPrint &print, const Puzzle &p, CliFile &file)
{
    switch (kind) {
    case CliKind::JSON:
        file.what = "puzzle document";
        return document_write(p, file.bytes);
    case CliKind::HTML:
        file.what = "web page";
        return webpage_write(p, file.bytes);
    case CliKind::PUZ:
        file.what = "puzzle file";
        // puzfile_write is not handed p: it takes the puzzle from the state, which must already
        // hold the same one. The same goes for print_job below.
        return files_render(puzfile_write, file.bytes);
    case CliKind::TXT:
        file.what = "text export";
        return export_text_render(p, file.bytes);
    case CliKind::PRN: {
        // The page writers keep their printer-only output for this stream.
        std::FILE *out = printer_stream();
        if (!out)
            return Status::fail("the printer stream cannot be made");
        // Starts the job afresh, so that bytes left from earlier printing do not get into this
        // one.
        printer_start();
        print_job(out, print.solution);
        // Bytes still in the stdio buffer would be absent from the job and their errors unseen, so
        // the flush comes before both the error check and printer_job.
        std::fflush(out);
        bool ok = !std::ferror(out);
        file.bytes = printer_job();
        printer_start();
        const int code = p.settings.printer;
        // The printer code comes from the puzzle's settings and is checked against the five names
        // before it is used as an index.
        file.what = std::string("printer bytes for ") +
                    (code >= 0 && code <= 4 ? PRINTER_NAMES[code] : "the printer");
        return ok ? Status() : Status::fail("the printer bytes could not be made");
    }
    case CliKind::PDF: {
        // The PDF writer wants a descriptor; this one is a file in memory with no name on disk,
        // gone once it is closed.
        int fd = ::memfd_create("gridgen-sheet", MFD_CLOEXEC);
        if (fd < 0)
            return Status::fail(std::strerror(errno));
        const WorksheetOptions options = cli_sheet_options(print);
        int pages = 0;
        Status s = worksheet_write_pdf(p, options, fd, &pages);
        if (s)
            s = cli_read_back(fd, file.bytes);
        ::close(fd);
        file.what = cli_sheet_what(print, pages);
        return s;
    }
    }
    return Status::fail("unknown output");
}

// Gives the reason only; callers put the path in front. It changes nothing on disk, and a later
// write can still fail, for example on a full disk.
Status cli_check_output(const std::string &path)
{
    std::string folder, base;
    cli_split(path, folder, base);
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0)
        return Status::fail(std::strerror(errno));
    if (!S_ISDIR(info.st_mode))
        return Status::fail(std::strerror(ENOTDIR));
    // Making an entry in a directory takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return Status::fail(std::strerror(errno));
    if (base.empty())
        return Status::fail(std::strerror(EISDIR));
    // A name that is not there yet passes. An existing one must be a plain writable file, so a
    // device or a pipe is not replaced.
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return Status::fail(std::strerror(EISDIR));
        if (!S_ISREG(info.st_mode))
            return Status::fail(FILES_NOT_PLAIN);
        if (::access(path.c_str(), W_OK) != 0)
            return Status::fail(FILES_WRITE_PROTECTED);
    }
    return Status();
}

// Tries stem.pdf, then stem-2.pdf, stem-3.pdf and so on. The name is only found, not reserved, so
// cli_put has to cope with its being taken meanwhile.
std::string cli_fresh_name(const std::string &stem, const std::vector<std::string> &named)
{
    auto taken = [&named](const std::string &name) {
        struct stat info;
        // lstat does not follow links, so a link that points nowhere still counts as taken.
        if (::lstat(name.c_str(), &info) == 0 || errno != ENOENT)
            return true;
        for (const std::string &other : named)
            if (cli_same_file(name, other))
                return true;
        return false;
    };
    std::string name = stem + ".pdf";
    for (int n = 2; taken(name); ++n)
        name = stem + "-" + std::to_string(n) + ".pdf";
    return name;
}

bool cli_same_file(const std::string &a, const std::string &b)
{
    // "-" stands for a standard stream, not a file of that name, so it matches nothing, not even
    // another "-".
    if (a == "-" || b == "-")
        return false;
    struct stat sa, sb;
    const bool has_a = ::stat(a.c_str(), &sa) == 0, has_b = ::stat(b.c_str(), &sb) == 0;
    // Device and inode together identify a file, so links to one file and different spellings of
    // its path compare as the same.
    if (has_a && has_b)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (has_a != has_b)
        return false;
    // Neither is there yet: the same name in the same directory.
    std::string dir_a, base_a, dir_b, base_b;
    cli_split(a, dir_a, base_a);
    cli_split(b, dir_b, base_b);
    if (base_a != base_b)
        return false;
    char real_a[PATH_MAX], real_b[PATH_MAX];
    // Resolving the directories makes "x.pdf" and "./x.pdf" match before either exists. If one
    // cannot be resolved, the directories are compared as written.
    if (::realpath(dir_a.c_str(), real_a) && ::realpath(dir_b.c_str(), real_b))
        return std::strcmp(real_a, real_b) == 0;
    return dir_a == dir_b;
}

namespace
{

// Writes path with write: over what is there, or, when fresh, at the first
// free name from path on (path then says which).
Status cli_put(std::string &path, bool fresh, const std::function<bool(std::FILE *)> &write)
{
    if (!fresh)
        return files_replace(path, write);
    std::string stem = path.substr(0, path.size() - 4); // without ".pdf"
    // n only bounds the tries and is no part of the name. If words-2.pdf turns out to be taken,
    // the stem is "words-2" and the next candidate is words-2-2.pdf.
    for (int n = 2; n < 1000; ++n) {
        bool taken = false;
        Status s = files_create(path, write, taken);
        // Only a taken name leads to another try; any other failure is returned at once.
        if (!taken)
            return s;
        path = cli_fresh_name(stem, {});
    }
    return Status::fail("every name for this file is taken");
}

} // namespace

Status cli_write_all(std::vector<CliFile> &files)
{
    // Whatever can be known before writing is checked for every file first.
    for (const CliFile &file : files)
        if (Status s = cli_check_output(file.path); !s)
            return Status::fail(file.path + ": " + s.why());
    // Lists what is already on disk, so that a failure partway tells the user which files were
    // written. The paths are added after cli_put, which may have changed them.
    std::string written;
    for (CliFile &file : files) {
        Status s = cli_put(file.path, file.fresh, [&file](std::FILE *out) {
            // A short count means the write failed; false passes that on to cli_put.
            return std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) == file.bytes.size();
        });
        if (!s)
            return Status::fail(file.path + ": " + s.why() +
                                (written.empty() ? "" : " (written before it:" + written + ")"));
        written += " " + file.path;
    }
    return Status();
}

Status cli_write_book(std::string &path, bool fresh, const WorksheetBook &book,
                      const WorksheetOptions &options, std::string &what)
{
    if (Status s = cli_check_output(path); !s)
        return Status::fail(path + ": " + s.why());
    // Keeps the drawing's own reason, since the callback can only return true or false. It stays a
    // success if the file could not be opened and nothing was drawn.
    Status drawn;
    int pages = 0;
    Status s = cli_put(path, fresh, [&](std::FILE *out) {
        // The pages go to the temporary file one by one as they are drawn.
        drawn = book.write(::fileno(out), &pages);
        return drawn.ok();
    });
    // A failed drawing also makes cli_put fail, so the drawing's more exact reason is looked at
    // first.
    if (!drawn)
        return Status::fail(path + ": " + drawn.why());
    if (!s)
        return Status::fail(path + ": " + s.why());
    const int n = book.puzzles();
    // Ten puzzles on 12 pages with solutions read "12 pages, 10 puzzles and their keys".
    what = cli_pages_text(pages) + ", " + std::to_string(n) + (n == 1 ? " puzzle" : " puzzles") +
           (options.solution ? (n == 1 ? " and its key" : " and their keys") : "");
    return Status();
}
