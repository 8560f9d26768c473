// The .xlsx reader: not written yet.
#include "platform/sheet_cells.h"

namespace kalvora::sheet {

bool ReadXlsxSheet(const std::string&, CellSink&, std::string* why) {
    if (why) *why = "it is an .xlsx workbook, which this version does not read yet";
    return false;
}

}  // namespace kalvora::sheet
