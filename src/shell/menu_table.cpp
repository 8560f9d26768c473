/*
 * Holds the main window's menus and toolbar as constant rows and hands them out as spans. A menu
 * is a tree flattened into reading order: a row's parent is the nearest row above it that is one
 * level shallower, so the position of a row matters as much as its level. Toolbar rows carry no
 * command of their own; each points by name at a row of the menu bar table. Those strings are the
 * only link between the tables, and the compiler does not check them.
 */
#include "shell/menu_table.h"

namespace kalvora {

namespace {

// The level rises by one only right after a Sub row, but may fall by several at once. For example,
// opzAFM1968 at level 5 sits under opzAFM (4), opzClassTriang (3), opzGenClass (2), mnuDiagram (1)
// and mnu_plot (0); opzBasalts, two rows on at level 2, goes back under mnuDiagram. Moving a Sub
// row without the deeper rows below it would hand those to another menu. Captions repeat (Binary
// occurs three times), so only the name identifies an entry. An ampersand is written once here,
// because the main window escapes it.
const MenuRow kMenuBar[] = {
    {0, MenuRow::Sub, "mnuFile", "File"},
    {1, MenuRow::Sub, "opz1ope", "Open"},
    {2, MenuRow::Hidden, "opzProject", "Project (.PRJ)"},
    {2, MenuRow::Item, "opzFileKalvora", "file data file (.KVD)"},
    {1, MenuRow::Sub, "opzImport", "Import"},
    {2, MenuRow::Hidden, "opzopenxls", "file ANALYSIS (.XLS)"},
    {2, MenuRow::Item, "opzImportWSymbol", "file Excel (.XLS)"},
    {2, MenuRow::Item, "opzRoc", "file IgpetWin (.ROC)"},
    {1, MenuRow::Separator, "", ""},
    {1, MenuRow::Sub, "opz1Sav", "Save"},
    {2, MenuRow::Hidden, "opzSaveproj", "Project (.PRJ)"},
    {2, MenuRow::Item, "opzSaveKalvora", "data file  (.KVD)"},
    {1, MenuRow::Separator, "", ""},
    {1, MenuRow::Item, "opzExit", "Exit"},
    {0, MenuRow::Sub, "mnu_plot", "Plot"},
    {1, MenuRow::Item, "opz_binaryPlot", "Binary Plot"},
    {1, MenuRow::Item, "opzTriangularPlot", "Triangular Plot"},
    {1, MenuRow::Sub, "opzpider", "Spider"},
    {2, MenuRow::Item, "opzREE", "REE"},
    {2, MenuRow::Item, "opzOtherSpi", "Other Spider"},
    {1, MenuRow::Sub, "mnuDiagram", "Diagram"},
    {2, MenuRow::Sub, "opzGenClass", "General Classification"},
    {3, MenuRow::Sub, "opzClassBin", "Binary"},
    {4, MenuRow::Item, "opzQFANOR", "[Q'(F')-ANOR] - volcanic -after Streckeisen & LeMaitre, 1979"},
    {4, MenuRow::Item, "opzPecceTaylor", "[K2O-SiO2] - after Peccerillo and Taylor, 1976"},
    {4, MenuRow::Item, "opzMiddle", "[K2O-SiO2] - after Middlemost, 1975"},
    {4, MenuRow::Item, "opzTASLeBas", "[TAS Alkalies-Silica] - volcanic -after LeBas et al., 1986"},
    {4, MenuRow::Item, "opzAlkaliesSilicaCoxV", "[TAS Alkalies-Silica] - volcanic - after Cox-Bell-Pank, 1979"},
    {4, MenuRow::Item, "opzAlkaliesSilicaCoxP", "[TAS Alkalies-Silica] - plutonic - after Cox-Bell-Pank, 1979"},
    {4, MenuRow::Item, "opzAndesiteTypeaGill", "[SiO2-K2O Andesite Types] - after Gill, 1981"},
    {4, MenuRow::Item, "opzSiO2FM", "[SiO2-F/M] - after Miyashiro, 1974"},
    {3, MenuRow::Sub, "opzClassTriang", "Triangular"},
    {4, MenuRow::Sub, "opzAFM", "AFM"},
    {5, MenuRow::Item, "opzAFM1968", "after Kuno,1968"},
    {5, MenuRow::Item, "opzAFM1971", "after Irvine & Baragar, 1971 "},
    {2, MenuRow::Sub, "opzBasalts", "For Basalts"},
    {3, MenuRow::Sub, "opzBasBin", "Binary"},
    {4, MenuRow::Item, "opzTiZrBin", "[Ti-Zr] - after Pearce & Cann,1973"},
    {4, MenuRow::Item, "opzTaYbThYb", "[Ta/Yb-Th/Yb]- after Pearce, 1982"},
    {4, MenuRow::Item, "opzCrY", "[Cr-Y] - modify from Pearce, 1982"},
    {3, MenuRow::Sub, "opzBasTri", "Triangular"},
    {4, MenuRow::Item, "opzTiZrY", "[Ti-Zr-Y] - after Pearce & Cann, 1973"},
    {4, MenuRow::Item, "opzTiZrSr", "[Ti-Zr-Sr] - afterPearce & Cann, 1973"},
    {4, MenuRow::Item, "opzNbZrY", "[Nb-Zr-Y] - after Meschede, 1986"},
    {4, MenuRow::Item, "opzThHfTa", "[Th-Hf-Ta] - after Wood, 1980"},
    {2, MenuRow::Sub, "opzGranites", "For Granites"},
    {3, MenuRow::Sub, "opzGranBin", "Binary"},
    {4, MenuRow::Item, "opzNbY", "[Nb-Y] - after Pearce et al., 1984"},
    {4, MenuRow::Item, "opzTaYb", "[Ta-Yb] - after Pearce et al., 1984"},
    {4, MenuRow::Item, "opzRbYNb", "[Rb-(Y+Nb)] - after Pearce et al., 1984"},
    {4, MenuRow::Item, "opzRbYbTa", "[Rb-(Yb+Ta)] - after Pearce et al., 1984"},
    {3, MenuRow::Item, "opzGranTri", "Triangular"},  // no sub-items and no action
    {2, MenuRow::Sub, "opzMantle", "Mantle End-Members"},
    {3, MenuRow::Item, "opz87Sr86SrVs143Nd144Nd", "87Sr/86Sr Vs 143Nd/144Nd"},
    {3, MenuRow::Item, "opz206Pb204PbVs143Nd144Nd", "206Pb/204Pb Vs 143Nd/144Nd"},
    {3, MenuRow::Item, "opz206Pb204PbVs87Sr86Sr", "206Pb/204Pb Vs 87Sr/86Sr"},
    {3, MenuRow::Hidden, "opz206Pb204PbVs208Pb204Pb", "206Pb/204Pb Vs 208Pb/204Pb"},
    {3, MenuRow::Hidden, "opz206Pb204PbVs207Pb204Pb", "206Pb/204Pb Vs 207Pb/204Pb"},
    {1, MenuRow::Item, "opzleg", "Legend"},
    {0, MenuRow::Sub, "mnuWindows", "Windows"},
    {1, MenuRow::Item, "opzTable", "DataTable"},
    {1, MenuRow::Item, "opzElabInput", "Operation"},
    {1, MenuRow::Item, "opzCIPWTABLE", "CIPW Table"},
    {1, MenuRow::Item, "opzREETable", "REE Table"},
    {1, MenuRow::Item, "opzPartition", "Partition Coefficent DB"},
    {1, MenuRow::Item, "opzMassBalance", "Mass Balance"},
    {1, MenuRow::Item, "opzArrange", "Arrange Windows"},
    {1, MenuRow::Separator, "", ""},
    {1, MenuRow::Item, "opzAbout", "About..."},
};

// Each level-0 row starts a popup menu of its own, which runs up to the next level-0 row or the
// end of the table. Names differ from those of the menu bar even where the wording is the same:
// Arrange Windows is opzArrange there and opzArrange1 here. The main window keeps one action per
// name, so a repeated name could not reach both entries.
const MenuRow kPopups[] = {
    // the graph windows' popup menu
    {0, MenuRow::Sub, "mnuPopupGraph", ""},
    {1, MenuRow::Item, "opzleg1", "Show legend"},
    {1, MenuRow::Item, "opzCambiaSimbolo", "Change Simbol/Color"},
    {1, MenuRow::Sub, "opzmode", "Insert Model"},
    {2, MenuRow::Item, "opzModelEvsE", "Models Generator"},
    {2, MenuRow::Item, "opzModIso", "Mixing"},
    {2, MenuRow::Item, "opzModIsoAFC", "Isotopic AFC"},
    {1, MenuRow::Hidden, "opzCangeModel", "Change Model"},
    {1, MenuRow::Sub, "opzEliminaMod", "Clear Model"},
    {2, MenuRow::Item, "opzultimo", "last"},
    {2, MenuRow::Item, "opzTutti", "all"},
    {1, MenuRow::Hidden, "opzcopia", "Copy Graph "},
    {1, MenuRow::Item, "opzPick", "Identify Sample on Graph"},
    {1, MenuRow::Hidden, "opzSalvaGrafico", "Save Graph (.wmf)"},
    {1, MenuRow::Hidden, "opzSpidermodels", "Trace Elements Models"},
    {1, MenuRow::Item, "opzModSpi", "Modify Spider"},
    {1, MenuRow::Item, "opzArrange1", "Arrange Windows"},
    {1, MenuRow::Item, "opzAggiorna", "Refresh"},
    // the CIPW and REE tables' popup menu
    {0, MenuRow::Sub, "mnuPopup1", ""},
    {1, MenuRow::Item, "opzCopiaSelezione", "Copy Selection"},
    // the data grid's popup menu
    {0, MenuRow::Sub, "mnupopup2", ""},
    {1, MenuRow::Item, "opzcopiasel2", "Copy Selection"},
    {1, MenuRow::Item, "opzCercaCamp", "Search Sample in Data Table "},
    // the mass-balance results' popup menu
    {0, MenuRow::Sub, "mnupopup3", ""},
    {1, MenuRow::Item, "opzCopyStromer", "copy"},
};

// Numbers go up in twos from 2 to 26, leaving the odd ones to the separators. The kind must suit
// the target: a DropsDown row names a Sub row, which has entries to drop, and a Runs row names an
// Item. Button 12 thus opens opzpider with its entries REE and Other Spider, while button 8 runs
// opz_binaryPlot directly. A target renamed in kMenuBar has to be renamed here too.
const ToolbarRow kToolbar[] = {
    {2, "Open (.KVD;.KVR) ", ToolbarRow::DropsDown, "opz1ope"},
    {4, "Import Data", ToolbarRow::DropsDown, "opzImport"},
    {6, "Save (.KVD;.KVR)", ToolbarRow::DropsDown, "opz1Sav"},
    {8, "New Binary Plot", ToolbarRow::Runs, "opz_binaryPlot"},
    {10, "New Triangular Plot", ToolbarRow::Runs, "opzTriangularPlot"},
    {12, "New Spider Plot", ToolbarRow::DropsDown, "opzpider"},
    {14, "New Diagram", ToolbarRow::DropsDown, "mnuDiagram"},
    {16, "Mass Balance", ToolbarRow::Runs, "opzMassBalance"},
    {18, "Legend", ToolbarRow::Runs, "opzleg"},
    {20, "Data Table", ToolbarRow::Runs, "opzTable"},
    {22, "Operation Window", ToolbarRow::Runs, "opzElabInput"},
    {24, "Arrange Windows", ToolbarRow::Runs, "opzArrange"},
    {26, "About Kalvora", ToolbarRow::Runs, "opzAbout"},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed, and it stays
// valid for the whole run because the array is static.
std::span<const MenuRow> MenuBarRows() { return kMenuBar; }
// A level-0 row looks alike in both tables, so the caller has to keep track of which table it is
// walking.
std::span<const MenuRow> PopupMenuRows() { return kPopups; }
// An index into this span is not a button number: row i describes button 2 * i + 2, so row 0 is
// button 2 and row 12 is button 26.
std::span<const ToolbarRow> ToolbarRows() { return kToolbar; }

}  // namespace kalvora
