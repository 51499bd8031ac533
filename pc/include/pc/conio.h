// Console and keyboard services of the emulated PC: the 80 x 25 text page
// and the BIOS keyboard buffer.
#pragma once

namespace korvane {

// Writes to the text page ("\n" starts a new line, the page scrolls when
// full) and to standard output. Unbuffered: visible at once.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void clrscr();
void gotoxy(int x, int y);  // column and row, from 1

// Non-zero when a key is waiting; never blocks.
int kbhit();
// The next key, without echo; blocks until there is one. A key without a
// character code arrives as two reads: 0, then its scan code.
int getch();

}  // namespace korvane
