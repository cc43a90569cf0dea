// Stand-ins for the worksheet until its renderer is in the tree: every PDF
// output fails with a clear reason.  Removed when the worksheet lands.
#include "worksheet/worksheet.h"

WorksheetPaper worksheet_default_paper() { return WorksheetPaper::A4; }
WorksheetPuzzle worksheet_capture() { return {}; }
Status worksheet_write_pdf(const WorksheetPuzzle &, const WorksheetOptions &, int)
{
    return Status::fail("the worksheet renderer is not built yet");
}
Status worksheet_write_book(const std::vector<WorksheetBookEntry> &, const WorksheetOptions &, int)
{
    return Status::fail("the worksheet renderer is not built yet");
}
