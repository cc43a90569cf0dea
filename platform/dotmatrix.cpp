// Placeholder until the renderer is built.
#include "platform/dotmatrix.h"

bool dotmatrix_render_pdf(const std::string &, int, const std::string &, std::string &error)
{
    error = "the PDF renderer is not built yet";
    return false;
}
