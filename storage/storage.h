// Puzzle files and the disk storage menu.
#pragma once

// ---------------------------------------------------------------- puzfile.cpp

void save_puzzle();
void load_puzzle();

// ---------------------------------------------------------------- diskmenu.cpp

void disk_storage();
// Reads a file name of up to 8 letters into flname; returns the key that
// ended the entry: Enter, '/' (cancelled, flname as before) or the 8th letter.
int enter_filename(const char *x);
