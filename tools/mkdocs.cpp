// Build-time converter of the help documents: mkdocs DOCUMENT.doc OUTDIR
// makes OUTDIR/DOCUMENT.dat with the program's own converter.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "docview/docview.h"
#include "platform/console.h"
#include "platform/script.h"
#include "state/state.h"

using namespace state;

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdocs DOCUMENT.doc OUTDIR\n");
        return 2;
    }
    std::string source = argv[1];
    std::string name = source.substr(source.rfind('/') + 1);
    if (name.size() <= 4 || name.substr(name.size() - 4) != ".doc") {
        std::fprintf(stderr, "mkdocs: %s: the document's name must end in .doc\n", argv[1]);
        return 2;
    }
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::perror(argv[1]);
        return 1;
    }
    // The converter names the record file after the document, beside it:
    // work on a copy in the output directory.
    if (::chdir(argv[2]) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    {
        std::ofstream copy(name, std::ios::binary);
        copy << in.rdbuf();
        if (!copy) {
            std::fprintf(stderr, "mkdocs: cannot write %s/%s\n", argv[2], name.c_str());
            return 1;
        }
    }
    state_reset();
    console_reset();
    int status = 0;
    try {
        show_file(name.c_str());
    } catch (const std::exception &) {
        // The converter stopped at a message: pass it on.
        std::fprintf(stderr, "mkdocs: %s\n", screen_dump().c_str());
        status = 1;
    }
    std::remove(name.c_str());
    return status;
}
