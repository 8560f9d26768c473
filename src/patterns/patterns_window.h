#pragma once
// The windows of the REE and spider diagrams, their menu items and the
// Operation window's REE buttons: the REE
// spiders dialog (Form8), the REE data table (Form9), the Eu/Eu* dialog
// (Form10), the Y-range dialog (Form11), the Spiders dialog (Form16) and the
// sample-list picker (Form19); Plot > Spider > REE and Other Spider,
// Windows > REE Table, the graph popup's Modify Spider; the events through
// which a graph window asks for the pattern highlight, Modify Spider and the
// Y-range dialog.

#include <QString>

namespace kalvora {

struct AppState;
class WindowHost;

void InstallPatternsWindows(AppState& state, WindowHost& host);

// Modify Spider on graph CurrentGraph (the popup item and the graph window's
// double click on an REE or spider drawing).
void ModifySpider(AppState& state, WindowHost& host);

// The Operation window's Eu/Eu* button: loads the table file of its
// chondrite choice (the mark 1 as no value; empty for a choice that names
// none), opens the Eu/Eu* dialog for Eu.
void OpenEuAnomalyDialog(AppState& state, WindowHost& host, const QString& tableFile);

}  // namespace kalvora
