/*
 * Saves the data set, its legend labels and the loaded graphs as one text file of records, and
 * opens such a file again. Saving collects the records in a writer and commits them at the end.
 * Opening has two stages: ReadProjectFile parses and checks the whole file into a ProjectImage
 * without touching the state, and InstallProject then writes the model and list files, installs
 * the data set and fills the graph slots. The format has no field tags, so WriteProjectFile,
 * WriteSlot and WriteModelBlocks must stay in step with ReadImage, ReadSlot and ReadModel.
 */
#include "output/project_file.h"

#include "dataset/data_set.h"
#include "models/model_files.h"
#include "patterns/pattern_plot.h"
#include "patterns/ree.h"
#include "platform/error_result.h"
#include "platform/file_replace.h"
#include "state/text_record_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

namespace kalvora {

namespace {

constexpr int kPatternValues = 15;
// The element names a model description may list.
constexpr int kMaxDescriptionNames = 100;

// A single-precision value in its own shortest form (67.85, not the
// 67.8499984741211 of its double).
double SingleValue(float f) {
    // The shortest form of a float is far shorter than 32 characters, which leaves room for the
    // zero that strtod needs and to_chars does not write.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// True is held as -1 in the state and as 1 in the file; ReadSlot turns it back.
int Flag(int16_t v) { return v == -1 ? 1 : 0; }

// An apex is either a column number or a label. Labels go out as text, which ReadApex tells from a
// number by its quotes; an apex without a value is written as 0 and so comes back as column 0.
void WriteApex(TextRecordWriter& w, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        w.Record(0.0, LineEnd::End);
        return;
    }
    const auto kind = KindOf(v);
    if (kind == VariantKind::Text) w.Record(StorableName(v.toString()), LineEnd::End);
    else w.Record(v.toDouble(), LineEnd::End);
}

// Thrown while model files are read, deep inside the slot loop, and turned into an error message
// by WriteProjectFile before anything is committed.
struct SaveError {
    QString what;
};

// Copies model k of graph g from its two files in the data folder into the project, so the project
// does not depend on those files later. Either file failing to read ends the whole save.
void WriteModelBlocks(const AppState& state, int g, int k, TextRecordWriter& w, RenamedNames& renamed) {
    const auto folder = state.DataFolder();
    QString error;
    const auto d = ReadModelDescription(ModelExplainFileName(folder, g, k), &error);
    if (!d) throw SaveError{error};
    const auto c = ReadModelCurve(ModelCurveFileName(folder, g, k), &error);
    if (!c) throw SaveError{error};
    w.Print({StorableName(d->title)});
    for (int i = 1; i <= 9; ++i) w.Print({StorableName(d->params[static_cast<size_t>(i)])});
    // The smallest of the three sizes, so neither list is read past its end: a count of 8 with 8
    // names and 7 texts writes 7 of each, and a negative count writes none.
    const int n = static_cast<int>(
        std::min({static_cast<size_t>(std::max<int>(d->count, 0)), d->names.size(), d->dTexts.size()}));
    w.Print({n});
    for (int i = 0; i < n; ++i) w.Print({StorableName(d->names[static_cast<size_t>(i)])});
    // The count goes out a second time between the two lists; ReadModel refuses a model where the
    // two differ.
    w.Record(n, LineEnd::End);
    for (int i = 0; i < n; ++i) w.Print({d->dTexts[static_cast<size_t>(i)]});
    w.Print({static_cast<int>(c->rows)});
    w.Print({static_cast<int>(c->steps)});
    for (double v : c->style) w.Print({v});
    for (int i = 0; i < c->rows; ++i)
        w.Record(renamed.Written("model element", i + 1, c->names[static_cast<size_t>(i)]), LineEnd::End);
    for (double v : c->values) w.Record(v, LineEnd::End);
}

// Text sent with Print is read back with ReadLine and text sent with Record is read back with
// ReadText, so switching a field from one to the other here breaks ReadSlot.
void WriteSlot(AppState& state, int g, TextRecordWriter& w, RenamedNames& renamed) {
    const GraphState& gs = state.graphs;
    const auto G = static_cast<size_t>(g);
    w.Print({gs.GraphAxisMode[G]});
    w.Record(g, LineEnd::End);
    for (int16_t f : {gs.GraphIsXY[G], gs.GraphIsREE[G], gs.GraphIsSpider[G], gs.GraphIsTriangular[G]})
        w.Record(Flag(f), LineEnd::End);
    w.Record(StorableName(gs.GraphDiagramName[G]), LineEnd::End);
    w.Record(gs.GraphPictureWidth[G], LineEnd::End);
    w.Record(gs.GraphPictureHeight[G], LineEnd::End);
    for (int16_t v : {gs.GraphPlotWidth[G], gs.GraphPlotHeight[G], gs.GraphTriangleSize[G], gs.GraphSymbolSize[G],
                      gs.GraphSymbolLineWidth[G], gs.GraphLineWidth[G], gs.GraphXElement[G], gs.GraphYElement[G]})
        w.Record(v, LineEnd::End);
    WriteApex(w, gs.GraphApexTop[G]);
    WriteApex(w, gs.GraphApexLeft[G]);
    WriteApex(w, gs.GraphApexRight[G]);
    for (double v :
         {gs.GraphXMax[G], gs.GraphXMin[G], gs.GraphYMax[G], gs.GraphYMin[G], gs.GraphXStep[G], gs.GraphYStep[G]})
        w.Record(v, LineEnd::End);
    const int P = std::clamp<int>(gs.GraphPointCount[G], 0, kMaxRegisteredPoints);
    w.Record(P, LineEnd::End);
    const PointRegistry& pr = state.points;
    for (int n = 1; n <= P; ++n) {
        w.Record(pr.PointScreenX(n, g), LineEnd::End);
        w.Record(pr.PointScreenY(n, g), LineEnd::End);
        w.Record(SingleValue(pr.PointDataX(n, g)), LineEnd::End);
        w.Record(SingleValue(pr.PointDataY(n, g)), LineEnd::End);
        w.Record(renamed.Written("point", n, pr.PointSampleName(n, g)), LineEnd::End);
    }
    // The store holds 50 patterns; the lines of patterns above are 0.
    for (int k = 1; k <= state.SampleCount; ++k)
        for (int i = 1; i <= kPatternValues; ++i)
            w.Record(k <= kMaxPatternsPerGraph
                         ? SingleValue(gs.PatternLog[G][static_cast<size_t>(i)][static_cast<size_t>(k)])
                         : 0.0,
                     LineEnd::End);
    // Both names and the sample count go out twice, in the order norm, list, count, count, norm,
    // list. ReadSlot passes over the first set and keeps the second.
    const QString norm = StorableName(gs.GraphSpiderNormFile[G]);
    const QString list = StorableName(gs.GraphSpiderSampleList[G]);
    w.Print({norm});
    w.Print({list});
    w.Print({gs.GraphSpiderSampleCount[G]});
    w.Print({gs.GraphSpiderSampleCount[G]});
    w.Print({norm});
    w.Print({list});
    w.Record(gs.GraphModelXRow[G], LineEnd::End);
    w.Record(gs.GraphModelYRow[G], LineEnd::End);
    const int M = std::clamp<int>(gs.GraphModelCount[G], 0, kMaxModelsPerGraph);
    w.Record(M, LineEnd::End);
    for (int k = 1; k <= M; ++k) WriteModelBlocks(state, g, k, w, renamed);
}

// Why slot g cannot be written as it stands: a column it shows that the
// data set of elements columns does not have (a graph still open from a
// data set of more columns), which Open would refuse.  Empty when it can.
QString SlotNotWritable(const GraphState& gs, int g, int elements) {
    const auto G = static_cast<size_t>(g);
    // Written as a negated range so that a value that is not a number counts as outside too. With
    // 10 columns, 0 and 10 pass, while 11 and 2.5 do not.
    auto outside = [elements](double c) { return !(c >= 0 && c <= elements) || c != std::trunc(c); };
    std::vector<double> columns = {static_cast<double>(gs.GraphXElement[G]), static_cast<double>(gs.GraphYElement[G])};
    // A text apex is a label and an empty one is saved as 0, so neither names a column to check.
    for (const QVariant* apex : {&gs.GraphApexTop[G], &gs.GraphApexLeft[G], &gs.GraphApexRight[G]})
        if (apex->isValid() && !apex->isNull() && KindOf(*apex) != VariantKind::Text)
            columns.push_back(apex->toDouble());
    for (double c : columns)
        if (outside(c))
            return QStringLiteral(
                       "the graph Fig.%1 shows column %2, which the data set (%3 columns) does not "
                       "have: close the graph or draw it again, then save")
                .arg(g)
                .arg(NumberText(c))
                .arg(elements);
    return {};
}

// The samples a project will plot that are not plotted now: the file keeps
// each sample's symbol but no plot flag and no filter.
int SamplesPlottedAfterOpen(const AppState& state, const std::vector<int16_t>& symbols, int samples) {
    // Counts a sample that has a symbol but is held back now by a zero plot flag or a failed
    // filter, once even when both apply.
    int n = 0;
    for (int s = 1; s <= samples; ++s)
        if (symbols[static_cast<size_t>(s - 1)] != 0 &&
            (LeadingNumber(state.DataGrid.TextMatrix(s, kGridPlotFlagCol)) == 0 ||
             state.SampleFilterPass[static_cast<size_t>(s)] == 0))
            ++n;
    return n;
}

}  // namespace

QString ProposedProjectFileName(const AppState& state) { return state.DataFileBaseName + QStringLiteral(".PRJ"); }

// The test is case-sensitive: "a.PRJ" stays as it is, "a.prj" becomes "a.prj.PRJ".
QString ProjectSaveName(const QString& chosen) {
    return chosen.endsWith(QStringLiteral(".PRJ"), Qt::CaseSensitive) ? chosen : chosen + QStringLiteral(".PRJ");
}

// Returns false with a message at the first problem. Commit comes after the last record, so a
// refusal on the way writes no part of the project. The notice belongs to a successful save: it
// tells of altered names and of samples whose plotting will change.
bool WriteProjectFile(AppState& state, const QString& path, QString* error, QString* notice) {
    if (notice) notice->clear();
    auto failed = [error](const QString& what) {
        return Failed(error, kProjectSaveErrorText + QStringLiteral(": ") + what);
    };
    std::vector<int16_t> symbols, colours;
    TakeCodesFromGrid(state, symbols, colours);
    if (QString bad; !CheckDataSetWritable(state, &bad)) return failed(bad);

    const int elements = std::clamp<int>(state.ElementCount, 0, kMaxColumns);
    const int samples = std::clamp<int>(state.SampleCount, 0, kMaxSamples);
    // The labels each entry of the present table shows, in legend order.
    const std::vector<LegendPair> entries = LegendEntriesOfTable(state);

    RenamedNames renamed;
    TextRecordWriter w(std::filesystem::path(path.toStdString()));
    // Continue keeps the next record on the same line and EndLine closes it. That leaves one extra
    // field at the end of each such line, which ReadImage has to skip.
    w.Record({elements, samples, static_cast<int>(entries.size())}, LineEnd::Continue);
    w.EndLine();
    w.Record({"SAMPLE", "SYMBOL", "COLOR"}, LineEnd::Continue);
    for (int e = 1; e <= elements; ++e)
        w.Record(renamed.Written("column", e, state.ElementNames[e]), LineEnd::Continue);
    w.EndLine();
    for (int s = 1; s <= samples; ++s) {
        w.Record(
            {renamed.Written("sample", s, state.SampleNames[static_cast<size_t>(s)]), symbols[s - 1], colours[s - 1]},
            LineEnd::Continue);
        for (int e = 1; e <= elements; ++e) w.Record(state.SampleValues(s, e), LineEnd::Continue);
        w.EndLine();
    }
    for (size_t k = 0; k < entries.size(); ++k)
        w.Record(renamed.Written("legend label", static_cast<int>(k + 1), LegendLabelOfPair(state, entries[k])),
                 LineEnd::End);

    const GraphState& gs = state.graphs;
    const int H = std::clamp<int>(gs.HighestGraphSlot, 0, kGraphSlots);
    // A slot is saved only when its flag and its window agree; the flags written below tell the
    // reader which slots have a block.
    auto loaded = [&gs](int g) { return gs.GraphWindowLoaded[static_cast<size_t>(g)] == -1 && gs.HasGraphWindow(g); };
    for (int g = 1; g <= H; ++g)
        if (loaded(g))
            if (const QString why = SlotNotWritable(gs, g, elements); !why.isEmpty()) return failed(why);
    w.Record(state.ElementCountLoaded, LineEnd::End);
    w.Record(H, LineEnd::End);
    for (int g = 1; g <= H; ++g) w.Record(loaded(g) ? 1 : 0, LineEnd::End);
    try {
        for (int g = 1; g <= H; ++g)
            if (loaded(g)) WriteSlot(state, g, w, renamed);
    } catch (const SaveError& e) {
        return failed(e.what);
    }
    if (QString why; !w.Commit(&why)) return failed(why);
    if (notice) {
        *notice = renamed.Notice();
        if (const int unplotted = SamplesPlottedAfterOpen(state, symbols, samples); unplotted > 0) {
            const QString text = QStringLiteral(
                                     "A project file keeps no plot flag and no filter, so samples not plotted will "
                                     "be plotted when the project is opened (not plotted now: %1 of %2).")
                                     .arg(unplotted)
                                     .arg(samples);
            *notice = notice->isEmpty() ? QStringLiteral("The project was saved. ") + text
                                        : *notice + QStringLiteral("\n\n") + text;
        }
    }
    return true;
}

// ------------------------------------------------------------------ open --

namespace {

// Carries a refusal with its line number from any depth of the reading functions to
// ReadProjectFile, the one place that catches it.
struct OpenError {
    QString what;
};

// Adds checks to a TextRecordReader it does not own; the reader must live as long as this object.
// Both work on the same position in the file, so calls to either may be mixed.
class ProjectReader {
public:
    explicit ProjectReader(TextRecordReader& r) : r_(r) {}

    [[noreturn]] void Fail(const QString& what) const {
        throw OpenError{QStringLiteral("line %1: %2").arg(r_.LineNumber()).arg(what)};
    }
    // A whole number within lo..hi, else the file is refused naming the limit.
    int Count(const char* what, int lo, int hi) {
        // Taken before the read, because reading may move on to the next line and the message
        // should name the line of the value.
        const int line = r_.LineNumber();
        const double v = r_.ReadNumber();
        // The range first: a number beyond int cannot be converted to one.
        if (!(v >= lo && v <= hi) || v != std::trunc(v))
            throw OpenError{QStringLiteral("line %1: %2 is %3; it must be a whole number from %4 to %5")
                                .arg(line)
                                .arg(QLatin1String(what))
                                .arg(NumberText(v))
                                .arg(lo)
                                .arg(hi)};
        return static_cast<int>(v);
    }
    // A value the program keeps in single precision; one beyond its range
    // would be kept as infinite, which no save could write back.
    float Single(const char* what) {
        const int line = r_.LineNumber();
        const double v = r_.ReadNumber();
        // The negated test also refuses a value that is not a number, for which the comparison is
        // false.
        if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
            throw OpenError{QStringLiteral("line %1: %2 is %3, beyond the single-precision range (3.4E+38)")
                                .arg(line)
                                .arg(QLatin1String(what))
                                .arg(NumberText(v))};
        return static_cast<float>(v);
    }
    TextRecordReader& r() { return r_; }

private:
    TextRecordReader& r_;
};

// Undoes WriteApex: a quoted field is a label even when it holds digits, and a bare number must be
// a column the data set has, or 0.
QVariant ReadApex(TextRecordReader& r, int elements, ProjectReader& pr) {
    const RecordField f = r.ReadField();
    if (f.quoted) return f.text;
    if (!f.number) pr.Fail(QStringLiteral("an apex is neither a number nor a quoted label"));
    const double v = *f.number;
    if (!(v >= 0 && v <= elements) || v != std::trunc(v))
        pr.Fail(QStringLiteral("an apex column is %1; the data set has %2 columns").arg(NumberText(v)).arg(elements));
    return static_cast<int16_t>(v);
}

ProjectModel ReadModel(ProjectReader& pr) {
    TextRecordReader& r = pr.r();
    ProjectModel m;
    for (QString& h : m.header) h = r.ReadLine();
    const int n = pr.Count("a model's element count", 0, kMaxDescriptionNames);
    for (int i = 0; i < n; ++i) m.names.push_back(r.ReadLine());
    if (pr.Count("a model's repeated element count", 0, kMaxDescriptionNames) != n)
        pr.Fail(QStringLiteral("a model's element count is not repeated the same"));
    for (int i = 0; i < n; ++i) m.dLines.push_back(r.ReadLine().trimmed());
    ModelCurve& c = m.curve;
    c.rows = static_cast<int16_t>(pr.Count("a model curve's element count", 0, kMaxModelRows));
    c.steps = static_cast<int16_t>(pr.Count("a model curve's step count", 0, 5000));
    for (double& v : c.style) v = r.ReadNumber();
    for (int i = 0; i < c.rows; ++i) c.names.push_back(r.ReadText());
    // One value for each element at each step: 3 elements and 200 steps give 600 numbers. An empty
    // curve skips the read below, as its vector has no storage to read into.
    c.values.resize(static_cast<size_t>(c.rows) * static_cast<size_t>(c.steps));
    if (!c.values.empty()) r.ReadNumbers(c.values.data(), c.values.size());
    return m;
}

// Every value goes into a ProjectSlot and none into the state, so a fault found in a later slot
// leaves the session as it was. The limits come from the counts read at the head of the file,
// which is why elements and samples are passed in.
ProjectSlot ReadSlot(ProjectReader& pr, int g, int elements, int samples) {
    TextRecordReader& r = pr.r();
    ProjectSlot s;
    s.g = g;
    s.axisMode = r.ReadLine();
    r.SkipField();  // the slot number: the slot is the block's place
    for (int16_t& k : s.kind) k = r.ReadNumber() == 1 ? -1 : 0;
    s.diagramName = r.ReadText();
    s.pictureWidth = r.ReadNumber();
    s.pictureHeight = r.ReadNumber();
    // Entries 6 and 7 are the axis columns and must lie within this project's own data set; the
    // six before them are taken as they come.
    for (int i = 0; i < 8; ++i) {
        if (i >= 6) s.sizes[static_cast<size_t>(i)] = static_cast<int16_t>(pr.Count("an axis column", 0, elements));
        else s.sizes[static_cast<size_t>(i)] = r.ReadInt16();
    }
    for (QVariant& a : s.apex) a = ReadApex(r, elements, pr);
    for (double& v : s.range) v = r.ReadNumber();
    const int P = pr.Count("a graph's point count", 0, kMaxRegisteredPoints);
    s.points.resize(static_cast<size_t>(P));
    for (ProjectSlot::Point& p : s.points) {
        p.screenX = r.ReadNumber();
        p.screenY = r.ReadNumber();
        p.dataX = pr.Single("a point's x value");
        p.dataY = pr.Single("a point's y value");
        p.name = r.ReadText();
    }
    // The file has a pattern for every sample, the state room for fewer. With 60 samples all 900
    // values are read, to keep the place in the file, and 750 are kept.
    const int kept = std::min(samples, kMaxPatternsPerGraph);
    s.patterns.resize(static_cast<size_t>(kept) * kPatternValues);
    for (int k = 1; k <= samples; ++k)
        for (int i = 1; i <= kPatternValues; ++i) {
            const float v = pr.Single("a pattern value");
            if (k <= kept) s.patterns[static_cast<size_t>((k - 1) * kPatternValues + (i - 1))] = v;
        }
    // The first copy of the names and the count is read past; the count is still range-checked.
    r.ReadLine();
    r.ReadLine();
    pr.Count("a graph's sample count", 0, kMaxPatternsPerGraph);
    s.spiderSampleCount = static_cast<int16_t>(pr.Count("a graph's sample count", 0, kMaxPatternsPerGraph));
    s.normFile = r.ReadLine();
    s.sampleList = r.ReadLine();
    // An empty name is accepted; a name that matches none of the known tables refuses the file.
    if (s.kind[1] == -1 && !s.normFile.isEmpty() && ReeDialogTextOfFile(s.normFile).isEmpty())
        pr.Fail(QStringLiteral("the REE graph's normalisation %1 is not one of the program's tables").arg(s.normFile));
    s.modelXRow = static_cast<int16_t>(pr.Count("a model row", 0, kMaxModelRows));
    s.modelYRow = static_cast<int16_t>(pr.Count("a model row", 0, kMaxModelRows));
    const int M = pr.Count("a graph's model count", 0, kMaxModelsPerGraph);
    for (int k = 1; k <= M; ++k) s.models.push_back(ReadModel(pr));
    return s;
}

ProjectImage ReadImage(TextRecordReader& r) {
    ProjectReader pr(r);
    ProjectImage im;
    DataSetImage& d = im.data;
    d.elementCount = static_cast<int16_t>(pr.Count("the column count", 0, kMaxColumns));
    d.sampleCount = static_cast<int16_t>(pr.Count("the sample count", 0, kMaxSamples));
    d.legendCount = static_cast<int16_t>(pr.Count("the legend count", 0, kMaxLegend));
    // One field left by the end of the counts line, then the three column headings.
    for (int i = 0; i < 4; ++i) r.SkipField();
    for (int e = 1; e <= d.elementCount; ++e) d.elementNames.push_back(PlainColumnName(r.ReadText()));
    d.samples.resize(static_cast<size_t>(d.sampleCount));
    d.valueBlock.resize(static_cast<size_t>(d.sampleCount) * static_cast<size_t>(d.elementCount));
    for (int s = 0; s < d.sampleCount; ++s) {
        // Clears the extra field of the line before: that of the headings for the first sample,
        // otherwise the previous sample's.
        r.SkipField();
        DataSetImage::Sample& smp = d.samples[static_cast<size_t>(s)];
        smp.name = r.ReadText();
        smp.symbol = r.ReadInt16();
        smp.colour = r.ReadInt16();
        smp.plotFlag = 1;  // the file carries no plot flag
        if (d.elementCount > 0)
            r.ReadNumbers(d.valueBlock.data() + static_cast<size_t>(s) * d.elementCount, d.elementCount);
    }
    // The same extra field after the last sample line, or after the headings when there are no
    // samples.
    r.SkipField();
    // Labels carry no pair in the file; InstallProject matches them by position to the pairs it
    // derives again from the samples.
    for (int k = 0; k < d.legendCount; ++k) im.labels.push_back(r.ReadText());
    im.elementCountLoaded = r.ReadInt16();
    im.highestSlot = static_cast<int16_t>(pr.Count("the highest graph slot", 0, kGraphSlots));
    std::vector<int> flags;
    // All flags stand together ahead of the blocks, so they are collected first; a slot with flag
    // 0 has no block to read.
    for (int g = 1; g <= im.highestSlot; ++g) flags.push_back(r.ReadNumber() == 1 ? 1 : 0);
    for (int g = 1; g <= im.highestSlot; ++g)
        if (flags[static_cast<size_t>(g - 1)] == 1)
            im.slotBlocks.push_back(ReadSlot(pr, g, d.elementCount, d.sampleCount));
    return im;
}

// The bytes of a model's two files in the model writer's form.
std::string DescriptionBytes(const ProjectModel& m) {
    std::string out;
    auto line = [&out](const QString& t) {
        out += t.toLatin1().toStdString();
        out += "\r\n";
    };
    for (const QString& h : m.header) line(h);
    out += IntegerForm(static_cast<long long>(m.names.size())) + "\r\n";
    for (const QString& n : m.names) line(n);
    for (const QString& dl : m.dLines) line(dl);
    return out;
}

std::string CurveBytes(const ModelCurve& c) {
    std::string line;
    std::string head[8] = {IntegerForm(c.rows), IntegerForm(c.steps)};
    for (int i = 0; i < 6; ++i) head[i + 2] = NumberForm(c.style[static_cast<size_t>(i)], NumberPrecision::Double);
    for (int f = 0; f < 8; ++f) {
        // Pads to the next 14-column zone with at least one blank: a line of 2 characters grows to
        // 14, one that already fills 14 grows to 28, so two values never run together.
        if (f > 0) line.append((line.size() / 14 + 1) * 14 - line.size(), ' ');
        line += head[f];
    }
    std::string out = line + "\r\n";
    for (const QString& n : c.names) out += n.toLatin1().toStdString() + "\r\n";
    for (double v : c.values) out += NumberForm(v, NumberPrecision::Double) + "\r\n";
    return out;
}

std::string ListFileBytes(const QStringList& names) {
    // The writer serves only to form the bytes; it is never committed, so no file of that name is
    // made.
    TextRecordWriter w("unused");
    for (const QString& n : names) w.Record({StorableName(n)}, LineEnd::End);
    return w.Bytes();
}

// Needs the data set already installed, since the sample names of the list are looked up in the
// state. Sets CurrentGraph as it goes, so after several slots the last one installed is current.
void InstallSlot(AppState& state, const ProjectSlot& s, int samples) {
    GraphState& gs = state.graphs;
    const int g = s.g;
    const auto G = static_cast<size_t>(g);
    gs.CurrentGraph = static_cast<int16_t>(g);
    gs.GraphAxisMode[G] = s.axisMode;
    gs.GraphIsXY[G] = s.kind[0];
    gs.GraphIsREE[G] = s.kind[1];
    gs.GraphIsSpider[G] = s.kind[2];
    gs.GraphIsTriangular[G] = s.kind[3];
    gs.GraphDiagramName[G] = s.diagramName;
    gs.GraphPictureWidth[G] = s.pictureWidth;
    gs.GraphPictureHeight[G] = s.pictureHeight;
    // The order has to match the eight values of WriteSlot, as that of the range array below has
    // to match its six; a swap would put a width into a column without any error.
    int16_t* sizes[8] = {&gs.GraphPlotWidth[G],  &gs.GraphPlotHeight[G],      &gs.GraphTriangleSize[G],
                         &gs.GraphSymbolSize[G], &gs.GraphSymbolLineWidth[G], &gs.GraphLineWidth[G],
                         &gs.GraphXElement[G],   &gs.GraphYElement[G]};
    for (int i = 0; i < 8; ++i) *sizes[i] = s.sizes[static_cast<size_t>(i)];
    gs.GraphApexTop[G] = s.apex[0];
    gs.GraphApexLeft[G] = s.apex[1];
    gs.GraphApexRight[G] = s.apex[2];
    double* range[6] = {&gs.GraphXMax[G], &gs.GraphXMin[G],  &gs.GraphYMax[G],
                        &gs.GraphYMin[G], &gs.GraphXStep[G], &gs.GraphYStep[G]};
    for (int i = 0; i < 6; ++i) *range[i] = s.range[static_cast<size_t>(i)];
    gs.GraphPointCount[G] = static_cast<int16_t>(s.points.size());
    for (size_t i = 0; i < s.points.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        state.points.PointScreenX(n, g) = s.points[i].screenX;
        state.points.PointScreenY(n, g) = s.points[i].screenY;
        state.points.PointDataX(n, g) = s.points[i].dataX;
        state.points.PointDataY(n, g) = s.points[i].dataY;
        state.points.PointSampleName(n, g) = s.points[i].name;
    }
    const int kept = std::min(samples, kMaxPatternsPerGraph);
    for (int k = 1; k <= kept; ++k)
        for (int i = 1; i <= kPatternValues; ++i)
            gs.PatternLog[G][static_cast<size_t>(i)][static_cast<size_t>(k)] =
                s.patterns[static_cast<size_t>((k - 1) * kPatternValues + (i - 1))];
    gs.GraphSpiderNormFile[G] = s.normFile;
    gs.GraphSpiderSampleList[G] = s.sampleList;
    gs.GraphSpiderSampleCount[G] = s.spiderSampleCount;
    const QStringList listed = SplitStoredSampleList(s.sampleList, s.spiderSampleCount);
    // All places are set, those past the end of the list to 0, so no sample of the slot's earlier
    // graph remains.
    for (int i = 1; i <= kMaxPatternsPerGraph; ++i)
        gs.GraphSpiderSample[G][static_cast<size_t>(i)] =
            i <= listed.size() ? FindSampleFirst(state, listed[i - 1]) : int16_t{0};
    gs.GraphModelXRow[G] = s.modelXRow;
    gs.GraphModelYRow[G] = s.modelYRow;
    gs.GraphModelCount[G] = static_cast<int16_t>(s.models.size());
    // Not carried by the file: no spider models, and a diagram size the
    // ternary drawing accepts.
    gs.GraphSpiderModelCount[G] = 0;
    gs.GraphPatternCount[G] = 0;  // the patterns are counted again when it is redrawn
    if (gs.GraphDiagramSize[G] < 1 || gs.GraphDiagramSize[G] > 3) gs.GraphDiagramSize[G] = 2;
    gs.GraphSlotUsed[G] = 1;
    // Its points and patterns are those of the data set just installed.
    gs.GraphFromEarlierData[G] = false;
}

}  // namespace

// Changes nothing in the session: the result is a complete image or, with the reason in *error,
// none. Two error types are caught, OpenError for content refused here and TextRecordError from
// the record reader.
std::optional<ProjectImage> ReadProjectFile(const AppState& state, const QString& path, QString* error) {
    (void)state;
    TextRecordReader r;
    QString why;
    if (!r.Open(std::filesystem::path(path.toStdString()), &why)) {
        if (error) *error = kProjectOpenErrorText + QStringLiteral(": ") + why;
        return std::nullopt;
    }
    try {
        return ReadImage(r);
    } catch (const OpenError& e) {
        if (error) *error = kProjectOpenErrorText + QStringLiteral(": ") + e.what;
    } catch (const TextRecordError& e) {
        if (error) *error = kProjectOpenErrorText + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
    }
    return std::nullopt;
}

// Takes an image that ReadProjectFile has accepted. The files go first because theirs is the step
// that can report failure here, and at that point the state is untouched; from the data set on
// there is no return with false.
bool InstallProject(AppState& state, const ProjectImage& image, const QString& path,
                    const std::function<void()>& afterData, QString* error) {
    // 1. The files of the slotBlocks, whole or not at all.
    // Written together (platform/file_replace.h): a program killed among the
    // renames leaves a journal that the next reader finishes, so no model's
    // description ever stands beside another project's curve.
    std::vector<FileBytes> files;
    const auto folder = state.DataFolder();
    for (const ProjectSlot& s : image.slotBlocks) {
        for (size_t k = 0; k < s.models.size(); ++k) {
            const int model = static_cast<int>(k) + 1;
            files.push_back({ModelExplainFileName(folder, s.g, model), DescriptionBytes(s.models[k])});
            files.push_back({ModelCurveFileName(folder, s.g, model), CurveBytes(s.models[k].curve)});
        }
        const bool ree = s.kind[1] == -1, spider = s.kind[2] == -1;
        if (ree || spider)
            files.push_back({SampleListFilePath(state, s.g, ree),
                             ListFileBytes(SplitStoredSampleList(s.sampleList, s.spiderSampleCount))});
    }
    if (QString why; !ReplaceFilesTogether(files, &why))
        return Failed(error, kProjectOpenErrorText + QStringLiteral(": ") + why);

    // 2. The data set; the labels go to the pairs of the new table in legend
    // order, and the positions above them hold no pair.
    DataSetImage data = image.data;
    // The legend is derived again from the samples by the rule the save used, so pair k here is
    // the pair whose label stands at place k in the file.
    const std::vector<LegendPair> entries = LegendEntriesOf(data.sampleCount, [&data](int r) {
        const DataSetImage::Sample& s = data.samples[static_cast<size_t>(r - 1)];
        return LegendPair{s.symbol, s.colour};
    });
    data.legend.clear();
    for (int k = 1; k <= kMaxLegend; ++k) {
        DataSetImage::LegendRecord rec;
        if (k <= static_cast<int>(image.labels.size())) rec.label = image.labels[static_cast<size_t>(k - 1)];
        if (k <= static_cast<int>(entries.size())) {
            rec.symbol = entries[static_cast<size_t>(k - 1)].symbol;
            rec.colour = entries[static_cast<size_t>(k - 1)].colour;
        }
        data.legend.push_back(rec);
    }
    data.legendComplete = true;
    InstallDataSet(state, data, path);
    // The callback sees the new data set before the file's slots are installed, so it cannot undo
    // them.
    if (afterData) afterData();
    // Set after the install and the callback, so the file's value is the one that stands.
    state.ElementCountLoaded = image.elementCountLoaded;

    // 3. The slotBlocks.  Windows still open stay in use, so the highest slot is
    // the larger of the session's and the file's.
    for (const ProjectSlot& s : image.slotBlocks) InstallSlot(state, s, data.sampleCount);
    state.graphs.HighestGraphSlot = std::max(state.graphs.HighestGraphSlot, image.highestSlot);
    return true;
}

}  // namespace kalvora
