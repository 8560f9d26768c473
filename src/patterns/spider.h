#pragma once
// The spider normalisation class: the loaded reference composition, which of
// its elements the data set has, and the normalisation of one sample with
// the log-linear filling of elements without a usable value.  Results go to
// the Spider* working arrays of AppState::patterns.

#include <QString>

#include <array>
#include <filesystem>

namespace kalvora {

struct AppState;
class Prompter;

// The ten shipped reference compositions: the Spiders dialog's text and the
// file relative to the program folder.
struct SpiderReferenceEntry {
    const char* dialogText;
    const char* file;  // "\data\SPIDER-...txt"
};
const std::array<SpiderReferenceEntry, 10>& SpiderReferences();
inline const QString kCustomSpider = QStringLiteral("CUSTOM SPIDER");
// Program folder + the shipped file of a dialog text; empty for another text.
QString SpiderReferencePathOfText(const AppState& s, const QString& text);

class SPIDER {
public:
    explicit SPIDER(AppState& state) : s_(state) {}

    void DeterminaSpiderPresenti();
    // Reads a reference composition into SpiderElementCount, the names and
    // the reference values.  A file that cannot be read, or that holds more
    // than 40 elements, shows "An Error Occurred: Spider Diagram Failed"
    // (title "Attention") with the reason and answers false; a file of more
    // than 40 elements changes nothing.
    bool CaricaNormalizzazioneSpider(const std::filesystem::path& file, Prompter& prompter);
    // The same without the message: the reason in *error.
    [[nodiscard]] bool LoadReference(const std::filesystem::path& file, QString* error);
    // The normalisation of sample s against the loaded reference.
    void DeterminaValoriSpider(int s);

private:
    AppState& s_;
    std::array<int16_t, 41> column_{};
};

SPIDER& SpiderObj(AppState& state);

// The Spiders dialog's own reader: as the class's, except that a record whose
// name is the unquoted number 1 sets that element's reference value to 0 and
// keeps its former name.  More than maxElements elements, or a file that
// cannot be read, sets SpiderElementCount to 0 and answers false with the
// reason in *error.
[[nodiscard]] bool LoadSpiderReferenceForDialog(AppState& s, const std::filesystem::path& file, int maxElements,
                                                QString* error);

}  // namespace kalvora
