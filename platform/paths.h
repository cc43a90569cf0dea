// Where read-only data is found: the current directory first, then the
// installed data directory (<directory of the executable>/../share/gridgen).
#pragma once

#include <string>

// The path to open for a data file or directory name such as "tips.dat",
// "bgi" or "zbdic.fd/".  When neither place has it, the name itself, so
// that an error names what was asked for.
std::string data_path(const std::string &name);
// The installed data directory, ending in '/'.
std::string data_dir();
