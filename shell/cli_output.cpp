// The command line's outputs: the worksheet PDF, the puzzle file, the text
// export and the printer bytes, each made by the writer the menus use, and
// written all together or not at all.
#include <cerrno>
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

#include "engine/print.h"
#include "engine/puzzle.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "shell/cli.h"
#include "storage/storage.h"
#include "worksheet/worksheet.h"

namespace
{

// The whole content of a descriptor written from its start.
Status cli_read_back(int fd, std::string &bytes)
{
    bytes.clear();
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return Status::fail(std::strerror(errno));
    FilesRead got;
    Status status = files_read_fd(fd, SIZE_MAX, got);
    bytes = std::move(got.bytes);
    return status;
}

// The directory part of path ("." for a plain name).
std::string cli_dir_of(const std::string &path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether path can be written anew: a plain file or none, in a directory
// that takes new files.
Status cli_writable(const std::string &path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return Status::fail(std::strerror(EISDIR));
        if (!S_ISREG(info.st_mode))
            return Status::fail("Not a plain file");
        if (::access(path.c_str(), W_OK) != 0)
            return Status::fail(FILES_WRITE_PROTECTED);
    }
    if (::access(cli_dir_of(path).c_str(), W_OK | X_OK) != 0)
        return Status::fail(std::strerror(errno));
    return Status();
}

} // namespace

WorksheetOptions cli_sheet_options(const CliPrint &print)
{
    WorksheetOptions options;
    options.paper = print.paper;
    options.form = print.large ? WorksheetForm::LARGE : WorksheetForm::STANDARD;
    options.solution = print.solution;
    options.copies = 1;
    return options;
}

Status cli_kind(const std::string &path, CliKind &kind)
{
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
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
    else if (ext == "txt")
        kind = CliKind::TXT;
    else if (ext == "prn")
        kind = CliKind::PRN;
    else
        return Status::fail(path + ": the name must end in .pdf, .puz, .txt or .prn");
    return Status();
}

Status cli_render(CliKind kind, const CliPrint &print, const Puzzle &p, std::string &bytes)
{
    switch (kind) {
    case CliKind::PUZ:
        return files_render(puzfile_write, bytes);
    case CliKind::TXT:
        return export_text_render(p, bytes);
    case CliKind::PRN: {
        // The page writers keep their printer-only output for this stream.
        std::FILE *out = printer_stream();
        if (!out)
            return Status::fail("the printer stream cannot be made");
        printer_start();
        print_job(out, print.solution);
        std::fflush(out);
        bool ok = !std::ferror(out);
        bytes = printer_job();
        printer_start();
        return ok ? Status() : Status::fail("the printer bytes could not be made");
    }
    case CliKind::PDF: {
        int fd = ::memfd_create("gridgen-sheet", MFD_CLOEXEC);
        if (fd < 0)
            return Status::fail(std::strerror(errno));
        Status s = worksheet_write_pdf(p, cli_sheet_options(print), fd);
        if (s)
            s = cli_read_back(fd, bytes);
        ::close(fd);
        return s;
    }
    }
    return Status::fail("unknown output");
}

Status cli_render_book(const std::vector<WorksheetBookEntry> &entries,
                       const WorksheetOptions &options, std::string &bytes)
{
    int fd = ::memfd_create("gridgen-book", MFD_CLOEXEC);
    if (fd < 0)
        return Status::fail(std::strerror(errno));
    Status s = worksheet_write_book(entries, options, fd);
    if (s)
        s = cli_read_back(fd, bytes);
    ::close(fd);
    return s;
}

Status cli_write_all(const std::vector<CliFile> &files)
{
    // Whatever can be known before writing is checked for every file first.
    for (const CliFile &file : files)
        if (Status s = cli_writable(file.path); !s)
            return Status::fail(file.path + ": " + s.why());
    std::string written;
    for (const CliFile &file : files) {
        Status s = files_replace(file.path, [&file](std::FILE *out) {
            return std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) == file.bytes.size();
        });
        if (!s)
            return Status::fail(file.path + ": " + s.why() +
                                (written.empty() ? "" : " (written before it:" + written + ")"));
        written += " " + file.path;
    }
    return Status();
}
