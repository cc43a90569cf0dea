// String helpers.
#include "str_funs/str_funs.h"

#include <cstdio>
#include <cstring>

void left(const char *source_str, int position, char *sub_str)
{
    // The result is built in this buffer first, which is what lets sub_str be source_str. It holds
    // 84 characters and the NUL, so a position of 85 or more gives an empty string too.
    char middle[85];
    int len = static_cast<int>(std::strlen(source_str));
    if (position > 0 && position < len && position < static_cast<int>(sizeof middle)) {
        std::memcpy(middle, source_str, static_cast<std::size_t>(position));
        middle[position] = '\0';
    } else {
        middle[0] = '\0';
    }
    std::strcpy(sub_str, middle);
}

void right(const char *source_str, int position, char *sub_str)
{
    char middle[81];
    int len = static_cast<int>(std::strlen(source_str));
    if (position > 0 && position < len && position < static_cast<int>(sizeof middle)) {
        std::memcpy(middle, source_str + len - position, static_cast<std::size_t>(position));
        middle[position] = '\0';
    } else {
        middle[0] = '\0';
    }
    std::strcpy(sub_str, middle);
}

void mid(const char *str, int position, int chars, char *substr)
{
    // position must be at least 1 and chars not negative, with that many bytes to read; a NUL in
    // the range is copied like any other byte.
    std::memcpy(substr, str + position - 1, static_cast<std::size_t>(chars));
    substr[chars] = '\0';
}

int instr(int start, const char *dest, const char *target)
{
    if (start <= 0 || target[0] == '\0')
        return 0;
    int len = static_cast<int>(std::strlen(dest));
    for (int k = start - 1; k < len; ++k) {
        if (dest[k] != target[0])
            continue;
        int t = 1;
        while (target[t] && dest[k + t] && dest[k + t] == target[t])
            ++t;
        if (target[t] == '\0')
            return k + 1;
    }
    return 0;
}

void tab(std::FILE *out, int spaces)
{
    for (int k = 0; k < spaces; ++k)
        std::fputc(' ', out);
}

void strip_spaces(char *word)
{
    for (;;) {
        char *cut = std::strchr(word, ' ');
        if (!cut)
            cut = std::strchr(word, '-');
        if (!cut)
            return;
        // The + 1 takes the NUL along, and memmove is needed because the ranges overlap. Blanks go
        // first, then hyphens: "A-B C" becomes "A-BC", then "ABC".
        std::memmove(cut, cut + 1, std::strlen(cut + 1) + 1);
    }
}
