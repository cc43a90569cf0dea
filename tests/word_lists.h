// Word lists that more than one test places.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string> FARM = {"COW",  "HORSE", "SHEEP", "GOAT",  "PIG",
                                              "DUCK", "HEN",   "LLAMA", "DONKEY"};

// The first twenty words of bench/words: their dense placements often cross
// to spell a rude word on word cells alone (the -ING words give NIG and GIN
// the other way round).
inline const std::vector<std::string> TWENTY = {
    "GAMEST",   "ANNEALS",  "RAVEN",  "DAMAGE",   "IDYLS",    "DISCS",  "SPOTS",
    "BELIED",   "WRONGING", "TIGERS", "REBUKING", "FORTS",    "BRACED", "REVERSED",
    "INVERSES", "WOBBLING", "PRIG",   "MANNISH",  "EXPLORES", "JUNIORS"};
