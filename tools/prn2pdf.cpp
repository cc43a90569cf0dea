// prn2pdf: renders a raw printer file (the bytes gridgen printed to a file)
// into a PDF, as the printer family it was made for would have printed it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dotmatrix.h"
#include "platform/status.h"

namespace
{

// Turns a saved printer job into a PDF: the arguments are checked, the whole input is read into
// memory, and dotmatrix_write_pdf renders it for the chosen printer code. Each step runs only if
// the one before succeeded, so a bad command line or unreadable input never gets as far as the
// output. Failures are told on stderr and set the exit code.
const char usage[] = "usage: prn2pdf [--printer N] INPUT OUTPUT\n"
                     "Renders the raw printer file INPUT into the PDF file OUTPUT.\n"
                     "  --printer N  the printer code the file was printed for (default 0):\n"
                     "               0 standard ASCII, 1 Epson FX, 2 IBM Pro Printer II,\n"
                     "               3 IBM Graphics Printer, 4 Epson LQ\n";

// Exit codes: 0 done, 1 the files could not be read or written, 2 bad usage.
constexpr int EXIT_IO = 1;
constexpr int EXIT_USAGE = 2;

int bad_usage(const std::string &why)
{
    std::fprintf(stderr, "prn2pdf: %s\n%s", why.c_str(), usage);
    return EXIT_USAGE;
}

// Reads the whole file, named pipes and devices too.
Status prn2pdf_read(const std::string &path, std::string &bytes)
{
    std::FILE *in = std::fopen(path.c_str(), "rb");
    if (!in)
        return Status::fail(path + ": " + std::strerror(errno));
    char buffer[65536];
    std::size_t got;
    // A short read is kept and only a count of zero ends the loop; zero means end or error alike,
    // so ferror tells them apart.
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, got);
    bool failed = std::ferror(in);
    // Saved before fclose, which may change errno.
    int code = errno;
    std::fclose(in);
    if (failed)
        return Status::fail(path + ": " + std::strerror(code ? code : EIO));
    return Status();
}

} // namespace

int main(int argc, char **argv)
{
    int printer = 0;
    std::string files[2];
    int nfiles = 0;
    for (int a = 1; a < argc; ++a) {
        std::string arg = argv[a];
        if (arg == "-h" || arg == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--printer" || arg.rfind("--printer=", 0) == 0) {
            std::string value;
            if (arg == "--printer") {
                if (a + 1 >= argc)
                    return bad_usage("--printer needs a printer code");
                value = argv[++a];
            } else {
                // Skips the 10 characters of "--printer=": "--printer=4" leaves "4", and a bare
                // "--printer=" leaves an empty value that the size test refuses.
                value = arg.substr(10);
            }
            if (value.size() != 1 || value[0] < '0' || value[0] > '4')
                return bad_usage("printer code '" + value + "' is not one of 0 to 4");
            printer = value[0] - '0';
            continue;
        }
        // A lone "-" counts as a file name; a name such as -x must be given as ./-x.
        if (arg.size() > 1 && arg[0] == '-')
            return bad_usage("unknown option '" + arg + "'");
        // Keeps nfiles a valid index into files.
        if (nfiles == 2)
            return bad_usage("too many file names");
        files[nfiles++] = arg;
    }
    if (nfiles < 2)
        return bad_usage(nfiles == 0 ? "no input or output file given" : "no output file given");

    std::string job;
    if (Status st = prn2pdf_read(files[0], job); !st) {
        std::fprintf(stderr, "prn2pdf: cannot read %s\n", st.why().c_str());
        return EXIT_IO;
    }
    if (Status st = dotmatrix_write_pdf(job, printer, files[1]); !st) {
        std::fprintf(stderr, "prn2pdf: cannot write %s\n", st.why().c_str());
        return EXIT_IO;
    }
    return 0;
}
