// Renders the bytes of one print job as the chosen dot-matrix (or plain
// ASCII) printer family would have printed them, into a PDF.
#pragma once

#include <string>

// printer is the printer code of the job (0..4).  Returns false with a
// reason in error when the PDF cannot be written.
bool dotmatrix_render_pdf(const std::string &job, int printer, const std::string &pdf_path,
                          std::string &error);
