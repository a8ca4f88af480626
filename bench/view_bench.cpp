// The view's repaint at other zooms: one full repaint of a 1600 x 1000 viewport onto a
// 4000 x 3000 picture with all four panes drawn, at "fit", at 100 % and at 32x; the repaint
// right after a command (the reduced copies rebuilt); and every command with the real view as
// its echo link, at "fit", against the same command with no link.
//
//   tavro_view_bench [Google Benchmark flags]
#include "bench/bench_commands.h"
#include "bench/bench_picture.h"

#include "doc/image_document.h"
#include "platform/message_box.h"
#include "view/four_pane_view.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {
constexpr int kWidth = 4000, kHeight = 3000;
const QSize kViewport(1600, 1000);

struct CViewFixture {
    CTavroDoc doc;
    std::unique_ptr<CTavroView> pView;

    CViewFixture()
    {
        if (!doc.OnOpenImage(MakeBenchPicture(kWidth, kHeight)))
            std::fprintf(stderr, "tavro_view_bench: cannot open the picture\n");
        doc.OnCmdMsg(ID_SEG_SOBEL);  // every pane captioned
        pView = std::make_unique<CTavroView>(doc);
        pView->setFrameShape(QFrame::NoFrame);
        // The viewport stays 1600 x 1000 whatever the zoom.
        pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pView->resize(kViewport);
        pView->show();
        pView->OnInitialUpdate();
        QCoreApplication::processEvents();
    }

    // Zoom, then the content point at the viewport's centre on the grid's centre, where the
    // four panes meet (at "fit" the whole grid shows anyway).
    void Show(const CZoom& zoom)
    {
        if (zoom.nNum == 0)
            pView->OnZoomCommand(ID_VIEW_ZOOM_FIT);
        else
            pView->SetZoom(zoom);
        const QPoint ptCentre = pView->GetTransform().PlaceOf(QRect(kWidth, kHeight, 1, 1)).topLeft() +
                                pView->GetScrollPosition();
        pView->ScrollToPosition(ptCentre - QPoint(kViewport.width() / 2, kViewport.height() / 2));
        QCoreApplication::processEvents();
    }
    void Repaint() { pView->viewport()->repaint(); }
};

// Made at the first benchmark that needs it, and gone before the application is.
std::unique_ptr<CViewFixture> s_pFixture;

CViewFixture& Fixture()
{
    if (!s_pFixture)
        s_pFixture = std::make_unique<CViewFixture>();
    return *s_pFixture;
}

benchmark::internal::Benchmark* Register(const std::string& strName, std::function<void(benchmark::State&)> fn)
{
    return benchmark::RegisterBenchmark(strName.c_str(), [fn](benchmark::State& state) { fn(state); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void RegisterRepaints()
{
    const std::pair<const char*, CZoom> zooms[] = {{"fit", CZoom{0, 1}}, {"100", CZoom{1, 1}}, {"32x", CZoom{32, 1}}};
    for (const auto& [pszName, zoom] : zooms) {
        Register(std::string("view/repaint/") + pszName, [zoom](benchmark::State& state) {
            CViewFixture& fx = Fixture();
            fx.Show(zoom);
            fx.Repaint();  // the reduced copies are built once, at the first repaint
            for (auto _ : state)
                fx.Repaint();
            state.counters["zoom_pct"] = fx.pView->GetZoom().Percent();
        });
    }
    // What the first repaint after a command costs at "fit": every reduced copy built afresh.
    Register("view/repaint/fit_after_command", [](benchmark::State& state) {
        CViewFixture& fx = Fixture();
        fx.Show(CZoom{0, 1});
        for (auto _ : state) {
            fx.pView->InvalidateAll();  // what the end of a command does
            fx.Repaint();
        }
    });
}

// Each command with the view at "fit" as its echo link and with none, in turns; the ratio of
// their best runs.
void RegisterEcho()
{
    for (const CBenchCommand& cmd : BenchCommands()) {
        Register(std::string("view/echo_fit/") + cmd.pszName, [&cmd](benchmark::State& state) {
            CViewFixture& fx = Fixture();
            fx.Show(CZoom{0, 1});
            fx.Repaint();
            double dBestAlone = 1e300, dBestEcho = 1e300;
            bool bEchoFirst = false;
            for (auto _ : state) {
                for (const bool bEcho : {bEchoFirst, !bEchoFirst}) {
                    fx.doc.SetEchoTarget(bEcho ? fx.pView.get() : nullptr);
                    const auto tStart = std::chrono::steady_clock::now();
                    fx.doc.OnCmdMsg(cmd.nID);
                    const std::chrono::duration<double, std::milli> dMs = std::chrono::steady_clock::now() - tStart;
                    double& dBest = bEcho ? dBestEcho : dBestAlone;
                    dBest = std::min(dBest, dMs.count());
                    // The repaint the command's end asks for, outside the timing.
                    fx.Repaint();
                }
                bEchoFirst = !bEchoFirst;
            }
            fx.doc.SetEchoTarget(nullptr);
            state.counters["echo_ms"] = dBestEcho;
            state.counters["alone_ms"] = dBestAlone;
            state.counters["ratio"] = dBestAlone > 0 ? dBestEcho / dBestAlone : 1.0;
        })->Iterations(9);
    }
}
} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetMessageBoxHandler([](const QString& strText) {
        std::fprintf(stderr, "tavro_view_bench: %s\n", strText.toUtf8().constData());
    });
    RegisterRepaints();
    RegisterEcho();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_pFixture.reset();
    return 0;
}
