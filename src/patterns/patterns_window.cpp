#include "patterns/patterns_window.h"

#include "patterns/eu_anomaly_dialog.h"
#include "patterns/pattern_drawing.h"
#include "patterns/pattern_plot.h"
#include "patterns/ree.h"
#include "patterns/ree_spiders_dialog.h"
#include "patterns/sample_picker_dialog.h"
#include "patterns/space_key_filter.h"
#include "patterns/spider.h"
#include "patterns/spiders_dialog.h"
#include "patterns/y_range_dialog.h"
#include "platform/flex_grid_widget.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "state/app_state.h"
#include "state/form_names.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <optional>

namespace kalvora {

namespace {

// Form9, the REE data table: the samples with three REE columns.
class ReeTableWindow : public QWidget {
public:
    ReeTableWindow(AppState& state, WindowHost& host) : state_(state), host_(host) {
        setObjectName(kReeTableForm);
        setWindowTitle(QStringLiteral("REE data table"));
        grid.SetRows(2);
        grid.SetCols(4);
        grid.SetTextMatrix(0, 1, QStringLiteral("Eu/Eu*"));
        grid.SetTextMatrix(0, 2, QStringLiteral("Yb/Yb*"));
        grid.SetTextMatrix(0, 3, QStringLiteral("Sum(REE)"));
        grid.SetColWidth(0, 3000);
        auto* lay = new QVBoxLayout(this);
        view = new FlexGridWidget(grid, this);
        view->setObjectName(QStringLiteral("MSFG1"));
        view->ApplyColumnWidths();
        lay->addWidget(view);
        auto* close = new QPushButton(QStringLiteral("Close (SpaceBar)"), this);
        close->setObjectName(QStringLiteral("Command1"));
        lay->addWidget(close, 0, Qt::AlignRight);
        connect(close, &QPushButton::clicked, this, [this] { host_.HideChild(this); });
        (new SpaceKeyFilter(this, [this] { host_.HideChild(this); }))->Watch({view});
        connect(view, &FlexGridWidget::rightButtonReleased, this, [this](QPoint at) {
            state_.PopupTable = QStringLiteral("REE");
            if (QMenu* m = host_.Menu(QStringLiteral("mnuPopup1"))) m->popup(at);
        });
    }
    // After a data load: the sample names and the "mean" row.
    void Fill() {
        const int n = state_.SampleCount;
        const FlexGridFill fill(grid);
        grid.SetRows(n + 2);
        for (int s = 1; s <= n; ++s) grid.SetTextMatrix(s, 0, state_.SampleNames[static_cast<size_t>(s)]);
        grid.SetTextMatrix(n + 1, 0, QStringLiteral("mean"));
    }
    FlexGridModel grid;
    FlexGridWidget* view;

private:
    AppState& state_;
    WindowHost& host_;
};

template <typename T>
T* Form(WindowHost& host, const char* name) {
    return dynamic_cast<T*>(host.Window(QLatin1String(name)));
}

QStringList SampleNames(const AppState& s) {
    QStringList names;
    for (int i = 1; i <= s.SampleCount; ++i) names << s.SampleNames[static_cast<size_t>(i)];
    return names;
}

}  // namespace

void ModifySpider(AppState& state, WindowHost& host) {
    GraphState& gs = state.graphs;
    const int g = gs.CurrentGraph;
    if (!IsGraphSlot(g)) return;
    const auto G = static_cast<size_t>(g);
    const bool ree = gs.GraphIsREE[G] == kTrue, spider = gs.GraphIsSpider[G] == kTrue;
    if (!ree && !spider) return;
    const int count = gs.GraphSpiderSampleCount[G];
    const QStringList names = SplitStoredSampleList(gs.GraphSpiderSampleList[G], count);
    for (int i = 0; i < names.size() && i < kMaxSpiderListNames; ++i)
        state.patterns.SpiderSampleNames[static_cast<size_t>(i + 1)] = names[i];
    gs.SpiderReplot = kTrue;
    if (ree)
        Form<ReeSpidersDialog>(host, kReeSpidersForm)
            ->OpenForModify(ReeDialogTextOfFile(gs.GraphSpiderNormFile[G]), names, count);
    else Form<SpidersDialog>(host, kSpidersForm)->OpenForModify(names, count);
}

void OpenEuAnomalyDialog(AppState& state, WindowHost& host, const QString& tableFile) {
    QString error;
    if (!LoadReeTableForAnomaly(state, tableFile, &error)) {
        host.Prompt().Message(QStringLiteral("An Error Occurred: ") + error, MsgButtons::Ok, QStringLiteral("Error"));
        return;
    }
    auto* f = Form<EuAnomalyDialog>(host, kEuAnomalyForm);
    f->setWindowTitle(QStringLiteral("Eu/Eu*"));
    f->label2->setText(QStringLiteral("Sm-Gd mean:"));
    state.patterns.AnomalyElement = QStringLiteral("Eu");
    host.ShowChild(f);
}

namespace {

// What the REE spiders dialog, made at its first use, takes over from the
// start-up and the loads before it: the default table as read at start-up
// and the sample names of the last load.
struct ReeDialogStart {
    std::optional<std::array<QString, 16>> table;
    std::optional<QStringList> candidates;
};

// The subsystem's forms, each made at its first reference.
void RegisterPatternForms(AppState& state, WindowHost& host, const std::shared_ptr<ReeDialogStart>& start) {
    WindowHost* h = &host;
    AppState* s = &state;
    host.RegisterWindow(kReeSpidersForm, [s, h, start] {
        auto* d = new ReeSpidersDialog(*s, *h, nullptr, start->table ? &*start->table : nullptr);
        start->table.reset();
        if (start->candidates) d->FillCandidates(*start->candidates);
        start->candidates.reset();
        h->FrameFixed(d);
        d->openPicker = [s, h, d] {
            // Candidates from the top, the list on the right; one row per sample.
            Form<SamplePickerDialog>(*h, kSamplePickerForm)
                ->Open(s->SampleCount, d->Candidates(), d->List(),
                       [d](const QStringList& names) { d->SetList(names); });
            s->patterns.SampleChooserMode = 1;
        };
        return d;
    });
    host.RegisterWindow(kSpidersForm, [s, h] {
        auto* d = new SpidersDialog(*s, *h);
        h->FrameFixed(d);
        d->openPicker = [s, h, d] {
            s->patterns.SampleChooserMode = 2;
            Form<SamplePickerDialog>(*h, kSamplePickerForm)
                ->Open(s->SampleCount, SampleNames(*s), d->List(),
                       [d](const QStringList& names) { d->SetList(names); });
        };
        return d;
    });
    // Every form of the subsystem is a fixed-size tool window.
    auto fixed = [h](QWidget* w) {
        h->FrameFixed(w);
        return w;
    };
    host.RegisterWindow(kReeTableForm, [s, h, fixed] { return fixed(new ReeTableWindow(*s, *h)); });
    host.RegisterWindow(kEuAnomalyForm, [s, h, fixed] { return fixed(new EuAnomalyDialog(*s, *h)); });
    host.RegisterWindow(kYRangeForm, [s, h, fixed] { return fixed(new YRangeDialog(*s, *h)); });
    host.RegisterWindow(kSamplePickerForm, [h, fixed] { return fixed(new SamplePickerDialog(*h)); });
}

// The REE and spider items of the menu, and the tables filled after a load.
void AddPatternActions(AppState& state, WindowHost& host, const std::shared_ptr<ReeDialogStart>& start) {
    WindowHost* h = &host;
    AppState* s = &state;
    host.OnAction(QStringLiteral("opzREE"), [h] { Form<ReeSpidersDialog>(*h, kReeSpidersForm)->OpenFromMenu(); });
    host.OnAction(QStringLiteral("opzOtherSpi"), [h] { Form<SpidersDialog>(*h, kSpidersForm)->OpenFromMenu(); });
    host.OnAction(QStringLiteral("opzREETable"), [s, h] {
        // The table is shown only once it is ready, and nothing makes it so:
        // the item says so instead of doing nothing.
        if (s->ReeTableReady == kTrue) h->ShowChild(h->Window(kReeTableForm));
        else h->Prompt().Message(kReeTableNotReady, MsgButtons::Ok, kProgramTitle, MsgIcon::Information);
    });
    host.OnAction(QStringLiteral("opzModSpi"), [s, h] { ModifySpider(*s, *h); });

    QObject::connect(&state.events, &AppEvents::dataSetInstalled, &host.HostObject(), [s, h, start] {
        Form<ReeTableWindow>(*h, kReeTableForm)->Fill();
        // The REE spiders dialog not made yet takes the names when it is.
        if (auto* d = dynamic_cast<ReeSpidersDialog*>(h->ExistingWindow(QLatin1String(kReeSpidersForm))))
            d->FillCandidates(SampleNames(*s));
        else start->candidates = SampleNames(*s);
    });
}

// The graph window's hover and double clicks on a pattern.
void ConnectPatternGraphEvents(AppState& state, WindowHost& host) {
    WindowHost* h = &host;
    AppState* s = &state;
    QObject* context = &host.HostObject();
    QObject::connect(&state.events, &AppEvents::highlightPattern, context, [s, h](int g, int k) {
        GraphState& gs = s->graphs;
        if (!IsGraphSlot(g)) return;
        gs.CurrentGraph = static_cast<int16_t>(g);
        auto status = [h](const QString& t) { h->SetPanelText(1, t); };
        if (gs.GraphIsREE[static_cast<size_t>(g)] == kTrue) REE_Evidenzia(*s, k, status);
        else if (gs.GraphIsSpider[static_cast<size_t>(g)] == kTrue) SPIDER_Evidenzia(*s, k, status);
    });
    QObject::connect(&state.events, &AppEvents::graphDoubleClicked, context, [s, h](GraphDoubleClick what, int g) {
        if (what == GraphDoubleClick::ModifySpider) {
            s->graphs.CurrentGraph = static_cast<int16_t>(g);
            ModifySpider(*s, *h);
        } else if (what == GraphDoubleClick::PatternYRange) {
            if (!IsGraphSlot(g)) return;
            const auto G = static_cast<size_t>(g);
            if (s->graphs.GraphIsREE[G] != kTrue && s->graphs.GraphIsSpider[G] != kTrue) return;
            Form<YRangeDialog>(*h, kYRangeForm)->OpenFor(g);
        }
    });
}

// The Operation window's REE buttons.
void ConnectPatternOperationEvents(AppState& state, WindowHost& host) {
    WindowHost* h = &host;
    AppState* s = &state;
    QObject* context = &host.HostObject();
    QObject::connect(&state.events, &AppEvents::openEuAnomaly, context,
                     [s, h](const QString& file) { OpenEuAnomalyDialog(*s, *h, file); });
    QObject::connect(&state.events, &AppEvents::appendReeRatio, context,
                     [s, h](const QString& file, const QString& key) {
                         // A column that cannot be made is reported by the append itself.
                         static_cast<void>(AppendReeRatioColumn(*s, file, key, h->Prompt()));
                     });
    // The REE total asks for a sample's values and needs the answer.
    state.operations.reeSampleValues = [s](int smp, std::array<double, 16>& raw, std::array<double, 16>& norm) {
        if (smp < 1 || smp > s->SampleCount) return false;
        REE& ree = ReeObj(*s);
        ree.DeterminaREEPresenti();
        ree.DeterminaValoriREE(smp);
        raw = s->patterns.ReeRaw;
        norm = s->patterns.ReeNormalized;
        return true;
    };
}

}  // namespace

void InstallPatternsWindows(AppState& state, WindowHost& host) {
    auto start = std::make_shared<ReeDialogStart>();
    RegisterPatternForms(state, host, start);
    AddPatternActions(state, host, start);
    ConnectPatternGraphEvents(state, host);
    ConnectPatternOperationEvents(state, host);

    // The REE spiders dialog's load reads the default table at start-up; the
    // dialog itself is made at its first use and shows the table read here.
    // The REE table is made at its first use too (the first load fills it).
    std::array<QString, 16> shown;
    shown.fill(QStringLiteral("/"));
    static_cast<void>(ReadReeTableForDialog(state, ReeTableFileOfDialogText(QLatin1String(ReeTables()[0].dialogText)),
                                            &shown, nullptr));
    start->table = shown;
}

}  // namespace kalvora
