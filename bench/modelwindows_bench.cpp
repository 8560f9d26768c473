// The Models window's OK on a linear graph of a full data set (5000
// samples): an FC model of two rows over 500 steps (F from 0.002 to 1 in
// steps of 0.002) computed, its two files written, and the graph redrawn
// with the curve to the finished window and metafile (target: under
// 150 ms).

#include "bench_data.h"
#include "bench_graph.h"

#include "dataset/kvd_file.h"
#include "modelwindows/models_window.h"
#include "platform/scripted_prompter.h"
#include "plots/binary_plot.h"
#include "shell/main_window.h"
#include "state/app_state.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kalvora;

void BM_ModelsWindowOkFc500StepsOn5000Samples(benchmark::State& st) {
    bench::EnsureGuiApp();
    bench::FolderFixture f("kalvora_modelwindows_bench");
    ScriptedPrompter prompter;
    auto main = std::make_unique<MDIForm1>(f.state, prompter);
    main->MakeVisible();
    if (!OpenDataSetFile(f.state, QString::fromStdString(bench::LimitDataFile().string())).isEmpty()) {
        st.SkipWithError("no data set");
        return;
    }
    emit f.state.events.dataSetInstalled();
    const BinaryPlotTexts t{"C1", "C7", "LIN", "LIN", "500", "300", "Med", "2"};
    if (PlotBinary(f.state, prompter, t) != PlotOutcome::Drawn) {
        st.SkipWithError("no graph");
        return;
    }
    const int g = f.state.graphs.CurrentGraph;
    auto open = [&]() -> ModelsWindow* {
        f.state.graphs.GraphModelCount[g] = 0;
        f.state.graphs.ClickedGraph = static_cast<int16_t>(g);
        main->Action("opzModelEvsE")->trigger();
        auto* w = qobject_cast<ModelsWindow*>(main->ExistingWindow("Form12"));
        if (!w) return nullptr;
        w->Combo("Combo6")->setEditText("FC");
        w->Combo6_Click();
        w->Combo("Combo1")->setEditText(f.state.SampleNames[1]);
        w->DBox(0)->setText("0.5");
        w->DBox(1)->setText("2");
        w->Box("Text2_1")->setText("0.002");
        w->Box("Text3_1")->setText("1");
        w->Box("Text4_1")->setText("0.002");
        return w;
    };
    for (auto _ : st) {
        st.PauseTiming();
        ModelsWindow* w = open();
        QCoreApplication::processEvents();
        st.ResumeTiming();
        if (!w) {
            st.SkipWithError("no Models window");
            break;
        }
        w->Command1_Click();
        QCoreApplication::processEvents();
        if (f.state.graphs.GraphModelCount[g] != 1) {
            const std::string why =
                prompter.records.empty() ? std::string("no model") : prompter.records.back().text.toStdString();
            st.SkipWithError(why.c_str());
            break;
        }
    }
    // The steps the accumulated F loop took (the last, 0.002, may be missed
    // by the sum).
    st.counters["steps"] = f.state.operations.models.ModelStepCount;
    main.reset();
}
BENCHMARK(BM_ModelsWindowOkFc500StepsOn5000Samples)->Unit(benchmark::kMillisecond);

}  // namespace
