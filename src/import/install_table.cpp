#include "import/install_table.h"

#include "dataset/data_set.h"
#include "dataset/kvd_file.h"
#include "import/cell_rules.h"
#include "operations/elab_dati.h"
#include "platform/error_result.h"

#include <algorithm>
#include <functional>

namespace kalvora {

namespace {

template <class T>
T At(const std::vector<T>& v, size_t i, T fallback) {
    return i < v.size() ? v[i] : fallback;
}

// A new table replaces the data set whole: nothing of the one before stays
// in the tables, beyond the counts either.
void ClearDataSet(AppState& app) {
    std::fill(app.sampleValuesStore.begin(), app.sampleValuesStore.end(), 0.0);
    for (QString& n : app.ElementNames) n.clear();
    for (QString& n : app.SampleNames) n.clear();
    app.imports.ImportSymbols.fill(0);
    // A workbook or .ROC file brings no legend: the records of the data set
    // before go with it, so that the next save does not write them.
    for (QString& l : app.LegendLabel) l.clear();
    app.LegendCount = 0;
}

DataSetImage ImageOf(const ImportedTable& t, bool convertNames) {
    DataSetImage img;
    img.elementCount = static_cast<int16_t>(t.columnNames.size());
    img.sampleCount = static_cast<int16_t>(t.samples);
    // An imported table brings no legend.
    img.legendCount = 0;
    img.legendComplete = false;
    for (const QString& n : t.columnNames) img.elementNames.push_back(convertNames ? PlainColumnName(n) : n);
    img.samples.resize(static_cast<size_t>(t.samples));
    for (size_t k = 0; k < img.samples.size(); ++k) {
        DataSetImage::Sample& s = img.samples[k];
        s.name = At(t.sampleNames, k, QString());
        s.values = t.values[k];
    }
    return img;
}

void Finish(AppState& app) {
    app.ReeTableReady = kFalse;
    app.LegendDefined = kFalse;
}

}  // namespace

namespace {

// The derived column of that name that an earlier import or operation made
// (beyond the columns read from the file), or 0.
int16_t DerivedColumn(const AppState& app, const QString& name) {
    for (int e = app.ElementCount; e > app.ElementCountLoaded2 && e >= 1; --e)
        if (app.ElementNames[e] == name) return static_cast<int16_t>(e);
    return 0;
}

// Runs a derived-column operation.  When a derived column of the name it
// makes stands already, the values go into that column and the column the
// operation added is taken away again, so an append recomputes FeOtot and
// the ppm columns in place instead of adding them once more.
void Derive(AppState& app, int16_t existing, const std::function<bool()>& op) {
    const int16_t before = app.ElementCount;
    OperationsState& o = app.operations;
    const size_t slot = static_cast<size_t>(before);  // picker button of column before + 1
    const bool pickerSlot = slot < o.PickerCaption.size();
    const QString caption = pickerSlot ? o.PickerCaption[slot] : QString();
    const bool enabled = pickerSlot && o.PickerEnabled[slot];
    // An operation that fails has said why; the import goes on without its
    // column.
    if (!op() || existing == 0) return;
    const int16_t added = app.ElementCount;
    for (int s = 1; s <= app.SampleCount; ++s) {
        app.SampleValues(s, existing) = app.SampleValues(s, added);
        app.SampleValues(s, added) = 0.0;
    }
    app.ElementNames[added].clear();
    app.ElementCount = before;
    if (pickerSlot) {
        o.PickerCaption[slot] = caption;
        o.PickerEnabled[slot] = enabled;
        emit app.events.pickerChanged();
    }
}

}  // namespace

bool AppendDerivedColumns(AppState& app, Prompter& prompter, bool bothIronOxides, QString* error) {
    const bool feo = FindColumn(app, QStringLiteral("FeO")) != kColumnNotFound;
    const bool fe2o3 = FindColumn(app, QStringLiteral("Fe2O3")) != kColumnNotFound;
    const bool feoTot = bothIronOxides ? (feo && fe2o3) : (feo || fe2o3);
    auto isOxide = [](const QString& name) -> const PpmColumn* {
        for (const PpmColumn& p : kPpmColumns)
            if (name == QLatin1String(p.oxide)) return &p;
        return nullptr;
    };
    // Count first: the columns go in together or not at all.  A column that
    // stands already is reused (it needs room only while it is computed).
    const int16_t feoTotColumn = DerivedColumn(app, QStringLiteral("FeOtot"));
    int count = feoTot && feoTotColumn == 0 ? 1 : 0;
    bool reuse = feoTot && feoTotColumn != 0;
    auto countPpm = [&](const PpmColumn& p) {
        if (DerivedColumn(app, QLatin1String(p.element)) != 0) reuse = true;
        else ++count;
    };
    for (int e = 1; e <= app.ElementCount; ++e)
        if (const PpmColumn* p = isOxide(app.ElementNames[e])) countPpm(*p);
    if (feoTot && feoTotColumn == 0) countPpm(kPpmColumns[std::size(kPpmColumns) - 1]);  // FeOtot gives "Fe"
    if (app.ElementCount + count + (reuse ? 1 : 0) > kMaxColumns)
        return Failed(error, QStringLiteral("The table was imported without its derived columns (FeOtot and the ppm "
                                            "columns): with its %1 columns and these %2 it would pass the %3 columns "
                                            "a data set can hold.")
                                 .arg(app.ElementCount)
                                 .arg(count)
                                 .arg(kMaxColumns));

    ElabDati& ops = ElabDatiObj(app);
    if (feoTot || !bothIronOxides) Derive(app, feoTotColumn, [&] { return ops.Feototale(prompter); });
    const int bound = app.ElementCount;
    for (int e = 1; e <= bound; ++e) {
        const PpmColumn* p = isOxide(app.ElementNames[e]);
        if (!p) continue;
        Derive(app, DerivedColumn(app, QLatin1String(p->element)), [&] {
            QString element = QString::fromLatin1(p->element);
            QString column = QString::number(e);
            return ops.ConvertiPPM(prompter, element, column);
        });
    }
    return true;
}

bool InstallNewWorkbook(AppState& app, Prompter& prompter, const ImportedTable& t, const QString& path,
                        QString* error) {
    DataSetImage img = ImageOf(t, false);
    for (size_t k = 0; k < img.samples.size(); ++k) {
        img.samples[k].symbol = t.symbols[k];
        img.samples[k].colour = At(t.colours, k, int16_t{0});
        // A sample without a plot-flag cell keeps the flag that stood there.
        img.samples[k].plotFlag = At(t.plotFlags, k, app.SamplePlotFlag[k + 1]);
    }
    ClearDataSet(app);
    InstallDataSet(app, img, path);
    for (size_t k = 0; k < t.symbols.size(); ++k) app.imports.ImportSymbols[k + 1] = t.symbols[k];
    Finish(app);
    return AppendDerivedColumns(app, prompter, true, error);
}

bool InstallImportedTable(AppState& app, Prompter& prompter, const ImportedTable& t, TableVariant variant,
                          bool convertNames, const QString& path, QString* error) {
    DataSetImage img = ImageOf(t, convertNames);
    std::vector<bool> noCodes(img.samples.size(), false);
    for (size_t k = 0; k < img.samples.size(); ++k) {
        DataSetImage::Sample& s = img.samples[k];
        s.plotFlag = 1;
        if (variant == TableVariant::Analysis) {
            s.symbol = 3;
            s.colour = 1;
        } else if (const std::optional<SymbolColour> sc = KCodeSymbolColour(At(t.symbols, k, int16_t{0}))) {
            s.symbol = sc->symbol;
            s.colour = sc->colour;
        } else {
            noCodes[k] = true;
        }
    }
    ClearDataSet(app);
    InstallDataSet(app, img, path);
    // A K code outside the table leaves the sample's code cells empty.
    for (size_t k = 0; k < noCodes.size(); ++k)
        if (noCodes[k]) {
            app.DataGrid.SetTextMatrix(static_cast<int>(k) + 1, kGridSymbolCol, QString());
            app.DataGrid.SetTextMatrix(static_cast<int>(k) + 1, kGridColourCol, QString());
        }
    if (variant == TableVariant::Roc)
        for (size_t k = 0; k < t.symbols.size() && k < static_cast<size_t>(kMaxSamples); ++k)
            app.imports.ImportSymbols[k + 1] = t.symbols[k];
    Finish(app);
    return AppendDerivedColumns(app, prompter, false, error);
}

bool InstallAppendedTable(AppState& app, Prompter& prompter, const AppendedTable& t, const QString& path,
                          const std::vector<int16_t>& symbols, const std::vector<int16_t>& colours, QString* error) {
    const int old = app.SampleCount;
    const int loaded = std::clamp<int>(app.ElementCountLoaded2, 0, kMaxColumns);
    std::vector<int16_t> sym(symbols.begin(), symbols.begin() + std::min<size_t>(symbols.size(), old));
    std::vector<int16_t> col(colours.begin(), colours.begin() + std::min<size_t>(colours.size(), old));
    sym.resize(static_cast<size_t>(old), 0);
    col.resize(static_cast<size_t>(old), 0);
    for (int k = 1; k <= t.samples; ++k) {
        const int s = old + k;
        app.SampleNames[s] = At(t.sampleNames, static_cast<size_t>(k - 1), QString());
        // The columns the workbook does not give, derived ones included, are
        // missing for the new samples (the derived columns of the import are
        // computed for them below).
        for (int e = 1; e <= kMaxColumns; ++e)
            app.SampleValues(s, e) = e <= loaded ? t.values[static_cast<size_t>(k - 1)][static_cast<size_t>(e - 1)]
                                     : e <= app.ElementCount ? kMissingValue
                                                             : 0.0;
        app.SamplePlotFlag[s] = 1;
        app.imports.ImportSymbols[k] = t.symbols[static_cast<size_t>(k - 1)];
        sym.push_back(t.symbols[static_cast<size_t>(k - 1)]);
        // A colour list shorter than the samples leaves the entry that stood
        // at that number (the loaded sample's code).
        const int16_t before = k <= old ? At(colours, static_cast<size_t>(k - 1), int16_t{0}) : int16_t{0};
        col.push_back(At(t.colours, static_cast<size_t>(k - 1), before));
    }
    for (int i = 0; i < t.importNames.size() && i < kMaxColumns; ++i) app.imports.ImportNames[i + 1] = t.importNames[i];
    app.SampleCount = static_cast<int16_t>(old + t.samples);
    // The loaded columns count a value 0 as missing, the earlier samples too.
    for (int j = 1; j <= loaded; ++j)
        for (int s = 1; s <= app.SampleCount; ++s)
            if (app.SampleValues(s, j) == 0) app.SampleValues(s, j) = kMissingValue;
    app.DataFileBaseName = path.size() > 4 ? path.left(path.size() - 4) : QString();
    app.graphs.GraphModelCount.fill(0);
    app.graphs.GraphSpiderModelCount.fill(0);
    app.CipwDone = kFalse;
    FillDataGrid(app, sym, col);
    const bool derived = AppendDerivedColumns(app, prompter, true, error);
    app.DataLoaded = kTrue;
    for (int s = 1; s <= app.SampleCount; ++s) app.SampleFilterPass[s] = 1;
    return derived;
}

}  // namespace kalvora
