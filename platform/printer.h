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

enum PrinterOutcome {
    PRINTER_SENT,    // the job reached its destination
    PRINTER_NOTHING, // there was nothing worth sending
    PRINTER_FAILED   // the job did not reach its destination
};

struct PrinterReport {
    PrinterOutcome outcome = PRINTER_NOTHING;
    std::string where;  // the destination, as the user knows it
    std::string detail; // the reason of a failure, or a note on success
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

// True when GRIDGEN_PRINTER names a destination; otherwise the reason.
bool printer_check(std::string &error);
// Sends the job, made for printer code code (0..4), to the destination.
// pages tells whether the job holds a printed copy: a PDF of a job without
// one would be an empty printout and is not made; raw bytes are sent
// whenever there are any.
PrinterReport printer_send(bool pages, int code);
