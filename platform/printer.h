// The printer stream: the one stream a print job is written to, and the
// destination its bytes go to at the end of the job.
//
// GRIDGEN_PRINTER chooses the destination:
//   pdf:PATH        the worksheet, a PDF drawn from the puzzle for today's
//                   printers;
//   lp, lp:QUEUE    the worksheet handed to CUPS lp (to the named queue);
//   (unset)         the worksheet in the current directory, named after the
//                   puzzle's title (a -2, -3, ... suffix keeps earlier ones);
//   dotmatrix:PATH  the job's bytes drawn as the chosen printer would print
//                   them, as a PDF;
//   raw:PATH        the exact bytes, to a file or a device node.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/status.h"

// Where a job went, and what went there.
struct PrinterSent {
    bool sent = false; // false: there was nothing worth sending, or it failed
    std::string where; // the destination as the user knows it, on failure too
    std::string what;  // on success, what went there (a note for the screen)
};

// ---------------------------------------------------------------- stream

// The printer stream, open for the whole run (nullptr only when it cannot
// be made).  Its bytes collect in memory until printer_send.
FILE *printer_stream();
// Starts a job: forgets the bytes of the last one.
void printer_start();
// The bytes of the job so far.
std::string printer_job();

// ---------------------------------------------------------------- destination

// The destination chosen in the menus ("" a PDF here, else as
// GRIDGEN_PRINTER is written), used while GRIDGEN_PRINTER is unset or empty.
void printer_set_destination(const std::string &dest);
// Fails when dest names no destination, saying so.
Status printer_check_destination(const std::string &dest);
// The destination in use, short, for the settings banner: "A PDF HERE",
// "QUEUE office (lp)", "raw:/dev/usb/lp0", ...
std::string printer_destination_text();
// The printer queues CUPS knows (lpstat -e), and the default one ("" when
// there is none).  Fails when lpstat cannot be run or fails.
Status printer_queues(std::vector<std::string> &queues, std::string &default_queue);

// Fails when GRIDGEN_PRINTER (or the destination chosen) names no
// destination, saying so.
Status printer_check();
// Whether GRIDGEN_PRINTER's destination prints the worksheet (pdf:, lp and
// the default) rather than the printer bytes; false when it names none.
bool printer_prints_worksheet();
// The worksheet of a job, drawn by the layer that knows the puzzle: write
// puts the whole PDF into the open descriptor it is given (and leaves it
// open); stem is the default printout's name without ".pdf".
struct PrinterSheet {
    std::string stem;
    std::function<Status(int fd)> write;
    // The answer key, when it goes in a file (or a job) of its own: next
    // to the sheet's PDF with "-key" added to its name.
    std::function<Status(int fd)> key_write;
};

// Sends the job, made for printer code code (0..4), to the destination:
// the worksheet of sheet to pdf:, lp and the default, the job's bytes to
// dotmatrix: and raw:.  Without sheet.write the worksheet destinations draw
// the bytes too, into a default name of the date and time.  pages tells
// whether the job holds a printed copy: a PDF of a job without one would be
// an empty printout and is not made; raw bytes are sent whenever there are
// any.  On failure, out.where still names the destination.
Status printer_send(bool pages, int code, PrinterSent &out, const PrinterSheet &sheet = {});

// ---------------------------------------------------------------- testing

// Called with the name of the default printout once it is claimed, before
// the PDF is drawn into it.  Unset in the program.
extern void (*printer_claimed_hook)(const std::string &name);
