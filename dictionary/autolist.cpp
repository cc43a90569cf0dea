// The automatic word list: how many words, then a random draw of
// different words from the coded dictionary, each letter drawn as often as
// the dictionary has words of it.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "dictionary/dictionary.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "state/state.h"
#include "str_funs/str_funs.h"
#include "toolkit/dialog.h"

using namespace state;

namespace
{

// Words find_words stored in slots 1.. of the last run; fewer than asked
// when a file could not be opened or the dictionary ran out of words.
int autolist_drawn = 0;

// Misses a letter may have in a row before the draw gives up on it: enough
// that a last word of the size class left in a file is all but sure to be
// found, few enough that a file with none costs only a moment.
long autolist_miss_limit(long records) { return 8 * records + 64; }

// True when word is made of A-Z only and fits the size class of
// auto_list_flag: 1 small words, 2 big words, anything else every word.
// An empty record is no word; a damaged one (control bytes, small letters,
// digits) is none either: it could not be printed or loaded back.
bool autolist_in_class(const char *word)
{
    std::size_t n = std::strlen(word);
    if (n == 0)
        return false;
    for (std::size_t k = 0; k < n; ++k)
        if (word[k] < 'A' || word[k] > 'Z')
            return false;
    if (auto_list_flag == 1)
        return n >= 3 && n <= 5;
    if (auto_list_flag == 2)
        return n >= 6 && n <= 7;
    return true;
}

// Waits for a key after a message.
// After a message on the counter row: wipe it and write the counter again.
void autolist_restore_counter(int n)
{
    console_gotoxy(38, 14);
    console_clreol();
    console_gotoxy(1, 15);
    console_clreol();
    console_gotoxy(40, 14);
    console_cprintf("%d ", n);
}

// A dictionary file cannot be opened: the message, a key, and no puzzle.
void autolist_cannot_open(const char *file)
{
    console_clrscr();
    console_gotoxy(12, 1);
    console_textcolor(WHITE);
    console_cputs("CANNOT OPEN ");
    console_perror(file);
    console_textcolor(LIGHTGRAY);
    dialog_wait_key(30, 24, "*** Press any key ***");
    prev = 0;
}

} // namespace

// Asks how many words the list shall have and which (any words, or a
// theme), and draws them; leaves i one past the last word drawn, so 1 when
// none could be drawn.
void make_list()
{
    int n;
    for (;;) {
        console_clrscr();
        console_gotoxy(25, 5);
        console_textcolor(WHITE);
        console_cputs("AUTOMATIC WORD LIST GENERATOR");
        console_gotoxy(20, 12);
        console_textcolor(LIGHTGRAY);
        console_cputs("HOW MANY WORDS TO PUT IN WORD LIST?");
        n = type_num(65, 12);
        if (n <= MAX_AUTO_WORDS)
            break;
        console_gotoxy(20, 18);
        console_textcolor(YELLOW);
        console_cprintf("YOU MAY NOT HAVE MORE THAN %d WORDS!", MAX_AUTO_WORDS);
        console_textcolor(LIGHTGRAY);
        dialog_wait_key(30, 24, "*** PRESS ANY KEY ***");
    }
    autolist_drawn = 0;
    if (n != 0) {
        int drawn = theme_menu(n);
        if (drawn == THEME_ANY_WORDS)
            find_words(n);
        else
            autolist_drawn = drawn;
    }
    i = static_cast<i16>(autolist_drawn + 1);
}

int autolist_draw_letter(const long (&records)[26])
{
    long total = 0;
    for (long n : records)
        total += std::max(0L, n);
    if (total <= 0)
        return -1;
    // One draw of the one generator over all the words, so that a letter
    // comes up as often as the dictionary has words of it.
    long r = rnd_range(static_cast<int>(std::min<long>(total, INT_MAX)));
    for (int k = 0; k < 26; ++k) {
        r -= std::max(0L, records[k]);
        if (r <= 0)
            return k;
    }
    return 25;
}

// Draws num_words different words of the size class into wd and w, one
// file opened, read and closed per attempt.
void find_words(int num_words)
{
    char recwdscr[15] = "";
    char recwd[15];
    char file[PATH_MAX];
    int letter;
    long records, rec;
    int fd;
    ssize_t rd;
    int length;
    int duplicate;
    long misses[26] = {};
    int spent_letters = 0;

    autolist_drawn = 0;
    if (num_words > MAX_AUTO_WORDS)
        num_words = MAX_AUTO_WORDS;
    const std::string dic_dir = data_path(dicdir);

    console_clrscr();
    console_gotoxy(27, 12);
    console_textcolor(WHITE);
    console_cputs("*** CHOOSING PUZZLE WORDS ***");
    console_textcolor(LIGHTGRAY);

    // The words each letter's file holds, for the draw of the letter; 0
    // once a letter is spent (its file unreadable, or no word of it left).
    long weight[26];
    for (int c = 0; c < 26; ++c) {
        std::snprintf(file, sizeof file, "%s%c.dic", dic_dir.c_str(), 'A' + c);
        fd = ::open(file, O_RDONLY);
        if (fd < 0) {
            autolist_cannot_open(file);
            return;
        }
        struct stat sb;
        weight[c] = ::fstat(fd, &sb) == 0 ? static_cast<long>(sb.st_size) / maxletters : 0;
        ::close(fd);
        // A file without a whole record holds no word: it is never drawn.
        if (weight[c] <= 0)
            ++spent_letters;
    }

    for (int k = 1; k <= num_words; ++k) {
        console_gotoxy(40, 14);
        console_cprintf("%d ", k);
        console_tick();
        do {
            duplicate = 0;
            console_gotoxy(38, 14);

            if (spent_letters == 26) {
                console_clrscr();
                console_gotoxy(10, 12);
                console_textcolor(YELLOW);
                console_cprintf("THE DICTIONARY HOLDS NO MORE DIFFERENT WORDS OF THIS SIZE.");
                console_gotoxy(10, 14);
                console_textcolor(LIGHTGRAY);
                console_cprintf("ONLY %d OF THE %d WORDS ASKED FOR COULD BE CHOSEN.", k - 1,
                                num_words);
                dialog_wait_key(30, 24, "*** PRESS ANY KEY ***");
                return;
            }
            letter = 'A' + autolist_draw_letter(weight);

            std::snprintf(file, sizeof file, "%s%c.dic", dic_dir.c_str(), letter);
            fd = ::open(file, O_RDONLY);
            if (fd < 0) {
                autolist_cannot_open(file);
                return;
            }
            struct stat sb;
            records = ::fstat(fd, &sb) == 0 ? static_cast<long>(sb.st_size) / maxletters : 0;
            rec = rnd_range(static_cast<int>(records < INT_MAX ? records : INT_MAX)) - 1;

            // Nothing valid was read: the message, a key, and a new draw; a
            // file that cannot be read is not tried again in this run.
            bool read_ok = false;
            if (::lseek(fd, static_cast<off_t>(rec) * maxletters, SEEK_SET) < 0) {
                console_perror("DURING SEEK ");
            } else {
                rd = ::read(fd, recwdscr, static_cast<std::size_t>(maxletters));
                if (rd < 0)
                    console_perror("DURING READ ");
                else if (rd < maxletters)
                    console_cputs("END OF FILE DURING READ.");
                else
                    read_ok = true;
            }
            recwdscr[maxletters] = '\0';
            ::close(fd);
            if (!read_ok) {
                dialog_wait_key();
                autolist_restore_counter(k);
                weight[letter - 'A'] = 0;
                ++spent_letters;
                duplicate = 1;
                continue;
            }

            decode(recwdscr, code, recwd);
            length = instr(1, recwd, " ");
            if (length == 0)
                std::strcpy(wd[k], recwd);
            else
                left(recwd, length - 1, wd[k]);
            std::strcpy(w[k], wd[k]);
            strip_spaces(w[k]);

            if (!autolist_in_class(wd[k]))
                duplicate = 1;
            for (j = 1; j < k && !duplicate; ++j)
                if (std::strcmp(wd[k], wd[j]) == 0)
                    duplicate = 1;
            if (duplicate) {
                if (++misses[letter - 'A'] >= autolist_miss_limit(records)) {
                    weight[letter - 'A'] = 0;
                    ++spent_letters;
                }
            } else {
                misses[letter - 'A'] = 0;
            }
        } while (duplicate);
        autolist_drawn = k;
    }
}

std::vector<std::string> auto_words(int num_words)
{
    find_words(num_words);
    std::vector<std::string> drawn;
    for (int k = 1; k <= autolist_drawn; ++k)
        drawn.emplace_back(wd[k]);
    return drawn;
}
