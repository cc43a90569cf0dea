// A puzzle as a plain text file: the puzzle page and the word list of the
// printout, then a solution page of its own, in UTF-8 with LF line ends,
// as every editor of today reads it.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/print.h"
#include "engine/puzzle.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "storage/storage.h"
#include "str_funs/str_funs.h"

namespace
{

// The line under the word list of a puzzle with a hidden message.
void export_message_line(std::FILE *out, const Puzzle &p)
{
    if (!p.message.empty())
        std::fprintf(out, "\r\n     The leftover letters spell a secret message.\r\n");
}

// The solution as a text editor shows it: the words' letters in place and
// "+" in every other cell of the puzzle (blank outside its shape), with the
// rows spaced as on the puzzle page, and the hidden message under it.
void export_solution(std::FILE *out, const Puzzle &p)
{
    const int len = static_cast<int>(std::strlen(p.title.c_str()));
    std::fprintf(out, "\r\n\r\n");
    tab(out, 39 - (len + 10) / 2);
    std::fprintf(out, "SOLUTION: %s\r\n\r\n\r\n", p.title.c_str());
    for (int y = 1; y <= p.rows; ++y) {
        tab(out, print_margin(p.cols));
        std::fprintf(out, "  ");
        for (int x = 1; x <= p.cols; ++x)
            std::fprintf(out, "%c  ",
                         !p.in_mask(x, y)    ? ' '
                         : p.is_filler(x, y) ? '+'
                                             : p.letter(x, y));
        std::fprintf(out, "\r\n\r\n");
    }
    if (!p.message.empty())
        std::fprintf(out, "     SECRET MESSAGE: %s\r\n", p.message.c_str());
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

Status export_text_render(const Puzzle &p, std::string &text)
{
    std::string pages;
    Status made = files_render(
        [&p](std::FILE *out) {
            print_puzzle(out, p);
            print_word_list(out, p);
            export_message_line(out, p);
            export_solution(out, p);
            return true;
        },
        pages);
    if (made.ok())
        text = export_text_utf8(pages);
    return made;
}

Status export_text(const char *name, const Puzzle &p)
{
    std::string text;
    if (Status made = export_text_render(p, text); !made)
        return made;
    return puzfile_save_bytes(name, text);
}
