// The printer stream: the one stream a print job is written to, and the
// destination its bytes go to at the end of the job.
//
// GRIDGEN_PRINTER chooses the destination:
//   raw:PATH   the exact bytes, to a file or a device node;
//   pdf:PATH   the job drawn as the chosen printer would print it, as a PDF;
//   lp         drawn to a temporary PDF and handed to CUPS lp;
//   lp:QUEUE   the same, to the named queue;
//   (unset)    a PDF in the current directory, gridgen-YYYYMMDD-HHMMSS.pdf
//              (a -2, -3, ... suffix keeps earlier printouts).
#pragma once

#include <cstdio>
#include <string>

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

// Fails when GRIDGEN_PRINTER names no destination, saying so.
Status printer_check();
// Sends the job, made for printer code code (0..4), to the destination.
// pages tells whether the job holds a printed copy: a PDF of a job without
// one would be an empty printout and is not made; raw bytes are sent
// whenever there are any.  On failure, out.where still names the
// destination.
Status printer_send(bool pages, int code, PrinterSent &out);

// ---------------------------------------------------------------- testing

// Called with the name of the default printout once it is claimed, before
// the PDF is drawn into it.  Unset in the program.
extern void (*printer_claimed_hook)(const std::string &name);
