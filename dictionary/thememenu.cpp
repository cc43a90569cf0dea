// The theme of the automatic word list: any words of the dictionary, a
// curated theme chosen from a menu of pages, or a topic typed and looked up.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "state/state.h"
#include "str_funs/str_funs.h"
#include "themes/themes.h"
#include "toolkit/dialog.h"

namespace
{

constexpr int THEME_PER_PAGE = 9; // themes keyed 1 to 9
constexpr int THEME_MENU_X = 25, THEME_MENU_Y = 3;
constexpr int THEME_TOPIC_LEN = 40; // characters of a typed topic
constexpr int THEME_TITLE_LEN = 60; // characters of the puzzle name

// What the menu's user chose.
enum class ThemePick { any, curated, topic, next, previous };

// Text in capitals for the screen, cut to most characters.
std::string theme_menu_caps(const std::string &text, std::size_t most = 70)
{
    std::string out = text.substr(0, most);
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A message in yellow on row 12 and a second line in light grey on row 14,
// then a key.
void theme_menu_message(const std::string &first, const std::string &second)
{
    console_clrscr();
    console_gotoxy(1, 12);
    console_textcolor(YELLOW);
    console_cprintf("%.79s", first.c_str());
    console_gotoxy(1, 14);
    console_textcolor(LIGHTGRAY);
    console_cprintf("%.79s", second.c_str());
    dialog_wait_key(30, 24, "*** PRESS ANY KEY ***");
}

// The menu of one page; the curated theme chosen goes to picked.
ThemePick theme_menu_page(const std::vector<Theme> &themes, const std::string &unread, int page,
                          int pages, bool adult, std::size_t &picked)
{
    console_clrscr();
    char title[MENU_WIDTH];
    std::snprintf(title, sizeof title, "CHOOSE THE WORDS (PAGE %d OF %d):", page + 1, pages);
    int items = menu_fill(title, {"0 ANY WORDS"});
    std::size_t first = static_cast<std::size_t>(page) * THEME_PER_PAGE;
    for (std::size_t k = first; k < themes.size() && k < first + THEME_PER_PAGE; ++k) {
        std::size_t words = theme_pool(themes[k], adult, state::auto_list_flag, 0).size();
        std::snprintf(state::menu[++items], MENU_WIDTH, "%d %s (%zu WORDS)",
                      static_cast<int>(k - first + 1), theme_menu_caps(themes[k].name).c_str(),
                      words);
    }
    std::snprintf(state::menu[++items], MENU_WIDTH, "T TYPE A TOPIC");
    if (pages > 1) {
        std::snprintf(state::menu[++items], MENU_WIDTH, "N NEXT PAGE");
        std::snprintf(state::menu[++items], MENU_WIDTH, "P PREVIOUS PAGE");
    }
    console_gotoxy(1, 22);
    console_textcolor(LIGHTGRAY);
    if (!unread.empty())
        console_cprintf("%.79s", theme_menu_caps(unread, 79).c_str());
    else if (pages > 1)
        console_cputs("<PGUP> AND <PGDN> TURN THE PAGES.");
    console_gotoxy(1, 23);
    console_cprintf("THE WORDS ARE FOR %s PUZZLE.", adult ? "AN ADULT'S" : "A CHILD'S");

    char strobe[3];
    vertmenu(strobe, items, THEME_MENU_X, THEME_MENU_Y, true);
    if (strobe[0] == 0)
        return strobe[1] == SCAN_PGUP ? ThemePick::previous : ThemePick::next;
    switch (strobe[0]) {
    case '0':
        return ThemePick::any;
    case 'T':
        return ThemePick::topic;
    case 'N':
        return ThemePick::next;
    case 'P':
        return ThemePick::previous;
    default:
        picked = first + static_cast<std::size_t>(strobe[0] - '1');
        return ThemePick::curated;
    }
}

// Asks for a topic and looks it up; false when the user cancelled or it
// found nothing (the user has been told).
bool theme_menu_topic(Theme &out)
{
    console_clrscr();
    console_gotoxy(1, 10);
    console_textcolor(LIGHTGRAY);
    console_cputs("TYPE A TOPIC (A WORD SUCH AS DINOSAUR OR RIVER) OR </> TO CANCEL:");
    char topic[TEXT_LEN] = "";
    if (enter_alphanum2(topic, THEME_TOPIC_LEN, 1, 12) == '/' || topic[0] == '\0')
        return false;
    console_gotoxy(27, 16);
    console_textcolor(WHITE);
    console_cputs("*** LOOKING UP THE TOPIC ***");
    console_textcolor(LIGHTGRAY);
    console_tick();
    Status found = theme_find(topic, out);
    if (found.ok())
        return true;
    std::string nearest;
    for (const std::string &name : theme_suggestions(topic))
        nearest += (nearest.empty() ? "" : ", ") + theme_menu_caps(name);
    theme_menu_message(theme_menu_caps(found.why(), 79),
                       nearest.empty() ? "" : "THE NEAREST THEMES: " + nearest + ".");
    return false;
}

// Draws up to num_words words of theme into wd and w; the number drawn,
// 0 when it has none of this size (the user has been told).
int theme_menu_draw(const Theme &theme, int num_words)
{
    bool adult = state::difficulty != 0;
    std::vector<std::string> words;
    int available = 0;
    Status drawn = theme_draw(theme, num_words, adult, state::auto_list_flag, words, available);
    if (!drawn.ok()) {
        std::string name = theme_menu_caps(theme.name, 40);
        if (available == 0) {
            theme_menu_message("THE THEME " + name + " HOLDS NO WORDS OF THIS SIZE.",
                               "CHOOSE ANOTHER THEME OR ANY WORDS.");
            return 0;
        }
        char counts[MENU_WIDTH];
        std::snprintf(counts, sizeof counts, "ONLY %d OF THE %d WORDS ASKED FOR COULD BE CHOSEN.",
                      available, num_words);
        theme_menu_message("THE THEME " + name + " HOLDS NO MORE WORDS OF THIS SIZE.", counts);
        if (!theme_draw(theme, available, adult, state::auto_list_flag, words, available).ok())
            return 0;
    }
    int k = 0;
    for (const std::string &word : words) {
        ++k;
        std::snprintf(state::wd[k], TEXT_LEN, "%s", word.c_str());
        std::snprintf(state::w[k], TEXT_LEN, "%s", word.c_str());
        strip_spaces(state::w[k]);
    }
    // A puzzle without a name takes the theme's.
    if (state::nam[0] == '\0')
        std::snprintf(state::nam, THEME_TITLE_LEN + 1, "%s", theme.title.c_str());
    return k;
}

} // namespace

int theme_menu(int num_words)
{
    const std::vector<Theme> *curated = nullptr;
    Status loaded = themes_curated(curated);
    static const std::vector<Theme> none;
    const std::vector<Theme> &themes = loaded.ok() ? *curated : none;
    std::string unread = loaded.ok() ? std::string() : loaded.why();
    int pages = static_cast<int>((themes.size() + THEME_PER_PAGE - 1) / THEME_PER_PAGE);
    if (pages == 0)
        pages = 1;
    int page = 0;
    for (;;) {
        std::size_t picked = 0;
        Theme looked_up;
        const Theme *theme = nullptr;
        switch (theme_menu_page(themes, unread, page, pages, state::difficulty != 0, picked)) {
        case ThemePick::any:
            return THEME_ANY_WORDS;
        case ThemePick::next:
            page = (page + 1) % pages;
            continue;
        case ThemePick::previous:
            page = (page + pages - 1) % pages;
            continue;
        case ThemePick::curated:
            theme = &themes[picked];
            break;
        case ThemePick::topic:
            if (!theme_menu_topic(looked_up))
                continue;
            theme = &looked_up;
            break;
        }
        int drawn = theme_menu_draw(*theme, num_words);
        if (drawn > 0)
            return drawn;
    }
}
