#pragma once
// The .xls reader: the active sheet of a BIFF5 or BIFF8 workbook, read from
// its own records, without Qt (it runs in the workbook reader's process).
//
// The sheet read is the one that was active when the workbook was saved
// (WINDOW1's itabCur among the BOUNDSHEET records).  Number cells (NUMBER,
// RK, MULRK, a formula's cached number) come with the number format code of
// their XF record (FORMAT records, else the built-in codes); a number whose
// format shows a date or time comes as its ISO text.  Texts (the shared
// strings, LABEL, RSTRING, a formula's cached string) come as UTF-8, the
// byte strings of a BIFF5 workbook in its code page.  BOOLERR gives a
// boolean as 1 or 0, or an error cell; a formula's cached error an error
// cell.  The extent given to the sink is the one the sheet's DIMENSIONS
// record claims (0 by 0 without one).

#include "platform/sheet_cells.h"

#include <cstddef>
#include <string>

namespace kalvora::sheet {

// Reads the workbook at path (an OLE2 container holding a "Workbook" or
// "Book" stream).  false, with *why, when it cannot be read.
[[nodiscard]] bool ReadXlsSheet(const std::string& path, CellSink& sink, std::string* why);

// The same for a workbook stream already in memory.
[[nodiscard]] bool ReadBiffStream(const unsigned char* data, std::size_t size, CellSink& sink, std::string* why);

}  // namespace kalvora::sheet
