#pragma once
// The form names of the windows that more than one file asks for by name:
// each window is registered under its form name and carries it as its object
// name, and the events and Change Model refills that name a form use it.  Named
// once here so that a misspelt name is a compile error, not a window that
// silently never opens.

namespace kalvora {

inline constexpr char kBinaryPlotForm[] = "Form2";      // BinaryPlotDialog
inline constexpr char kTriangularPlotForm[] = "Form3";  // TriangularPlotDialog
inline constexpr char kGraphOptionsForm[] = "Form4";    // GraphOptionsDialog
inline constexpr char kOperationForm[] = "Form6";       // OperationWindow
inline constexpr char kCipwTableForm[] = "Form7";       // CipwTableWindow
inline constexpr char kReeSpidersForm[] = "Form8";      // ReeSpidersDialog
inline constexpr char kReeTableForm[] = "Form9";        // the REE table window
inline constexpr char kModelsForm[] = "Form12";         // ModelsWindow
inline constexpr char kSpidersForm[] = "Form16";        // SpidersDialog
inline constexpr char kMixingForm[] = "Form26";         // MixingWindow
inline constexpr char kIsotopicAfcForm[] = "Form27";    // IsotopicAfcWindow
inline constexpr char kSpiderModelsForm[] = "Form28";   // SpiderModelsWindow

}  // namespace kalvora
