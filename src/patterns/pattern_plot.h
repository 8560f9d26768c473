#pragma once
// The Plot of the REE spiders dialog and of the Spiders dialog, the Y-range
// redraw of a pattern graph, the splitting of a graph's stored sample list
// (Modify Spider) and the REE table read of the REE spiders dialog.  The
// dialogs read their controls into these requests; everything they change
// outside their own controls happens here.

#include <QString>
#include <QStringList>

#include <array>
#include <filesystem>
#include <optional>

namespace kalvora {

struct AppState;
class Prompter;

struct PatternPlotOptions {
    QString widthText = QStringLiteral("500");
    QString heightText = QStringLiteral("300");
    QString symbolDim = QStringLiteral("Med");  // "Min", "Med", "Max"
    QString symbolWidth = QStringLiteral("1");  // "1", "2"
    QString lineWidth = QStringLiteral("1");    // "1", "2"
};

struct ReePlotRequest {
    QStringList entries;  // the sample list, in plotting order
    QString countLabel;   // the list's count label as shown
    QString tableText;    // the normalisation choice ("COND-Haskin et al.(1968)", ...)
    PatternPlotOptions options;
};

struct SpiderPlotRequest {
    QStringList entries;
    QString referenceText;  // the reference choice as shown (caption of the graph)
    PatternPlotOptions options;
};

// The REE spiders dialog's table read: the table of `relativeFile`
// ("\data\normREE-...") into ReeReference, a value of 1 stored as 0; the
// texts the dialog shows ("/" for 1, else the value) in *shown (1..15).
// False, with the reason, when the file cannot be read; ReeReference is
// then unchanged.
[[nodiscard]] bool ReadReeTableForDialog(AppState& s, const QString& relativeFile, std::array<QString, 16>* shown,
                                         QString* error);

// What a Plot with an empty sample list says.
inline const QString kEmptySampleList =
    QStringLiteral("An Error Occurred: the sample list is empty: add the samples to plot first");
// What Windows > REE Table says while the REE table is not ready.
inline const QString kReeTableNotReady = QStringLiteral(
    "The REE table has not been computed, so there is nothing to show. Eu/Eu* and the REE "
    "total can be added to the data table with Windows > Operation.");

// The Plot.  Each answers the slot drawn, or 0 when nothing was drawn (the
// reason, if any, was shown through `prompter`).  Checks come before the
// slot is taken: an empty list, a list of more than 50 entries, a table or
// reference that cannot be read, a plot size that is not positive, or no
// listed sample with a value to draw take no slot and change no graph.  List entries that
// name no sample are left out of the graph (its count, its list text and
// its list file alike).
int PlotReeGraph(AppState& s, const ReePlotRequest& request, Prompter& prompter);
int PlotSpiderGraph(AppState& s, const SpiderPlotRequest& request, Prompter& prompter);

// The Y-range dialog's Ok on graph CurrentGraph: topText and bottomText are
// the exponents typed (an exponent of 0 or less is lowered by one and
// written back).  Refuses, before anything changes, exponents that are not
// whole numbers or a top that is not above the bottom.  True when the graph
// was redrawn.
[[nodiscard]] bool ApplyPatternYRange(AppState& s, QString& topText, QString& bottomText, Prompter& prompter);

// The names of a stored sample list ("|S1|S2|S3"), `count` of them (empty
// names when the text holds fewer).
QStringList SplitStoredSampleList(const QString& list, int count);

// The sample list file of graph g: data\spiderREECamp<g>.txt or
// data\spiderCamp<g>.txt.
std::filesystem::path SampleListFilePath(const AppState& s, int g, bool ree);

// The REE or spider axes of the graph being drawn (its stored pattern
// count set to 0); false when they could not be drawn (no decade to divide
// the axis).
bool DrawPatternAxes(AppState& s, bool ree);

}  // namespace kalvora
