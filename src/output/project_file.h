#pragma once
// The project file (.PRJ): the data set with each sample's symbol and
// colour, the legend labels, and for every graph slot whose window is open
// its state, point registry, pattern store, REE or spider settings and
// copies of its model files, in one text file.
//
// Save builds the whole file in memory and writes it through a temporary
// file renamed into place.  Open reads and checks the whole file first (the
// counts against the tables' bounds, the column numbers, the REE
// references); nothing of the loaded work, model files included, changes
// unless the file is whole.

#include "dataset/kvd_file.h"
#include "output/legend.h"
#include "state/app_state.h"
#include "state/models_state.h"

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kalvora {

inline const QString kProjectSaveErrorText = QStringLiteral("An error occurred");
inline const QString kProjectOpenErrorText = QStringLiteral("An Error Occurred");
inline const QString kProjectErrorTitle = QStringLiteral("Error");

// DataFileBaseName + ".PRJ".
QString ProposedProjectFileName(const AppState& state);
// The chosen name with ".PRJ" appended unless it ends in exactly ".PRJ".
QString ProjectSaveName(const QString& chosen);

// Writes the project to path.  False when it could not, with the message to
// show (kProjectSaveErrorText and what failed) in *error; the file at path
// is then as it was.  An open graph showing a column the data set does not
// have is refused, naming the graph, since Open would refuse the file.
// *notice, to show after the save (empty when there is nothing to say),
// lists the names written in a changed form and says when samples not
// plotted now will be plotted after an Open (the file keeps no plot flag
// and no filter).
[[nodiscard]] bool WriteProjectFile(AppState& state, const QString& path, QString* error, QString* notice = nullptr);

// One model of a slot: its description and curve, as read from the file.
struct ProjectModel {
    std::array<QString, 10> header;  // title and the nine parameter lines
    std::vector<QString> names;      // element names of the description
    std::vector<QString> dLines;
    ModelCurve curve;
};

// One slot block.
struct ProjectSlot {
    int g = 0;
    QString axisMode;
    std::array<int16_t, 4> kind{};  // XY, REE, spider, triangular flags (-1 or 0)
    QString diagramName;
    double pictureWidth = 0, pictureHeight = 0;
    std::array<int16_t, 8> sizes{};  // plot W, H, triangle, symbol size, symbol width, line width, X, Y element
    std::array<QVariant, 3> apex;    // top, left, right
    std::array<double, 6> range{};   // XMax, XMin, YMax, YMin, XStep, YStep
    struct Point {
        double screenX = 0, screenY = 0;
        float dataX = 0, dataY = 0;
        QString name;
    };
    std::vector<Point> points;
    // patterns[(k - 1) * 15 + (i - 1)] for the patterns k = 1..min(samples, 50).
    std::vector<float> patterns;
    QString normFile, sampleList;
    int16_t spiderSampleCount = 0;
    int16_t modelXRow = 0, modelYRow = 0;
    std::vector<ProjectModel> models;
};

struct ProjectImage {
    DataSetImage data;
    std::vector<QString> labels;  // the legend labels of the file
    int16_t elementCountLoaded = 0;
    int16_t highestSlot = 0;
    std::vector<ProjectSlot> slotBlocks;
};

// Reads and checks the whole file.  nullopt and *error (kProjectOpenErrorText,
// the line and what was wrong) when it cannot be used.
[[nodiscard]] std::optional<ProjectImage> ReadProjectFile(const AppState& state, const QString& path, QString* error);

// Installs a whole image: first the model files and the sample list files of
// its slots (all or none), then the data set (labels given to the pairs of
// the new table in legend order), then `afterData` (the announcement of the new data set),
// then the slots.  False when the files cannot be written, with the message
// in *error; then nothing has changed.
[[nodiscard]] bool InstallProject(AppState& state, const ProjectImage& image, const QString& path,
                                  const std::function<void()>& afterData, QString* error);

}  // namespace kalvora
