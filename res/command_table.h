// The processing commands, each described once: its number and ID, its menu text, the note the
// lab report prints under it, its parameters (name, default, range, step), the operations it
// runs in order with the arguments each gets and the pane each fills, and the caption every
// filled pane receives.
//
// Everything else reads this table: the document's message map runs the steps, each through
// its operation's entry in the operation table (ops/operation_table.h), the menu takes its
// texts from it, the command line lists and sets the parameters, the parameter panel shows
// them and the report prints the notes. A command's default values are the ones its menu item
// has always used, and with them every caption is the command's fixed text.
//
// Adding a command: see "Adding a command" in the README. Besides its entry here it needs what
// to look for in its result: two or three points in res/command_look_for.h, which become its
// apszLookFor (a test fails for a command without them).
//
// Plain data without Qt, usable at compile time (the menu table is built from it).
#pragma once

#include "res/command_look_for.h"
#include "res/command_lookup.h"
#include "res/resource.h"
#include "res/translate_mark.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <span>

// The operations a command can run, each with its entry in the operation table (written in the
// operation's own file in ops/).
enum class EWorker : unsigned char {
    None,
    PlotHistogram,     // (source pane): the chart goes to source pane + 2
    LinearMap,         // (in low, in high, out low, out high) into pane 1
    AutoStretch,       // (percent) into pane 1
    ConvertToGray,     // () pane 0
    PseudoColor,       // (source pane, destination pane)
    ThresholdSplit,    // (light pane, dark pane, threshold)
    SharpenLap4,       // (pane, a)
    SharpenLap8,       // (pane, a)
    SharpenLap8W,      // (pane, a)
    SmoothLowPass,     // (pane)
    SmoothNeighbor,    // (pane)
    SmoothWeighted,    // (pane, a)
    SmoothThreshold,   // (pane, T)
    MedianFilter,      // (pane, rows, columns, rectangle 1 / cross 0)
    DetectRoberts,     // (pane, T) and so on for the five other edge detectors
    DetectHorzEdge,
    DetectVertEdge,
    DetectSurfaceFit,
    DetectPrewitt,
    DetectSobel,
    RegionGrow,        // (pane, T)
    FindCornerLines,   // (plot pane, T): the fan goes to plot pane + 1
    EqualizeHistogram, // (pane)
    CustomTemplate,    // (pane, response 0 clamped / 1 absolute / 2 plus 128, w1 .. w9, d)
    SaltPepper,        // (pane, percent, seed)
    GaussianNoise,     // (pane, sigma, seed)
    Morphology,        // (pane, kind: erode, dilate, gradient, open, close, top-hat, m)
    Otsu,              // (pane, kind: split, variance chart, histogram chart)
    FourierSpectrum,   // () log magnitude, phase and phase-only rebuild into panes 1, 2, 3
    FrequencyFilters,  // (high-pass 1 / low-pass 0, D0, n): ideal, Butterworth, Gaussian into 1, 2, 3
    HoughLines,        // (1, T, k): Sobel's edges into pane 1, the accumulator into 2, the k strongest lines into 3
};

constexpr int kMaxParams = 10;
constexpr int kMaxSteps = 3;
constexpr int kMaxArgs = 12;
constexpr int kMaxStepCaptions = 3;
constexpr int kMaxCaptionValues = 4;

enum class EParamType : unsigned char { Int, Real };

// One named constant of a command. Whole-number parameters take min, min + step, ... max;
// real ones any value from min to max (the step is the controls' increment).
struct CParamDesc {
    const char* pszName = nullptr;  // "T1": the caption's letter, then the pane where needed
    EParamType type = EParamType::Int;
    double dDefault = 0;
    double dMin = 0;
    double dMax = 0;
    double dStep = 1;
};

// How a worker argument is formed: a fixed number (a pane, the median's shape), a parameter's
// value, or one over a parameter's value (the weighted average's a = 1/d is set by d).
enum class EArg : unsigned char { None, Const, Param, OneOverParam };

struct CArgDesc {
    EArg kind = EArg::None;
    double dConst = 0;
    int nParam = -1;
};

// The caption a step gives one pane. pszText is the fixed text, with %1, %2 ... standing for
// the values of anParam[0], anParam[1] ... written as a caption writes them ("10", "0.2");
// null hides the pane. pszChanged, where given, replaces pszText once one of those values
// differs from its default (texts that name no value at their defaults).
//
// With bMeasured, the slot after the parameters' (%2 after one parameter) stands for what the
// step's operation measured in the pane it wrote (a PSNR, a threshold it chose).
struct CCaptionDesc {
    int nPane = -1;
    const char* pszText = nullptr;
    const char* pszChanged = nullptr;
    int anParam[kMaxCaptionValues] = {-1, -1, -1, -1};
    bool bMeasured = false;
};

// One worker call: the worker, its arguments in order, the panes it fills, and the captions set
// once it has run.
struct CStepDesc {
    EWorker worker = EWorker::None;
    CArgDesc aArg[kMaxArgs];
    int anPane[3] = {-1, -1, -1};
    CCaptionDesc aCaption[kMaxStepCaptions];
};

struct CCommandDesc {
    UINT nID = 0;
    const char* pszIdName = nullptr;  // "ID_SEG_SOBEL"
    // The name scripts and shells use ("sobel", "median-rect"): lower case, words joined by
    // dashes, taken wherever an ID or a number is.
    const char* pszShortName = nullptr;
    const char* pszMenuText = nullptr;
    // What the command does, in a sentence or two: the text the lab report prints under the
    // command's name (marked for translation).
    const char* pszNote = nullptr;
    // The first nWeightGrid parameters are a 3 x 3 template, row by row: the panel shows them
    // as a grid (9), or as ordinary rows (0).
    int nWeightGrid = 0;
    CParamDesc aParam[kMaxParams];
    CStepDesc aStep[kMaxSteps];
    // What a student is meant to look for in the result, two or three points (null after them).
    const char* apszLookFor[kMaxLookFor] = {};

    constexpr int ParamCount() const
    {
        int n = 0;
        while (n < kMaxParams && aParam[n].pszName)
            ++n;
        return n;
    }
    constexpr int StepCount() const
    {
        int n = 0;
        while (n < kMaxSteps && aStep[n].worker != EWorker::None)
            ++n;
        return n;
    }
    constexpr int LookForCount() const
    {
        int n = 0;
        while (n < kMaxLookFor && apszLookFor[n])
            ++n;
        return n;
    }
    std::span<const CParamDesc> Params() const { return {aParam, std::size_t(ParamCount())}; }
    std::span<const CStepDesc> Steps() const { return {aStep, std::size_t(StepCount())}; }
    // Whether one of the steps writes pane nPane.
    constexpr bool FillsPane(int nPane) const
    {
        for (int i = 0; i < StepCount(); ++i)
            for (int n : aStep[i].anPane)
                if (n == nPane)
                    return true;
        return false;
    }
    // The last step that writes pane nPane; null for a pane the command leaves alone.
    constexpr const CStepDesc* StepFilling(int nPane) const
    {
        const CStepDesc* pStep = nullptr;
        for (int i = 0; i < StepCount(); ++i)
            for (int n : aStep[i].anPane)
                if (n == nPane)
                    pStep = &aStep[i];
        return pStep;
    }
    // The index of the parameter called pszName (case matters: "T1", "m", "n"); -1 for none.
    int FindParam(const char* pszName) const
    {
        for (int i = 0; i < ParamCount(); ++i)
            if (std::strcmp(aParam[i].pszName, pszName) == 0)
                return i;
        return -1;
    }
};

// The values a command runs with, by parameter index.
struct CParamValues {
    double ad[kMaxParams] = {};
    double operator[](int i) const { return ad[i]; }
    double& operator[](int i) { return ad[i]; }
    bool operator==(const CParamValues&) const = default;
};

// A command with the values it is to run, or ran, with; nID 0 for none.
struct CCommandCall {
    UINT nID = 0;
    CParamValues values;
    bool operator==(const CCommandCall&) const = default;
};

// The arguments a step's operation gets for these values, in order (a[0 .. kMaxArgs-1]).
inline void StepArguments(const CStepDesc& step, const CParamValues& values, double* a)
{
    for (int i = 0; i < kMaxArgs; ++i) {
        const CArgDesc& arg = step.aArg[i];
        switch (arg.kind) {
        case EArg::None:
            a[i] = 0;
            break;
        case EArg::Const:
            a[i] = arg.dConst;
            break;
        case EArg::Param:
            a[i] = values[arg.nParam];
            break;
        case EArg::OneOverParam:
            a[i] = 1.0 / values[arg.nParam];
            break;
        }
    }
}

inline CParamValues DefaultValues(const CCommandDesc& cmd)
{
    CParamValues values;
    for (int i = 0; i < cmd.ParamCount(); ++i)
        values[i] = cmd.aParam[i].dDefault;
    return values;
}

namespace command_table_detail {
constexpr CParamDesc Int(const char* pszName, int nDefault, int nMin, int nMax, int nStep = 1)
{
    return {pszName, EParamType::Int, double(nDefault), double(nMin), double(nMax), double(nStep)};
}
constexpr CParamDesc Real(const char* pszName, double dDefault, double dMin, double dMax, double dStep)
{
    return {pszName, EParamType::Real, dDefault, dMin, dMax, dStep};
}
// A grey-level threshold: a response, difference or level compared with it never passes 255.
constexpr CParamDesc Level(const char* pszName, int nDefault)
{
    return Int(pszName, nDefault, 0, 255);
}
// A sharpening strength: 0 leaves the picture as it is.
constexpr CParamDesc Strength(const char* pszName, double dDefault)
{
    return Real(pszName, dDefault, 0.0, 3.0, 0.05);
}
// A median window's rows or columns: odd, so that the window has a centre row and column.
constexpr CParamDesc Window(const char* pszName, int nDefault)
{
    return Int(pszName, nDefault, 1, 9, 2);
}

constexpr CArgDesc C(double d) { return {EArg::Const, d, -1}; }
constexpr CArgDesc P(int i) { return {EArg::Param, 0, i}; }
constexpr CArgDesc OneOver(int i) { return {EArg::OneOverParam, 0, i}; }

constexpr CCaptionDesc Caption(int nPane, const char* pszText, std::initializer_list<int> params = {},
                               const char* pszChanged = nullptr)
{
    CCaptionDesc caption{nPane, pszText, pszChanged, {-1, -1, -1, -1}};
    int i = 0;
    for (int n : params)
        caption.anParam[i++] = n;
    return caption;
}

// A caption that also shows the step's measure (see CCaptionDesc).
constexpr CCaptionDesc MeasuredCaption(int nPane, const char* pszText, std::initializer_list<int> params = {})
{
    CCaptionDesc caption = Caption(nPane, pszText, params);
    caption.bMeasured = true;
    return caption;
}

constexpr CStepDesc Step(EWorker worker, std::initializer_list<CArgDesc> args, std::initializer_list<int> panes,
                         std::initializer_list<CCaptionDesc> captions)
{
    CStepDesc step;
    step.worker = worker;
    int i = 0;
    for (const CArgDesc& arg : args)
        step.aArg[i++] = arg;
    i = 0;
    for (int n : panes)
        step.anPane[i++] = n;
    i = 0;
    for (const CCaptionDesc& caption : captions)
        step.aCaption[i++] = caption;
    return step;
}

constexpr CCommandDesc Command(UINT nID, const char* pszIdName, const char* pszShortName, const char* pszMenuText,
                               const char* pszNote, std::initializer_list<CParamDesc> params,
                               std::initializer_list<CStepDesc> steps)
{
    CCommandDesc cmd;
    cmd.nID = nID;
    cmd.pszIdName = pszIdName;
    cmd.pszShortName = pszShortName;
    cmd.pszMenuText = pszMenuText;
    cmd.pszNote = pszNote;
    int i = 0;
    for (const CParamDesc& param : params)
        cmd.aParam[i++] = param;
    i = 0;
    for (const CStepDesc& step : steps)
        cmd.aStep[i++] = step;
    return cmd;
}

// Linear map into pane 1, then the charts of pane 0 (into 2) and of pane 1 (into 3), which
// carry a blank caption so that they are drawn without text.
constexpr CStepDesc ChartOfSource() { return Step(EWorker::PlotHistogram, {C(0)}, {2}, {Caption(2, " ")}); }
constexpr CStepDesc ChartOfResult() { return Step(EWorker::PlotHistogram, {C(1)}, {3}, {Caption(3, " ")}); }

// An edge detector over panes 1, 2 and 3 with base thresholds T1, T2, T3.
constexpr CCommandDesc EdgeCommand(UINT nID, const char* pszIdName, const char* pszShortName, const char* pszMenuText,
                                   const char* pszNote, EWorker worker, const char* pszCaption)
{
    return Command(nID, pszIdName, pszShortName, pszMenuText, pszNote, {Level("T1", 10), Level("T2", 40), Level("T3", 70)},
                   {Step(worker, {C(1), P(0)}, {1}, {Caption(1, pszCaption, {0})}),
                    Step(worker, {C(2), P(1)}, {2}, {Caption(2, pszCaption, {1})}),
                    Step(worker, {C(3), P(2)}, {3}, {Caption(3, pszCaption, {2})})});
}

// A sharpening over panes 1, 2 and 3 with strengths a1, a2, a3.
constexpr CCommandDesc SharpenCommand(UINT nID, const char* pszIdName, const char* pszShortName,
                                      const char* pszMenuText, const char* pszNote, EWorker worker,
                                      const char* pszCaption)
{
    return Command(nID, pszIdName, pszShortName, pszMenuText, pszNote, {Strength("a1", 0.2), Strength("a2", 0.4), Strength("a3", 0.9)},
                   {Step(worker, {C(1), P(0)}, {1}, {Caption(1, pszCaption, {0})}),
                    Step(worker, {C(2), P(1)}, {2}, {Caption(2, pszCaption, {1})}),
                    Step(worker, {C(3), P(2)}, {3}, {Caption(3, pszCaption, {2})})});
}

// One of three panes of a custom template: the response r (0, 1, 2) from weights w1 .. w9
// (parameters 0 .. 8) over d (parameter 9).
constexpr CStepDesc CustomTemplateStep(int nPane, int nResponse, const char* pszCaption)
{
    return Step(EWorker::CustomTemplate,
                {C(nPane), C(nResponse), P(0), P(1), P(2), P(3), P(4), P(5), P(6), P(7), P(8), P(9)}, {nPane},
                {Caption(nPane, pszCaption)});
}

constexpr CCommandDesc CustomTemplateCommand(UINT nID, const char* pszIdName, const char* pszShortName,
                                             const char* pszMenuText, const char* pszNote, const char* pszClamped, const char* pszAbsolute,
                                             const char* pszOffset)
{
    CCommandDesc cmd = Command(nID, pszIdName, pszShortName, pszMenuText, pszNote,
                               {Int("w1", 0, -32, 32), Int("w2", -1, -32, 32), Int("w3", 0, -32, 32),
                                Int("w4", -1, -32, 32), Int("w5", 4, -32, 32), Int("w6", -1, -32, 32),
                                Int("w7", 0, -32, 32), Int("w8", -1, -32, 32), Int("w9", 0, -32, 32),
                                Int("d", 1, 1, 256)},
                               {CustomTemplateStep(1, 0, pszClamped), CustomTemplateStep(2, 1, pszAbsolute),
                                CustomTemplateStep(3, 2, pszOffset)});
    cmd.nWeightGrid = 9;
    return cmd;
}

// Noise of one of three strengths (parameters 0 .. 2) in panes 1 .. 3, each pane drawing from a
// generator of its own seeded from parameter 3.
constexpr CCommandDesc NoiseCommand(UINT nID, const char* pszIdName, const char* pszShortName,
                                    const char* pszMenuText, const char* pszNote, EWorker worker, std::initializer_list<CParamDesc> strengths, const char* pszCaption)
{
    CCommandDesc cmd = Command(nID, pszIdName, pszShortName, pszMenuText, pszNote, strengths,
                               {Step(worker, {C(1), P(0), P(3)}, {1}, {MeasuredCaption(1, pszCaption, {0})}),
                                Step(worker, {C(2), P(1), P(3)}, {2}, {MeasuredCaption(2, pszCaption, {1})}),
                                Step(worker, {C(3), P(2), P(3)}, {3}, {MeasuredCaption(3, pszCaption, {2})})});
    cmd.aParam[3] = Int("seed", 1, 0, 2147483647);
    return cmd;
}

// Three kinds of morphology (EMorphology's order) in panes 1 .. 3 with one window size m.
constexpr CStepDesc MorphologyStep(int nPane, int nKind, const char* pszCaption, const char* pszChanged)
{
    return Step(EWorker::Morphology, {C(nPane), C(nKind), P(0)}, {nPane}, {Caption(nPane, pszCaption, {0}, pszChanged)});
}

#define TAVRO_COMMAND(id, ...) Command(id, #id, __VA_ARGS__)
#define TAVRO_CUSTOM_TEMPLATE_COMMAND(id, ...) CustomTemplateCommand(id, #id, __VA_ARGS__)
#define TAVRO_NOISE_COMMAND(id, ...) NoiseCommand(id, #id, __VA_ARGS__)
#define TAVRO_EDGE_COMMAND(id, ...) EdgeCommand(id, #id, __VA_ARGS__)
#define TAVRO_SHARPEN_COMMAND(id, ...) SharpenCommand(id, #id, __VA_ARGS__)
using W = EWorker;

inline constexpr CCommandDesc kCommandEntries[] = {
    TAVRO_COMMAND(ID_HIST_SHOW, "histogram", QT_TRANSLATE_NOOP("Tavro", "显示直方图"),
                  QT_TRANSLATE_NOOP("Tavro", "统计原图每个灰度级 0…255 出现的次数，画成柱状图：横轴是灰度级，柱高是像素数。"), {},
                  {Step(W::PlotHistogram, {C(0)}, {2}, {Caption(2, QT_TRANSLATE_NOOP("Tavro", "直方图"))})}),
    TAVRO_COMMAND(ID_OTHER_PSEUDOCOLOR, "pseudocolor", QT_TRANSLATE_NOOP("Tavro", "伪彩色指定(&C)"),
                  QT_TRANSLATE_NOOP("Tavro", "把每个灰度级映射为一种颜色：由暗到亮依次为蓝、青、绿、黄、红，使灰度的细小差别更容易分辨。"), {},
                  {Step(W::PseudoColor, {C(0), C(2)}, {2}, {Caption(2, QT_TRANSLATE_NOOP("Tavro", "伪彩色指定"))})}),
    TAVRO_COMMAND(ID_HIST_COMPRESS, "hist-compress", QT_TRANSLATE_NOOP("Tavro", "直方图线性压缩"),
                  QT_TRANSLATE_NOOP("Tavro", "把灰度范围线性地映射到一个较窄的范围（默认 0…255 压缩到 100…200），图像对比度降低；下方两格是原图和结果的直方图。"),
                  {Int("inlo", 0, 0, 255), Int("inhi", 255, 0, 255), Int("outlo", 100, 0, 255),
                   Int("outhi", 200, 0, 255)},
                  {Step(W::LinearMap, {P(0), P(1), P(2), P(3)}, {1},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "直方图线性压缩"), {0, 1, 2, 3},
                                 QT_TRANSLATE_NOOP("Tavro", "直方图线性压缩 %1-%2→%3-%4"))}),
                   ChartOfSource(), ChartOfResult()}),
    TAVRO_COMMAND(ID_OTHER_GRAY, "gray", QT_TRANSLATE_NOOP("Tavro", "(转变为灰度图片)(&G)"),
                  QT_TRANSLATE_NOOP("Tavro", "把原图本身转换为灰度图：每个像素取其红色分量作为灰度级；其余窗格被隐藏。"), {},
                  {Step(W::ConvertToGray, {}, {0},
                        {Caption(1, nullptr), Caption(2, nullptr), Caption(3, nullptr)})}),
    TAVRO_SHARPEN_COMMAND(ID_SHARPEN_LAP4, "lap4", QT_TRANSLATE_NOOP("Tavro", "拉普拉斯4邻模板"),
                  QT_TRANSLATE_NOOP("Tavro", "在原图上加上 a 倍的拉普拉斯 4 邻域模板响应，使边缘和细节更突出；三格是三种强度 a。"), W::SharpenLap4,
                          QT_TRANSLATE_NOOP("Tavro", "拉普拉斯4邻模板锐化 a=%1")),
    TAVRO_SHARPEN_COMMAND(ID_SHARPEN_LAP8, "lap8", QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板"),
                  QT_TRANSLATE_NOOP("Tavro", "在原图上加上 a 倍的拉普拉斯 8 邻域模板响应，对各方向的细节都起作用；三格是三种强度 a。"), W::SharpenLap8,
                          QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板锐化 a=%1")),
    TAVRO_SHARPEN_COMMAND(ID_SHARPEN_LAP8W, "lap8w", QT_TRANSLATE_NOOP("Tavro", "拉普拉斯加权8临模板"),
                  QT_TRANSLATE_NOOP("Tavro", "使用加权的 8 邻域拉普拉斯模板（上下左右权重 −2，对角 +1，中心 4），在原图上加上 a 倍的响应；三格是三种强度 a。"), W::SharpenLap8W,
                          QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板加权锐化 a=%1")),
    TAVRO_COMMAND(ID_SMOOTH_NEIGHBOR, "neighbor-mean", QT_TRANSLATE_NOOP("Tavro", "邻域平均法"),
                  QT_TRANSLATE_NOOP("Tavro", "把每个像素换成它周围八个邻点的平均值，噪声减弱，边缘也变模糊。"), {},
                  {Step(W::SmoothNeighbor, {C(1)}, {1}, {Caption(1, QT_TRANSLATE_NOOP("Tavro", "平滑_邻域平均法"))})}),
    // a = 1/d: the captions write the strength as a fraction, so the denominator is what is set.
    TAVRO_COMMAND(ID_SMOOTH_WEIGHTED, "weighted-mean", QT_TRANSLATE_NOOP("Tavro", "加权平均法"),
                  QT_TRANSLATE_NOOP("Tavro", "加权平均：八个邻点各取权重 a，中心取 1 − 8a；三格是三种 a（a = 1/9 即 3×3 平均），a 越大平滑越强，a > 1/8 时中心权重为负。"),
                  {Int("a1", 15, 1, 64), Int("a2", 9, 1, 64), Int("a3", 5, 1, 64)},
                  {Step(W::SmoothWeighted, {C(1), OneOver(0)}, {1},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "平滑_加权平均法 a=1/%1"), {0})}),
                   Step(W::SmoothWeighted, {C(2), OneOver(1)}, {2},
                        {Caption(2, QT_TRANSLATE_NOOP("Tavro", "平滑_加权平均法 a=1/%1"), {1})}),
                   Step(W::SmoothWeighted, {C(3), OneOver(2)}, {3},
                        {Caption(3, QT_TRANSLATE_NOOP("Tavro", "平滑_加权平均法 a=1/%1"), {2})})}),
    TAVRO_COMMAND(ID_SMOOTH_LOWPASS, "lowpass", QT_TRANSLATE_NOOP("Tavro", "低通滤波法"),
                  QT_TRANSLATE_NOOP("Tavro", "用 3×3 低通模板（中心 4/16，上下左右 2/16，对角 1/16）对每个像素加权平均，抑制噪声。"), {},
                  {Step(W::SmoothLowPass, {C(1)}, {1}, {Caption(1, QT_TRANSLATE_NOOP("Tavro", "平滑_低通滤波法"))})}),
    TAVRO_COMMAND(ID_SMOOTH_MEDIAN_CROSS, "median-cross", QT_TRANSLATE_NOOP("Tavro", "十字窗中值滤波"),
                  QT_TRANSLATE_NOOP("Tavro", "把每个像素换成十字形窗口内灰度的中值，椒盐噪声被去掉而边缘保持清晰；三格是三种窗口大小。"),
                  {Window("m1", 3), Window("n1", 3), Window("m2", 1), Window("n2", 3), Window("m3", 3),
                   Window("n3", 1)},
                  {Step(W::MedianFilter, {C(1), P(0), P(1), C(0)}, {1},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "平滑_中值滤波(十字窗) %1*%2"), {0, 1})}),
                   Step(W::MedianFilter, {C(2), P(2), P(3), C(0)}, {2},
                        {Caption(2, QT_TRANSLATE_NOOP("Tavro", "平滑_中值滤波(十字窗) %1*%2"), {2, 3})}),
                   Step(W::MedianFilter, {C(3), P(4), P(5), C(0)}, {3},
                        {Caption(3, QT_TRANSLATE_NOOP("Tavro", "平滑_中值滤波(十字窗) %1*%2"), {4, 5})})}),
    TAVRO_COMMAND(ID_HIST_AUTOSTRETCH, "stretch", QT_TRANSLATE_NOOP("Tavro", "直方图自动线性拉伸"),
                  QT_TRANSLATE_NOOP("Tavro", "找出图中实际出现的最暗和最亮灰度级，把这一范围线性拉伸到 0…255，对比度提高；下方两格是原图和结果的直方图。"), {Int("p", 0, 0, 100)},
                  {Step(W::AutoStretch, {P(0)}, {1},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "直方图自动线性拉伸"), {0},
                                 QT_TRANSLATE_NOOP("Tavro", "直方图自动线性拉伸 %1%"))}),
                   ChartOfSource(), ChartOfResult()}),
    TAVRO_COMMAND(ID_HIST_AUTOSTRETCH_CUT, "stretch-cut", QT_TRANSLATE_NOOP("Tavro", "直方图自动阈值线性拉伸"),
                  QT_TRANSLATE_NOOP("Tavro", "与自动线性拉伸相同，但像素数低于最大计数一定百分比的灰度级不参与确定范围，范围以外的像素饱和为 0 或 255。"), {Int("p", 8, 0, 100)},
                  {Step(W::AutoStretch, {P(0)}, {1},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "直方图自动阈值线性拉伸%1%"), {0})}),
                   ChartOfSource(), ChartOfResult()}),
    // One strength for all three, so that the three templates are compared at the same a.
    TAVRO_COMMAND(ID_SHARPEN_COMPARE, "lap-compare", QT_TRANSLATE_NOOP("Tavro", "拉普拉斯三种算法比较"),
                  QT_TRANSLATE_NOOP("Tavro", "用同一强度 a 并排比较三种拉普拉斯模板：4 邻域、8 邻域和加权 8 邻域。"), {Strength("a", 0.4)},
                  {Step(W::SharpenLap4, {C(1), P(0)}, {1},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "拉普拉斯4邻模板锐化 a=%1"), {0})}),
                   Step(W::SharpenLap8, {C(2), P(0)}, {2},
                        {Caption(2, QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板锐化 a=%1"), {0})}),
                   Step(W::SharpenLap8W, {C(3), P(0)}, {3},
                        {Caption(3, QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板加权锐化 a=%1"), {0})})}),
    TAVRO_COMMAND(ID_SEG_THRESHOLD, "threshold", QT_TRANSLATE_NOOP("Tavro", "门限化二值像点分割(&T)"),
                  QT_TRANSLATE_NOOP("Tavro", "以门限 T 把图像分成两部分：浅色部分保留灰度不低于 T 的像素，深色部分保留不高于 T 的像素，其余像素为黑色。"), {Level("T", 160)},
                  {Step(W::ThresholdSplit, {C(2), C(3), P(0)}, {2, 3},
                        {Caption(2, QT_TRANSLATE_NOOP("Tavro", "浅色部分"), {0},
                                 QT_TRANSLATE_NOOP("Tavro", "浅色部分 T=%1")),
                         Caption(3, QT_TRANSLATE_NOOP("Tavro", "深色部分"), {0},
                                 QT_TRANSLATE_NOOP("Tavro", "深色部分 T=%1"))})}),
    TAVRO_EDGE_COMMAND(ID_SEG_ROBERTS, "roberts", QT_TRANSLATE_NOOP("Tavro", "Roberts 梯度边界线分割(&R)"),
                  QT_TRANSLATE_NOOP("Tavro", "用 Roberts 交叉梯度（2×2 模板）计算梯度，梯度达到门限处画成黑色，其余为白色；三格是三种门限 T。"), W::DetectRoberts,
                       QT_TRANSLATE_NOOP("Tavro", "Roberts 梯度勾勒边界 T=%1")),
    TAVRO_EDGE_COMMAND(ID_SEG_SURFACEFIT, "surface-fit", QT_TRANSLATE_NOOP("Tavro", "曲面拟合法分割(&F)"),
                  QT_TRANSLATE_NOOP("Tavro", "用曲面拟合法的两个模板估计梯度，梯度达到门限处为黑色边界；三格是三种门限 T。"), W::DetectSurfaceFit,
                       QT_TRANSLATE_NOOP("Tavro", "曲面拟合法勾勒边界 T=%1")),
    TAVRO_EDGE_COMMAND(ID_SEG_PREWITT, "prewitt", QT_TRANSLATE_NOOP("Tavro", "Prewitt 算子分割(&P)"),
                  QT_TRANSLATE_NOOP("Tavro", "用 Prewitt 算子的水平和垂直模板计算梯度，梯度达到门限处为黑色边界；三格是三种门限 T。"), W::DetectPrewitt,
                       QT_TRANSLATE_NOOP("Tavro", "Prewitt 算子勾勒边界 T=%1")),
    TAVRO_EDGE_COMMAND(ID_SEG_SOBEL, "sobel", QT_TRANSLATE_NOOP("Tavro", "Sobel 算子分割(&S)"),
                  QT_TRANSLATE_NOOP("Tavro", "用 Sobel 算子（中心行列加权）的两个模板计算梯度，梯度达到门限处为黑色边界；三格是三种门限 T。"), W::DetectSobel,
                       QT_TRANSLATE_NOOP("Tavro", "Sobel 算子勾勒边界 T=%1")),
    // Split and merge is on the menu but does nothing: no pane, no caption, no repaint.
    TAVRO_COMMAND(ID_SEG_SPLITMERGE, "split-merge", QT_TRANSLATE_NOOP("Tavro", "(区域分裂合并)"),
                  QT_TRANSLATE_NOOP("Tavro", "此命令不做任何处理：结果窗格保持不变。"), {}, {}),
    TAVRO_COMMAND(ID_SEG_REGIONGROW, "region-grow", QT_TRANSLATE_NOOP("Tavro", "区域生长法(&G)"),
                  QT_TRANSLATE_NOOP("Tavro", "从种子像素出发，把灰度与种子相差不超过门限 T 的四邻像素并入同一区域，每个区域涂成种子的灰度；T 越大区域越少越大。"), {Level("T1", 20), Level("T2", 50), Level("T3", 80)},
                  {Step(W::RegionGrow, {C(1), P(0)}, {1},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "区域生长法 T=%1"), {0})}),
                   Step(W::RegionGrow, {C(2), P(1)}, {2},
                        {Caption(2, QT_TRANSLATE_NOOP("Tavro", "区域生长法 T=%1"), {1})}),
                   Step(W::RegionGrow, {C(3), P(2)}, {3},
                        {Caption(3, QT_TRANSLATE_NOOP("Tavro", "区域生长法 T=%1"), {2})})}),
    TAVRO_COMMAND(ID_SEG_LINES, "lines", QT_TRANSLATE_NOOP("Tavro", "寻找过原点的直线(&L)"),
                  QT_TRANSLATE_NOOP("Tavro", "把图像按门限二值化，统计从左上角出发的每条直线上的暗像素数：左下格是各角度的计数图，右下格是所有直线按计数着色的扇形图，最暗的射线就是找到的直线。"), {Level("T", 125)},
                  {Step(W::FindCornerLines, {C(2), P(0)}, {2, 3},
                        {Caption(2, QT_TRANSLATE_NOOP("Tavro", "过左上角的直线θ幅值"), {0},
                                 QT_TRANSLATE_NOOP("Tavro", "过左上角的直线θ幅值 T=%1")),
                         Caption(3, QT_TRANSLATE_NOOP("Tavro", "过左上角直线分布图像"), {0},
                                 QT_TRANSLATE_NOOP("Tavro", "过左上角直线分布图像 T=%1"))})}),
    TAVRO_EDGE_COMMAND(ID_SEG_VERTEDGE, "vertical-edges", QT_TRANSLATE_NOOP("Tavro", "垂直边界检测(&V)"),
                  QT_TRANSLATE_NOOP("Tavro", "用只对垂直方向边界起作用的两个模板计算响应，达到门限处画成黑色，其余为白色；三格是三种门限 T。"), W::DetectVertEdge,
                       QT_TRANSLATE_NOOP("Tavro", "勾勒垂直边界 T=%1")),
    TAVRO_EDGE_COMMAND(ID_SEG_HORZEDGE, "horizontal-edges", QT_TRANSLATE_NOOP("Tavro", "水平边界检测(&H)"),
                  QT_TRANSLATE_NOOP("Tavro", "用只对水平方向边界起作用的两个模板计算响应，达到门限处画成黑色，其余为白色；三格是三种门限 T。"), W::DetectHorzEdge,
                       QT_TRANSLATE_NOOP("Tavro", "勾勒水平边界 T=%1")),
    TAVRO_COMMAND(ID_SMOOTH_THRESHOLD, "threshold-smooth", QT_TRANSLATE_NOOP("Tavro", "改进门限法"),
                  QT_TRANSLATE_NOOP("Tavro", "只在像素与其八个邻点的平均值相差至少 T 时才用平均值代替它，能去掉孤立噪声点而少损边缘；三格是三种门限 T。"), {Level("T1", 10), Level("T2", 50), Level("T3", 100)},
                  {Step(W::SmoothThreshold, {C(1), P(0)}, {1},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "平滑_改进门限法 T=%1"), {0})}),
                   Step(W::SmoothThreshold, {C(2), P(1)}, {2},
                        {Caption(2, QT_TRANSLATE_NOOP("Tavro", "平滑_改进门限法 T=%1"), {1})}),
                   Step(W::SmoothThreshold, {C(3), P(2)}, {3},
                        {Caption(3, QT_TRANSLATE_NOOP("Tavro", "平滑_改进门限法 T=%1"), {2})})}),
    TAVRO_COMMAND(ID_SMOOTH_MEDIAN_RECT, "median-rect", QT_TRANSLATE_NOOP("Tavro", "矩形窗中值滤波"),
                  QT_TRANSLATE_NOOP("Tavro", "把每个像素换成矩形窗口（默认 3×3）内灰度的中值，去除椒盐噪声。"), {Window("m", 3), Window("n", 3)},
                  {Step(W::MedianFilter, {C(1), P(0), P(1), C(1)}, {1},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "平滑_中值滤波(矩形窗) %1*%2"), {0, 1})})}),
    TAVRO_COMMAND(ID_HIST_EQUALIZE, "equalize", QT_TRANSLATE_NOOP("Tavro", "直方图均衡化"),
                  QT_TRANSLATE_NOOP("Tavro", "把每个灰度级换成它在累积直方图中所占的份额（乘 255 后四舍五入），使各灰度级的像素数尽量均匀、对比度增强；下方两格是原图和结果的直方图。"), {},
                  {Step(W::EqualizeHistogram, {C(1)}, {1}, {Caption(1, QT_TRANSLATE_NOOP("Tavro", "直方图均衡化"))}),
                   Step(W::PlotHistogram, {C(0)}, {2}, {Caption(2, QT_TRANSLATE_NOOP("Tavro", "原图直方图"))}),
                   Step(W::PlotHistogram, {C(1)}, {3}, {Caption(3, QT_TRANSLATE_NOOP("Tavro", "均衡化后直方图"))})}),
    TAVRO_CUSTOM_TEMPLATE_COMMAND(ID_SHARPEN_CUSTOM, "custom-template", QT_TRANSLATE_NOOP("Tavro", "自定义模板"),
                  QT_TRANSLATE_NOOP("Tavro", "用自己给出的 3×3 整数模板 w1…w9（按行，w1 在左上）除以 d 对图像做卷积：右上格是限于 0…255 的响应，左下格是响应的绝对值，右下格是响应加 128；最外一圈像素不写。"),
                  QT_TRANSLATE_NOOP("Tavro", "自定义模板"), QT_TRANSLATE_NOOP("Tavro", "响应的绝对值"),
                  QT_TRANSLATE_NOOP("Tavro", "响应 + 128")),
    TAVRO_NOISE_COMMAND(ID_OTHER_SALTPEPPER, "salt-pepper", QT_TRANSLATE_NOOP("Tavro", "添加椒盐噪声"),
                  QT_TRANSLATE_NOOP("Tavro", "以 p% 的概率把像素换成黑点或白点（各占一半），三格是三种 p；标题给出与原图相比的峰值信噪比 PSNR。同一种子总得到同样的噪声。"),
                  W::SaltPepper, {Int("p1", 2, 0, 100), Int("p2", 5, 0, 100), Int("p3", 10, 0, 100)},
                  QT_TRANSLATE_NOOP("Tavro", "椒盐噪声 p=%1% PSNR=%2dB")),
    TAVRO_NOISE_COMMAND(ID_OTHER_GAUSSNOISE, "gaussian-noise", QT_TRANSLATE_NOOP("Tavro", "添加高斯噪声"),
                  QT_TRANSLATE_NOOP("Tavro", "给每个像素加上标准差为 σ 的高斯噪声并四舍五入、限于 0…255，三格是三种 σ；标题给出与原图相比的峰值信噪比 PSNR。同一种子总得到同样的噪声。"),
                  W::GaussianNoise, {Int("sigma1", 5, 0, 100), Int("sigma2", 15, 0, 100), Int("sigma3", 30, 0, 100)},
                  QT_TRANSLATE_NOOP("Tavro", "高斯噪声 σ=%1 PSNR=%2dB")),
    TAVRO_COMMAND(ID_SEG_ERODE_DILATE, "erode-dilate", QT_TRANSLATE_NOOP("Tavro", "腐蚀、膨胀与梯度"),
                  QT_TRANSLATE_NOOP("Tavro", "灰度形态学：腐蚀取 m×m 方窗（截在图内）中的最小值，膨胀取最大值，形态学梯度是两者之差，勾出边缘。"),
                  {Int("m", 3, 3, 9, 2)},
                  {MorphologyStep(1, 0, QT_TRANSLATE_NOOP("Tavro", "腐蚀"), QT_TRANSLATE_NOOP("Tavro", "腐蚀 m=%1")),
                   MorphologyStep(2, 1, QT_TRANSLATE_NOOP("Tavro", "膨胀"), QT_TRANSLATE_NOOP("Tavro", "膨胀 m=%1")),
                   MorphologyStep(3, 2, QT_TRANSLATE_NOOP("Tavro", "形态学梯度"), QT_TRANSLATE_NOOP("Tavro", "形态学梯度 m=%1"))}),
    TAVRO_COMMAND(ID_SEG_OPEN_CLOSE, "open-close", QT_TRANSLATE_NOOP("Tavro", "开运算、闭运算与顶帽"),
                  QT_TRANSLATE_NOOP("Tavro", "开运算先腐蚀再膨胀，去掉比窗口小的亮细节；闭运算先膨胀再腐蚀，填平比窗口小的暗细节；顶帽是原图减去开运算，留下那些亮细节。"),
                  {Int("m", 3, 3, 9, 2)},
                  {MorphologyStep(1, 3, QT_TRANSLATE_NOOP("Tavro", "开运算"), QT_TRANSLATE_NOOP("Tavro", "开运算 m=%1")),
                   MorphologyStep(2, 4, QT_TRANSLATE_NOOP("Tavro", "闭运算"), QT_TRANSLATE_NOOP("Tavro", "闭运算 m=%1")),
                   MorphologyStep(3, 5, QT_TRANSLATE_NOOP("Tavro", "顶帽"), QT_TRANSLATE_NOOP("Tavro", "顶帽 m=%1"))}),
    TAVRO_COMMAND(ID_SEG_OTSU, "otsu", QT_TRANSLATE_NOOP("Tavro", "Otsu 自动门限"),
                  QT_TRANSLATE_NOOP("Tavro", "Otsu 法自动选门限：对每个 T 把像素分成不高于 T 和高于 T 两类，取类间方差最大的 T；左下格是各 T 的类间方差，右下格是直方图，红线是选中的门限。"), {},
                  {Step(W::Otsu, {C(1), C(0)}, {1}, {MeasuredCaption(1, QT_TRANSLATE_NOOP("Tavro", "Otsu 门限 T=%1"))}),
                   Step(W::Otsu, {C(2), C(1)}, {2}, {Caption(2, QT_TRANSLATE_NOOP("Tavro", "类间方差"))}),
                   Step(W::Otsu, {C(3), C(2)}, {3}, {Caption(3, QT_TRANSLATE_NOOP("Tavro", "直方图与门限"))})}),
    // The frequency domain: one operation fills all three panes from one transform.
    TAVRO_COMMAND(ID_FREQ_SPECTRUM, "spectrum", QT_TRANSLATE_NOOP("Tavro", "傅里叶频谱"),
                  QT_TRANSLATE_NOOP("Tavro", "计算灰度图的二维离散傅里叶变换，零频率放在窗格中心：右上格是对数幅度谱 ln(1 + |F|)，左下格是相位，右下格是只用相位（幅度全取 1）重建的图像，轮廓仍能辨认。"),
                  {},
                  {Step(W::FourierSpectrum, {}, {1, 2, 3},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "频谱（对数幅度）")), Caption(2, QT_TRANSLATE_NOOP("Tavro", "相位")),
                         Caption(3, QT_TRANSLATE_NOOP("Tavro", "仅由相位重建"))})}),
    TAVRO_COMMAND(ID_FREQ_LOWPASS, "freq-lowpass", QT_TRANSLATE_NOOP("Tavro", "频域低通滤波"),
                  QT_TRANSLATE_NOOP("Tavro", "在频域中保留离零频率近的低频、减弱远处的高频，再变换回来：三格分别是理想、巴特沃斯（阶数 n）和高斯低通滤波，截止距离 D0；图像变平滑，理想滤波会出现振铃。"),
                  {Int("D0", 30, 1, 1000), Int("n", 2, 1, 10)},
                  {Step(W::FrequencyFilters, {C(0), P(0), P(1)}, {1, 2, 3},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "理想低通 D0=%1"), {0}),
                         Caption(2, QT_TRANSLATE_NOOP("Tavro", "巴特沃斯低通 D0=%1 n=%2"), {0, 1}),
                         Caption(3, QT_TRANSLATE_NOOP("Tavro", "高斯低通 D0=%1"), {0})})}),
    TAVRO_COMMAND(ID_FREQ_HIGHPASS, "freq-highpass", QT_TRANSLATE_NOOP("Tavro", "频域高通滤波"),
                  QT_TRANSLATE_NOOP("Tavro", "在频域中去掉低频、保留高频，再变换回来：三格分别是理想、巴特沃斯（阶数 n）和高斯高通滤波，截止距离 D0；结果加 128 显示，平坦区域为中灰，边缘和细节突出。"),
                  {Int("D0", 30, 1, 1000), Int("n", 2, 1, 10)},
                  {Step(W::FrequencyFilters, {C(1), P(0), P(1)}, {1, 2, 3},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "理想高通 D0=%1 (+128)"), {0}),
                         Caption(2, QT_TRANSLATE_NOOP("Tavro", "巴特沃斯高通 D0=%1 n=%2 (+128)"), {0, 1}),
                         Caption(3, QT_TRANSLATE_NOOP("Tavro", "高斯高通 D0=%1 (+128)"), {0})})}),
    TAVRO_COMMAND(ID_SEG_HOUGH, "hough", QT_TRANSLATE_NOOP("Tavro", "Hough 直线检测"),
                  QT_TRANSLATE_NOOP("Tavro", "先用 Sobel 算子（门限 T）找出边界点，每个边界点为经过它的每条直线 (θ, r) 投一票，θ 每隔 1°：左下格是累加器（越黑票数越多），右下格在灰度原图上用红色画出票数最多的 k 条直线。"),
                  {Level("T", 40), Int("k", 5, 1, 20)},
                  {Step(W::HoughLines, {C(1), P(0), P(1)}, {1, 2, 3},
                        {Caption(1, QT_TRANSLATE_NOOP("Tavro", "Sobel 边缘 T=%1"), {0}),
                         Caption(2, QT_TRANSLATE_NOOP("Tavro", "Hough 累加器")),
                         Caption(3, QT_TRANSLATE_NOOP("Tavro", "最强的 %1 条直线"), {1})})}),
};
#undef TAVRO_COMMAND
#undef TAVRO_EDGE_COMMAND
#undef TAVRO_SHARPEN_COMMAND
#undef TAVRO_CUSTOM_TEMPLATE_COMMAND
#undef TAVRO_NOISE_COMMAND

// The entries with what to look for in each result, from res/command_look_for.h.
constexpr std::array<CCommandDesc, std::size(kCommandEntries)> WithLookFor()
{
    std::array<CCommandDesc, std::size(kCommandEntries)> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = kCommandEntries[i];
        for (const CCommandLookFor& look : kCommandLookFor)
            if (look.nID == table[i].nID)
                for (int k = 0; k < kMaxLookFor; ++k)
                    table[i].apszLookFor[k] = look.apszPoint[k];
    }
    return table;
}
inline constexpr auto kCommandTable = WithLookFor();
} // namespace command_table_detail

// Every processing command, in the order of the document's message map.
constexpr std::span<const CCommandDesc> CommandTable()
{
    return command_table_detail::kCommandTable;
}

// The description of command nID; null when no processing command has that number.
constexpr const CCommandDesc* FindCommandDesc(UINT nID)
{
    return FindCommandEntry(CommandTable(), nID);
}

// The description of the command whose ID is pszIdName ("ID_SEG_SOBEL"); null for none.
inline const CCommandDesc* FindCommandDescByIdName(const char* pszIdName)
{
    for (const CCommandDesc& cmd : CommandTable())
        if (std::strcmp(cmd.pszIdName, pszIdName) == 0)
            return &cmd;
    return nullptr;
}

// The description of the command called pszName, by its ID or its short name ("sobel"); null
// for none.
inline const CCommandDesc* FindCommandDescByName(const char* pszName)
{
    for (const CCommandDesc& cmd : CommandTable())
        if (std::strcmp(cmd.pszShortName, pszName) == 0)
            return &cmd;
    return FindCommandDescByIdName(pszName);
}

// The menu text of command nID, for the menu table; null when there is no such command.
// (Found without comparing a pointer to null: GCC's null-pointer sanitizer makes that no
// constant expression.)
constexpr const char* CommandMenuText(UINT nID)
{
    for (const CCommandDesc& cmd : CommandTable())
        if (cmd.nID == nID)
            return cmd.pszMenuText;
    return nullptr;
}
