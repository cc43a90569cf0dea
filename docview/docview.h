// The program information menu and the paged viewer of record files.
#pragma once

void docs();
void zbfeatures();
void tips();
void updates();
void show_file(const char *filename);
void backtrack(int fd, long *rec, char *rep);
void mkrandfile(const char *filename);
