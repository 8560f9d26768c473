/*
 * Holds the complete menu tree against expected text, then checks that names and toolbar buttons
 * lead to the same entries. Outline turns a list of actions into one string, going down through
 * the submenus, so an entry that is missing, moved, renamed, hidden or shown by mistake appears as
 * a difference between two texts. The expected texts must therefore follow its format to the
 * blank. The other tests walk the live menus of the fixture's window and compare pointers, or
 * trigger buttons and watch what happens.
 */
#include "shell_ui_support.h"

#include <QMenu>
#include <QMenuBar>

namespace kalvora::test {
namespace {

// The menus as an outline: one line per entry, two blanks of indent per
// level, "caption [control name]", " hidden" for an invisible item and
// "---" for a separator.
void Outline(const QList<QAction*>& actions, int level, QString& out) {
    // Text is appended to what the caller passes in, so the outermost call has to start with an
    // empty string.
    for (QAction* a : actions) {
        out += QString(level * 2, u' ');
        if (a->isSeparator()) {
            out += QStringLiteral("---\n");
            // A separator has neither caption nor name to print, so its line ends here.
            continue;
        }
        // A caption that ends in a blank gives two before the bracket: "after Irvine & Baragar,
        // 1971 " becomes "after Irvine & Baragar, 1971  [opzAFM1971]". The expected texts need
        // both.
        out += MDIForm1::Caption(a) + QStringLiteral(" [") + a->objectName() + u']';
        if (!a->isVisible()) out += QStringLiteral(" hidden");
        out += u'\n';
        // Hidden entries are printed and followed like the others, so the outline covers what the
        // user cannot see.
        if (a->menu()) Outline(a->menu()->actions(), level + 1, out);
    }
}

// The text begins right after the opening parenthesis and ends with a line break, since Outline
// puts one after every entry and none in front. An editor that trims or re-indents these lines
// would break the test.
const char* const kMenuBar = R"(File [mnuFile]
  Open [opz1ope]
    Project (.PRJ) [opzProject] hidden
    file data file (.KVD) [opzFileKalvora]
  Import [opzImport]
    file ANALYSIS (.XLS) [opzopenxls] hidden
    file Excel (.XLS) [opzImportWSymbol]
    file IgpetWin (.ROC) [opzRoc]
  ---
  Save [opz1Sav]
    Project (.PRJ) [opzSaveproj] hidden
    data file  (.KVD) [opzSaveKalvora]
  ---
  Exit [opzExit]
Plot [mnu_plot]
  Binary Plot [opz_binaryPlot]
  Triangular Plot [opzTriangularPlot]
  Spider [opzpider]
    REE [opzREE]
    Other Spider [opzOtherSpi]
  Diagram [mnuDiagram]
    General Classification [opzGenClass]
      Binary [opzClassBin]
        [Q'(F')-ANOR] - volcanic -after Streckeisen & LeMaitre, 1979 [opzQFANOR]
        [K2O-SiO2] - after Peccerillo and Taylor, 1976 [opzPecceTaylor]
        [K2O-SiO2] - after Middlemost, 1975 [opzMiddle]
        [TAS Alkalies-Silica] - volcanic -after LeBas et al., 1986 [opzTASLeBas]
        [TAS Alkalies-Silica] - volcanic - after Cox-Bell-Pank, 1979 [opzAlkaliesSilicaCoxV]
        [TAS Alkalies-Silica] - plutonic - after Cox-Bell-Pank, 1979 [opzAlkaliesSilicaCoxP]
        [SiO2-K2O Andesite Types] - after Gill, 1981 [opzAndesiteTypeaGill]
        [SiO2-F/M] - after Miyashiro, 1974 [opzSiO2FM]
      Triangular [opzClassTriang]
        AFM [opzAFM]
          after Kuno,1968 [opzAFM1968]
          after Irvine & Baragar, 1971  [opzAFM1971]
    For Basalts [opzBasalts]
      Binary [opzBasBin]
        [Ti-Zr] - after Pearce & Cann,1973 [opzTiZrBin]
        [Ta/Yb-Th/Yb]- after Pearce, 1982 [opzTaYbThYb]
        [Cr-Y] - modify from Pearce, 1982 [opzCrY]
      Triangular [opzBasTri]
        [Ti-Zr-Y] - after Pearce & Cann, 1973 [opzTiZrY]
        [Ti-Zr-Sr] - afterPearce & Cann, 1973 [opzTiZrSr]
        [Nb-Zr-Y] - after Meschede, 1986 [opzNbZrY]
        [Th-Hf-Ta] - after Wood, 1980 [opzThHfTa]
    For Granites [opzGranites]
      Binary [opzGranBin]
        [Nb-Y] - after Pearce et al., 1984 [opzNbY]
        [Ta-Yb] - after Pearce et al., 1984 [opzTaYb]
        [Rb-(Y+Nb)] - after Pearce et al., 1984 [opzRbYNb]
        [Rb-(Yb+Ta)] - after Pearce et al., 1984 [opzRbYbTa]
      Triangular [opzGranTri]
    Mantle End-Members [opzMantle]
      87Sr/86Sr Vs 143Nd/144Nd [opz87Sr86SrVs143Nd144Nd]
      206Pb/204Pb Vs 143Nd/144Nd [opz206Pb204PbVs143Nd144Nd]
      206Pb/204Pb Vs 87Sr/86Sr [opz206Pb204PbVs87Sr86Sr]
      206Pb/204Pb Vs 208Pb/204Pb [opz206Pb204PbVs208Pb204Pb] hidden
      206Pb/204Pb Vs 207Pb/204Pb [opz206Pb204PbVs207Pb204Pb] hidden
  Legend [opzleg]
Windows [mnuWindows]
  DataTable [opzTable]
  Operation [opzElabInput]
  CIPW Table [opzCIPWTABLE]
  REE Table [opzREETable]
  Partition Coefficent DB [opzPartition]
  Mass Balance [opzMassBalance]
  Arrange Windows [opzArrange]
  ---
  About... [opzAbout]
)";

// The name finds the popup, but it does not appear in the outline, which starts with the popup's
// entries at level 0.
struct PopupOutline {
    const char* name;
    const char* outline;
};
const PopupOutline kPopups[] = {
    {"mnuPopupGraph", R"(Show legend [opzleg1]
Change Simbol/Color [opzCambiaSimbolo]
Insert Model [opzmode]
  Models Generator [opzModelEvsE]
  Mixing [opzModIso]
  Isotopic AFC [opzModIsoAFC]
Change Model [opzCangeModel] hidden
Clear Model [opzEliminaMod]
  last [opzultimo]
  all [opzTutti]
Copy Graph  [opzcopia] hidden
Identify Sample on Graph [opzPick]
Save Graph (.wmf) [opzSalvaGrafico] hidden
Trace Elements Models [opzSpidermodels] hidden
Modify Spider [opzModSpi]
Arrange Windows [opzArrange1]
Refresh [opzAggiorna]
)"},
    {"mnuPopup1", "Copy Selection [opzCopiaSelezione]\n"},
    {"mnupopup2", "Copy Selection [opzcopiasel2]\nSearch Sample in Data Table  [opzCercaCamp]\n"},
    {"mnupopup3", "copy [opzCopyStromer]\n"},
};

using MenuOrderUiTest = ShellUiTest;

TEST_F(MenuOrderUiTest, MenuBarHoldsEveryItemInOrderWithItsSeparators) {
    QString out;
    Outline(main->menuBar()->actions(), 0, out);
    // Both sides are std::string, for which GoogleTest can print a line-by-line difference when a
    // long text does not match.
    EXPECT_EQ(out.toStdString(), std::string(kMenuBar));
}

TEST_F(MenuOrderUiTest, PopupMenusHoldTheirItemsInOrder) {
    for (const PopupOutline& p : kPopups) {
        QMenu* menu = main->Menu(QString::fromLatin1(p.name));
        ASSERT_NE(menu, nullptr) << p.name;
        // A new string for each popup keeps the text of the one before out of the comparison.
        QString out;
        Outline(menu->actions(), 0, out);
        EXPECT_EQ(out.toStdString(), std::string(p.outline)) << p.name;
        // A popup never shows in the menu bar.
        for (QAction* a : main->menuBar()->actions()) EXPECT_NE(a->menu(), menu) << p.name;
    }
}

// Every entry can be reached by its control name, and the name leads to the
// entry the menus show.
TEST_F(MenuOrderUiTest, EveryEntryIsFoundByItsControlName) {
    // The walk calls itself for submenus, hence a std::function captured by reference.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            // Pointers are compared, so a second entry under the same name would fail for one of
            // the two, even with an equal caption.
            EXPECT_EQ(main->Action(a->objectName()), a) << a->objectName().toStdString();
            if (a->menu()) {
                // A submenu shares the control name of the entry that opens it: Action gives the
                // entry and Menu gives what drops down.
                EXPECT_EQ(main->Menu(a->objectName()), a->menu()) << a->objectName().toStdString();
                walk(a->menu());
            }
        }
    };
    for (QAction* a : main->menuBar()->actions()) {
        EXPECT_EQ(main->Menu(a->objectName()), a->menu());
        // The walk does not check for null, so each entry of the menu bar has to have a menu.
        walk(a->menu());
    }
    // The popups are not part of the menu bar, so they need a walk of their own.
    for (const PopupOutline& p : kPopups) walk(main->Menu(QString::fromLatin1(p.name)));
}

// Each toolbar button reaches its own menu entry: the buttons that run an
// item run that item (whoever handles it), the others drop its submenu down.
TEST_F(MenuOrderUiTest, ToolbarButtonsReachTheirMenuEntries) {
    // These eight buttons and the five that drop a menu below make up the 13 real buttons of the
    // toolbar.
    const std::pair<int, const char*> runs[] = {
        {8, "opz_binaryPlot"}, {10, "opzTriangularPlot"}, {16, "opzMassBalance"}, {18, "opzleg"},
        {20, "opzTable"},      {22, "opzElabInput"},      {24, "opzArrange"},     {26, "opzAbout"}};
    for (const auto& [button, item] : runs) {
        // It starts empty in each pass, so a button that runs nothing, or another item, fails the
        // comparison.
        QString ran;
        // The handler is attached to the menu item while the button is what gets triggered, so the
        // name arrives just when the button really goes through that item.
        ASSERT_TRUE(main->OnAction(QString::fromLatin1(item), [&ran, item] { ran = QString::fromLatin1(item); }));
        main->ToolbarButton(button)->trigger();
        EXPECT_EQ(ran, QString::fromLatin1(item)) << button;
    }
    const std::pair<int, const char*> drops[] = {
        {2, "opz1ope"}, {4, "opzImport"}, {6, "opz1Sav"}, {12, "opzpider"}, {14, "mnuDiagram"}};
    for (const auto& [button, menu] : drops) {
        QMenu* m = main->Menu(QString::fromLatin1(menu));
        ASSERT_NE(m, nullptr) << menu;
        main->ToolbarButton(button)->trigger();
        EXPECT_TRUE(m->isVisible()) << button;
        // Closing the menu before the next pass keeps two popups from being open at the same time.
        m->hide();
    }
}

}  // namespace
}  // namespace kalvora::test
