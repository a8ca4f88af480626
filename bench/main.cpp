// The benchmark program: every command on generated pictures, with and without the echo link,
// side by side with the nearest OpenCV operation, against the cost of writing one pane's bytes,
// plus loading a large picture (BMP, PNG, JPEG), drawing the grid and replaying a few commands.
// Ends with the tables of ratios.
//
//   tavro_bench [--sizes=1024x768,4000x3000] [Google Benchmark flags]
//   tavro_bench --write-bmp=FILE [--sizes=WxH]    writes the benchmark picture as a 24-bit BMP
//   tavro_bench --write-encoded=FILE.png|FILE.jpg|FILE.tif [--sizes=WxH]   ... as a PNG, a JPEG or a TIFF
//   tavro_bench --write-smooth-bmp=FILE [--sizes=WxH]   a smooth picture (few large regions) as a BMP
//   tavro_bench --floor [--sizes=WxH] [--threads=N] [--turns=K] [--check]
//                                                 every command against a copy of its bytes
#include "bench/bench_commands.h"
#include "bench/bench_picture.h"
#include "bench/memory_floor.h"
#include "bench/peer.h"
#include "bench/ratio_report.h"

#include "doc/command_preview.h"
#include "doc/command_replay.h"
#include "doc/command_values.h"
#include "doc/image_document.h"
#include "doc/pixel_explain.h"
#include "output/png_writer.h"
#include "platform/echo_tracker.h"
#include "platform/message_box.h"
#include "view/grid_renderer.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
struct CSize {
    int nWidth, nHeight;
    std::string Name() const { return std::to_string(nWidth) + "x" + std::to_string(nHeight); }
};

// Everything one picture size needs, made on first use so that a filtered run only pays for
// the sizes it measures.
class CSizeFixture
{
public:
    explicit CSizeFixture(CSize size) : m_size(size) {}

    CTavroDoc& Doc()
    {
        if (!m_pDoc) {
            m_pDoc = std::make_unique<CTavroDoc>();
            if (!m_pDoc->OnOpenImage(Picture()))
                std::fprintf(stderr, "tavro_bench: cannot open a %s picture\n", m_size.Name().c_str());
        }
        return *m_pDoc;
    }
    CPeer& Peer()
    {
        if (!m_pPeer)
            m_pPeer = std::make_unique<CPeer>(Picture());
        return *m_pPeer;
    }
    CEchoTracker& Tracker() { return m_tracker; }
    const CSize& Size() const { return m_size; }
    std::size_t PaneBytes() const { return std::size_t(m_size.nWidth) * std::size_t(m_size.nHeight) * 4; }

private:
    const QImage& Picture()
    {
        if (m_picture.isNull())
            m_picture = MakeBenchPicture(m_size.nWidth, m_size.nHeight);
        return m_picture;
    }

    CSize m_size;
    QImage m_picture;
    std::unique_ptr<CTavroDoc> m_pDoc;
    std::unique_ptr<CPeer> m_pPeer;
    CEchoTracker m_tracker;  // the window's bookkeeping, drawing nothing
};

void SetPixels(benchmark::State& state, const CSizeFixture& fx, int nPanes)
{
    state.SetItemsProcessed(state.iterations() * std::int64_t(fx.Size().nWidth) * fx.Size().nHeight * nPanes);
}

benchmark::internal::Benchmark* Register(const std::string& strName, std::function<void(benchmark::State&)> fn)
{
    return benchmark::RegisterBenchmark(strName.c_str(), [fn](benchmark::State& state) { fn(state); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void RegisterReferences(CSizeFixture& fx)
{
    const std::string strSize = fx.Size().Name();
    // One pane's bytes written (memset) or copied (memcpy): what no pane operation can beat.
    auto pDst = std::make_shared<std::vector<unsigned char>>();
    auto pSrc = std::make_shared<std::vector<unsigned char>>();
    Register(strSize + "/ref/memset", [&fx, pDst](benchmark::State& state) {
        pDst->resize(fx.PaneBytes(), 1);
        for (auto _ : state) {
            std::memset(pDst->data(), int(state.iterations() & 0xFF), pDst->size());
            benchmark::ClobberMemory();
        }
        SetPixels(state, fx, 1);
    });
    Register(strSize + "/ref/memcpy", [&fx, pDst, pSrc](benchmark::State& state) {
        pDst->resize(fx.PaneBytes(), 1);
        pSrc->resize(fx.PaneBytes(), 2);
        for (auto _ : state) {
            std::memcpy(pDst->data(), pSrc->data(), pDst->size());
            benchmark::ClobberMemory();
        }
        SetPixels(state, fx, 1);
    });
}

void RegisterCommands(CSizeFixture& fx)
{
    const std::string strSize = fx.Size().Name();
    for (const CBenchCommand& cmd : BenchCommands()) {
        const std::string strBase = strSize + "/" + cmd.pszName;
        // Our command as its menu item runs it, echoing to the window's bookkeeping ...
        Register(strBase + "/echo", [&fx, &cmd](benchmark::State& state) {
            CTavroDoc& doc = fx.Doc();
            doc.SetEchoTarget(&fx.Tracker());
            for (auto _ : state)
                doc.OnCmdMsg(cmd.nID);
            doc.SetEchoTarget(nullptr);
            SetPixels(state, fx, cmd.nPanes);
        });
        // ... and with no window at all.
        Register(strBase + "/no_echo", [&fx, &cmd](benchmark::State& state) {
            CTavroDoc& doc = fx.Doc();
            doc.SetEchoTarget(nullptr);
            for (auto _ : state)
                doc.OnCmdMsg(cmd.nID);
            SetPixels(state, fx, cmd.nPanes);
        });
        // The two in turns, each run timed by hand: the ratio of their best runs is not thrown
        // off by what else the machine was doing in the minutes between the two rows above.
        Register(strBase + "/echo_pair", [&fx, &cmd](benchmark::State& state) {
            CTavroDoc& doc = fx.Doc();
            double dBestAlone = 1e300, dBestEcho = 1e300;
            bool bEchoFirst = false;
            for (auto _ : state) {
                for (const bool bEcho : {bEchoFirst, !bEchoFirst}) {
                    doc.SetEchoTarget(bEcho ? &fx.Tracker() : nullptr);
                    const auto tStart = std::chrono::steady_clock::now();
                    doc.OnCmdMsg(cmd.nID);
                    const std::chrono::duration<double, std::milli> dMs =
                        std::chrono::steady_clock::now() - tStart;
                    double& dBest = bEcho ? dBestEcho : dBestAlone;
                    dBest = std::min(dBest, dMs.count());
                }
                bEchoFirst = !bEchoFirst;
            }
            doc.SetEchoTarget(nullptr);
            state.counters["echo_ms"] = dBestEcho;
            state.counters["alone_ms"] = dBestAlone;
        });
        if (CPeer::PanesOf(cmd) > 0 && CPeer::IsAvailable()) {
            Register(strBase + "/peer", [&fx, &cmd](benchmark::State& state) {
                CPeer& peer = fx.Peer();
                for (auto _ : state)
                    peer.Run(cmd);
                SetPixels(state, fx, CPeer::PanesOf(cmd));
            });
        }
    }
}

// A replay run to its end at the top speed, in the steps of its frames (about 30 a second for
// two seconds): what it costs beside the command alone, and whether the top speed can be held.
void RegisterReplay(CSizeFixture& fx)
{
    for (UINT nID : {ID_SMOOTH_LOWPASS, ID_SEG_SOBEL, ID_SEG_REGIONGROW, ID_SEG_LINES}) {
        const CCommandDesc* pCmd = FindCommandDesc(nID);
        Register(fx.Size().Name() + "/" + pCmd->pszIdName + "/replay", [&fx, nID](benchmark::State& state) {
            CTavroDoc& doc = fx.Doc();
            doc.SetEchoTarget(nullptr);
            doc.OnCmdMsg(nID);
            CCommandReplay replay;
            qint64 nWrites = 0;
            for (auto _ : state) {
                if (replay.Start(doc, 0xFFFFFF) != EReplayStart::Started) {
                    state.SkipWithError("the replay did not start");
                    break;
                }
                const qint64 nFrame = std::max<qint64>(1, replay.TotalWrites() / 60);
                while (!replay.IsAtEnd())
                    replay.Advance(nFrame);
                nWrites = replay.TotalWrites();
                replay.Stop();
            }
            state.SetItemsProcessed(state.iterations() * nWrites);
        });
    }
}

void RegisterGrid(CSizeFixture& fx)
{
    Register(fx.Size().Name() + "/grid", [&fx](benchmark::State& state) {
        CTavroDoc& doc = fx.Doc();
        // Every pane captioned, as after a three-pane command.
        doc.OnCmdMsg(ID_SEG_SOBEL);
        for (auto _ : state) {
            QImage img = RenderGrid(doc);
            benchmark::DoNotOptimize(img);
        }
        SetPixels(state, fx, 4);
    });
}

// Writing the grid of a three-pane command as PNG, ours and the peer's, into memory; the
// counter is the file's size.
void RegisterGridPng(CSizeFixture& fx)
{
    Register(fx.Size().Name() + "/grid_png", [&fx](benchmark::State& state) {
        CTavroDoc& doc = fx.Doc();
        doc.OnCmdMsg(ID_SEG_SOBEL);
        const QImage img = RenderGrid(doc);
        // One thread, as the peer; the writer's default uses several.
        CPngOptions options;
        options.nThreads = int(state.range(0));
        for (auto _ : state) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            if (!WritePng(img, buffer, options)) {
                state.SkipWithError("the PNG writer failed");
                break;
            }
            state.counters["bytes"] = double(buffer.size());
        }
    })->ArgName("threads")->Arg(1)->Arg(0);
    if (!CPeer::IsAvailable())
        return;
    Register(fx.Size().Name() + "/grid_png/peer", [&fx](benchmark::State& state) {
        CTavroDoc& doc = fx.Doc();
        doc.OnCmdMsg(ID_SEG_SOBEL);
        CPngPeer peer(RenderGrid(doc));
        for (auto _ : state)
            state.counters["bytes"] = double(peer.Encode());
    });
}

// Explaining one pixel of a pane after its command ran, as a click on the pane does: in the
// middle of the picture and at the last pixel the command writes (for region growing the
// worst case, as the regions are grown in sweep order up to the pixel's own).
void RegisterExplain(CSizeFixture& fx)
{
    struct CExplainCase {
        UINT nID;
        const char* pszName;
        int nPane;
    };
    static constexpr CExplainCase kCases[] = {
        {ID_SHARPEN_LAP4, "ID_SHARPEN_LAP4", 1},   {ID_SMOOTH_MEDIAN_RECT, "ID_SMOOTH_MEDIAN_RECT", 1},
        {ID_SEG_SOBEL, "ID_SEG_SOBEL", 1},         {ID_SEG_REGIONGROW, "ID_SEG_REGIONGROW", 1},
        {ID_SEG_LINES, "ID_SEG_LINES", 2},         {ID_SEG_LINES, "ID_SEG_LINES", 3},
        {ID_HIST_AUTOSTRETCH_CUT, "ID_HIST_AUTOSTRETCH_CUT", 3},
    };
    for (const CExplainCase& c : kCases) {
        for (const bool bLast : {false, true}) {
            const std::string strName = fx.Size().Name() + "/explain/" + c.pszName + "/pane" +
                                        std::to_string(c.nPane) + (bLast ? "/last" : "/middle");
            Register(strName, [&fx, c, bLast](benchmark::State& state) {
                CTavroDoc& doc = fx.Doc();
                doc.OnCmdMsg(c.nID);
                const int x = bLast ? fx.Size().nWidth - 2 : fx.Size().nWidth / 2;
                const int y = bLast ? fx.Size().nHeight - 2 : fx.Size().nHeight / 2;
                for (auto _ : state) {
                    CPixelExplanation expl = ExplainPixel(doc, c.nPane, x, y);
                    if (expl.status != EExplainStatus::Explained) {
                        state.SkipWithError("the pixel was not explained");
                        break;
                    }
                    benchmark::DoNotOptimize(expl);
                }
            });
        }
    }
}

// OnOpenDocument of the benchmark picture in each kind a student brings: decoding, the pane
// bitmaps and the pixel buffer. The file is written once, on first use.
void RegisterLoad(CSizeFixture& fx, const QString& strDir)
{
    static const struct {
        const char* pszName;
        const char* pszExtension;
    } kKinds[] = {{"load_bmp24", "bmp"}, {"load_png", "png"}, {"load_jpeg", "jpg"}};
    for (const auto& kind : kKinds) {
        const QString strPath = strDir + "/bench_" + QString::fromStdString(fx.Size().Name()) + "." + kind.pszExtension;
        Register(fx.Size().Name() + "/" + kind.pszName, [&fx, strPath](benchmark::State& state) {
            if (!QFile::exists(strPath)) {
                const bool bBmp = strPath.endsWith(QLatin1String(".bmp"));
                if (!(bBmp ? WriteBenchBmp(strPath, fx.Size().nWidth, fx.Size().nHeight)
                           : WriteBenchEncoded(strPath, fx.Size().nWidth, fx.Size().nHeight))) {
                    QFile::remove(strPath);
                    state.SkipWithError("cannot write the picture file");
                    return;
                }
            }
            CTavroDoc doc;
            for (auto _ : state) {
                if (!doc.OnOpenDocument(strPath)) {
                    state.SkipWithError("the picture file did not load");
                    break;
                }
            }
            SetPixels(state, fx, 1);
        });
    }
}

// The parameter panel's live preview: a command rerun with a changed value on the preview's copy,
// away from the user-interface thread, and its panes put in place.
struct CPreviewCase {
    const char* pszName;
    const char* apszCall[2];  // the two values a slider goes between
};
constexpr CPreviewCase kPreviewCases[] = {
    {"ID_SEG_SOBEL", {"ID_SEG_SOBEL:T1=25", "ID_SEG_SOBEL:T1=26"}},
    {"ID_SMOOTH_MEDIAN_RECT", {"ID_SMOOTH_MEDIAN_RECT:m=5:n=5", "ID_SMOOTH_MEDIAN_RECT:m=5:n=7"}},
    {"ID_SEG_REGIONGROW", {"ID_SEG_REGIONGROW:T1=25", "ID_SEG_REGIONGROW:T1=26"}},
};

// What the user-interface thread spends on one change: the request and putting the result in
// place, not the run between them.
double UiThreadSeconds(CCommandPreview& preview, CTavroDoc& doc, const CCommandDesc& cmd, const CParamValues& values)
{
    const auto t0 = std::chrono::steady_clock::now();
    preview.Request(doc, cmd, values);
    const auto t1 = std::chrono::steady_clock::now();
    preview.WaitForResult();
    const auto t2 = std::chrono::steady_clock::now();
    preview.Apply(doc);
    const auto t3 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count();
}

// One change: the request, its run, its result in place; false (and the benchmark marked) when
// no result came.
bool PreviewOnce(benchmark::State& state, CCommandPreview& preview, CTavroDoc& doc, const CCommandDesc& cmd,
                 const CParamValues& values)
{
    preview.Request(doc, cmd, values);
    if (preview.WaitForResult() && preview.Apply(doc))
        return true;
    state.SkipWithError("the preview did not finish");
    return false;
}

// The preview's copy of the picture is taken at its first request, untimed: the benchmarks
// measure the changes that follow (first_after_command measures the copy).
void WarmUp(CCommandPreview& preview, CTavroDoc& doc, const CCommandDesc& cmd, const CParamValues& values)
{
    preview.Request(doc, cmd, values);
    preview.WaitForResult();
    preview.Apply(doc);
}

// A preview on a document without echo, its copy of the picture already taken.
struct CWarmPreview {
    CWarmPreview(CTavroDoc& docIn, const CCommandDesc& cmd, const CParamValues& values) : doc(docIn)
    {
        doc.SetEchoTarget(nullptr);
        WarmUp(preview, doc, cmd, values);
    }
    CTavroDoc& doc;
    CCommandPreview preview;
};

void RegisterPreview(CSizeFixture& fx)
{
    for (const CPreviewCase& c : kPreviewCases) {
        const std::string strBase = fx.Size().Name() + "/preview/" + c.pszName;
        auto calls = std::make_shared<std::vector<CCommandCall>>();
        for (const char* pszCall : c.apszCall) {
            CCommandCall call;
            QString strError;
            ParseCommandCall(QString::fromLatin1(pszCall), call, strError);
            calls->push_back(call);
        }
        const CCommandDesc& cmd = *FindCommandDesc(calls->front().nID);
        // A value changed: from the request to its panes and captions in the document (what the
        // window then draws is the same as after any command).
        Register(strBase + "/update", [&fx, &cmd, calls](benchmark::State& state) {
            CWarmPreview run(fx.Doc(), cmd, calls->back().values);
            CTavroDoc& doc = run.doc;
            CCommandPreview& preview = run.preview;
            std::size_t i = 0;
            for (auto _ : state) {
                if (!PreviewOnce(state, preview, doc, cmd, (*calls)[i++ % 2].values))
                    break;
            }
            SetPixels(state, fx, 1);
        });
        // The same run on the document itself, as Apply in the panel does it (without echo).
        Register(strBase + "/direct", [&fx, &cmd, calls](benchmark::State& state) {
            CTavroDoc& doc = fx.Doc();
            doc.SetEchoTarget(nullptr);
            std::size_t i = 0;
            for (auto _ : state)
                doc.RunCommand(cmd, (*calls)[i++ % 2].values);
            SetPixels(state, fx, 1);
        });
        // The value changes again while a run computes: from the second request to its result
        // in place. The first run is abandoned, so this is about one run, not two.
        Register(strBase + "/retarget", [&fx, &cmd, calls](benchmark::State& state) {
            CWarmPreview run(fx.Doc(), cmd, calls->back().values);
            CTavroDoc& doc = run.doc;
            CCommandPreview& preview = run.preview;
            std::size_t i = 0;
            for (auto _ : state) {
                state.PauseTiming();
                preview.Request(doc, cmd, (*calls)[i++ % 2].values);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the run is under way
                state.ResumeTiming();
                if (!PreviewOnce(state, preview, doc, cmd, (*calls)[i++ % 2].values))
                    break;
            }
        });
        // What the user-interface thread itself spends on one change: the request (no copy: the
        // document has not changed since the last result) and putting the result in place.
        benchmark::RegisterBenchmark((strBase + "/ui_thread").c_str(), [&fx, &cmd, calls](benchmark::State& state) {
            CWarmPreview run(fx.Doc(), cmd, calls->back().values);
            CTavroDoc& doc = run.doc;
            CCommandPreview& preview = run.preview;
            std::size_t i = 0;
            for (auto _ : state) {
                state.SetIterationTime(UiThreadSeconds(preview, doc, cmd, (*calls)[i++ % 2].values));
            }
        })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            // A fixed count: the time measured is a sliver of each iteration's, so timing
            // until it adds up would take minutes.
            ->Iterations(20);
        // The first change after the document changed: what the user-interface thread spends on
        // it, the copy of the picture being taken on the preview's thread.
        benchmark::RegisterBenchmark((strBase + "/first_ui_thread").c_str(), [&fx, &cmd, calls](benchmark::State& state) {
            CTavroDoc& doc = fx.Doc();
            doc.SetEchoTarget(nullptr);
            for (auto _ : state) {
                CCommandPreview preview;
                state.SetIterationTime(UiThreadSeconds(preview, doc, cmd, calls->back().values));
            }
        })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
        // The first change after the document changed otherwise (a menu command): the request
        // takes a fresh copy of the picture and the panes on the user-interface thread.
        Register(strBase + "/first_after_command", [&fx, &cmd, calls](benchmark::State& state) {
            CTavroDoc& doc = fx.Doc();
            doc.SetEchoTarget(nullptr);
            CCommandPreview preview;
            std::size_t i = 0;
            for (auto _ : state) {
                state.PauseTiming();
                doc.OnCmdMsg(ID_SEG_THRESHOLD);
                state.ResumeTiming();
                if (!PreviewOnce(state, preview, doc, cmd, (*calls)[i++ % 2].values))
                    break;
            }
        });
    }
}

bool ParseSize(const std::string& str, CSize& size)
{
    return std::sscanf(str.c_str(), "%dx%d", &size.nWidth, &size.nHeight) == 2 && size.nWidth > 0 &&
           size.nHeight > 0;
}

// Takes our own flags out of argv, leaving Google Benchmark's.
bool TakeFlag(int& argc, char** argv, const char* pszFlag, std::string& strValue)
{
    const std::size_t nLen = std::strlen(pszFlag);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], pszFlag, nLen) == 0 && argv[i][nLen] == '=') {
            strValue = argv[i] + nLen + 1;
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            return true;
        }
    }
    return false;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--floor") == 0)
        return RunFloorTable(argc - 1, argv + 1);
    std::string strSizes = "1024x768,4000x3000", strBmp;
    TakeFlag(argc, argv, "--sizes", strSizes);
    const bool bWriteBmp = TakeFlag(argc, argv, "--write-bmp", strBmp);
    std::string strEncoded;
    const bool bWriteEncoded = TakeFlag(argc, argv, "--write-encoded", strEncoded);
    std::string strSmooth;
    const bool bWriteSmooth = TakeFlag(argc, argv, "--write-smooth-bmp", strSmooth);

    std::vector<CSize> sizes;
    for (std::size_t nAt = 0; nAt <= strSizes.size();) {
        const std::size_t nComma = std::min(strSizes.find(',', nAt), strSizes.size());
        CSize size{};
        if (!ParseSize(strSizes.substr(nAt, nComma - nAt), size)) {
            std::fprintf(stderr, "tavro_bench: bad size list '%s' (want WxH[,WxH...])\n", strSizes.c_str());
            return 2;
        }
        sizes.push_back(size);
        nAt = nComma + 1;
    }

    if (bWriteBmp || bWriteEncoded || bWriteSmooth) {
        const CSize size = sizes.size() == 1 ? sizes[0] : CSize{4000, 3000};
        const std::string& strFile = bWriteBmp ? strBmp : bWriteEncoded ? strEncoded : strSmooth;
        const QString strPath = QString::fromLocal8Bit(strFile.c_str());
        const bool bWritten = bWriteBmp       ? WriteBenchBmp(strPath, size.nWidth, size.nHeight)
                              : bWriteEncoded ? WriteBenchEncoded(strPath, size.nWidth, size.nHeight)
                                              : WriteBmp24(strPath, MakeSmoothPicture(size.nWidth, size.nHeight));
        if (!bWritten) {
            std::fprintf(stderr, "tavro_bench: cannot write %s\n", strFile.c_str());
            return 1;
        }
        return 0;
    }

    benchmark::Initialize(&argc, argv);
    // The grid is drawn with QPainter text, which needs a GUI application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SetMessageBoxHandler([](const QString& strText) {
        std::fprintf(stderr, "tavro_bench: %s\n", strText.toUtf8().constData());
    });
    QTemporaryDir dir;

    std::vector<std::unique_ptr<CSizeFixture>> fixtures;
    std::vector<std::string> names;
    for (const CSize& size : sizes) {
        fixtures.push_back(std::make_unique<CSizeFixture>(size));
        CSizeFixture& fx = *fixtures.back();
        names.push_back(size.Name());
        RegisterReferences(fx);
        RegisterCommands(fx);
        RegisterGrid(fx);
        RegisterGridPng(fx);
        RegisterPreview(fx);
        RegisterExplain(fx);
        RegisterReplay(fx);
        if (size.nWidth * std::int64_t(size.nHeight) >= 4000 * 3000)
            RegisterLoad(fx, dir.path());
    }

    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTables(names);
    std::vector<std::string> previewed;
    for (const CPreviewCase& c : kPreviewCases)
        previewed.emplace_back(c.pszName);
    reporter.PrintPreviewTable(names, previewed);
    benchmark::Shutdown();
    return 0;
}
