// The puzzle in memory as a plain text file: the puzzle page and the word
// list of the printout, then a solution page of its own, in UTF-8 with LF
// line ends, as every editor of today reads it.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/print.h"
#include "platform/cp437.h"
#include "state/state.h"
#include "storage/storage.h"
#include "str_funs/str_funs.h"

using namespace state;

namespace
{

// The text being written by export_text, for its writer.
const std::string *export_pending = nullptr;

// The solution as a text editor shows it: the words' letters in place and
// "+" in every other cell, with the rows spaced as on the puzzle page.
void export_solution()
{
    int len = static_cast<int>(std::strlen(nam));
    std::fprintf(fp, "\r\n\r\n");
    tab(39 - (len + 10) / 2);
    std::fprintf(fp, "SOLUTION: %s\r\n\r\n\r\n", nam);
    for (int y = 1; y <= vt; ++y) {
        tab(tbpuz);
        std::fprintf(fp, "  ");
        for (int x = 1; x <= hr; ++x)
            std::fprintf(fp, "%c  ", plot[x][y] ? plot[x][y] : '+');
        std::fprintf(fp, "\r\n\r\n");
    }
}

// The pages as the page writers give them: code page 437, CR LF.
Status export_pages(std::string &out)
{
    char *buf = nullptr;
    std::size_t size = 0;
    std::FILE *mem = open_memstream(&buf, &size);
    if (!mem)
        return Status::fail(std::strerror(errno));
    std::FILE *saved_fp = fp;
    fp = mem;
    tbpuz = static_cast<i16>((76 - 3 * hr) / 2);
    print_puzzle();
    print_word_list();
    export_solution();
    fp = saved_fp;
    bool ok = std::fclose(mem) == 0;
    if (ok)
        out.assign(buf, size);
    std::free(buf);
    return ok ? Status() : Status::fail("out of memory");
}

// The writer handed to the safe save: the pending text to fp.
bool export_write_pending()
{
    return std::fwrite(export_pending->data(), 1, export_pending->size(), fp) ==
               export_pending->size() &&
           std::fflush(fp) == 0 && !std::ferror(fp);
}

} // namespace

std::string export_text_utf8(const std::string &pages)
{
    std::string out;
    for (unsigned char c : pages) {
        if (c == '\n' || c == '\t')
            out += static_cast<char>(c);
        else if (c >= 0x20 && c != 0x7F)
            out += cp437_to_utf8(c); // ASCII stays, the foreign letters become UTF-8
        // CR, and any other control byte, has no place in a text file.
    }
    return out;
}

Status export_text_render(std::string &text)
{
    std::string pages;
    Status made = export_pages(pages);
    if (made.ok())
        text = export_text_utf8(pages);
    return made;
}

Status export_text(const char *name)
{
    std::string text;
    Status made = export_text_render(text);
    if (!made.ok())
        return made;
    export_pending = &text;
    Status written = puzfile_save_as(name, export_write_pending);
    export_pending = nullptr;
    return written;
}
