// Playing the puzzle in VIEW PUZZLE: the player marks the listed words on
// the grid, by keys or with the mouse, against the clock.  New code: it
// takes a Puzzle, and keeps nothing of a game.
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "platform/console.h"

// The colours words take in turn, found or shown in the solution.
constexpr int PLAY_COLOURS = 6;
struct PlayColour {
    ConsoleColor fg, bg;
};
PlayColour play_colour(int turn);

// Where a word of the list is written while playing: a tick in the
// colour of its turn and the word dimmed once found (turn 0 and up), two
// blanks and the word in light grey before (-1).
void play_list_mark(int turn);

// For each cell of p (Puzzle::at): the turn of the last word of the list
// that covers it, so that each word shows in its own colour; -1 for the
// filler.
std::vector<int> play_word_turns(const Puzzle &p);

// How a game ended: E or Escape (back to the main menu), S (the
// solution), or every word found and a key pressed (back to the view).
enum class PlayEnd { RETURN, SOLUTION, DONE };
struct PlayResult {
    PlayEnd end = PlayEnd::RETURN;
    std::string summary; // after S: how many were found, in what time
};

// Plays p on the view's screen, the grid shown from row top on; top is
// where the view stands when the game ends.  Mouse reports are on while
// it runs (motion included) and off afterwards.
PlayResult play_puzzle(const Puzzle &p, int &top);
