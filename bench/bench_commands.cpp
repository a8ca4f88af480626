#include "bench/bench_commands.h"

namespace {
// The templates of the linear filters as their workers build them (the peer only needs weights
// of the same shape; the last bits do not change its time). Where a command applies the same
// template with three strengths, one of them stands for all; the comparison runs three.
constexpr double kLap4[9] = {0, -0.2, 0, -0.2, 1.8, -0.2, 0, -0.2, 0};
constexpr double kLap8[9] = {-0.2, -0.2, -0.2, -0.2, 2.6, -0.2, -0.2, -0.2, -0.2};
constexpr double kLap8W[9] = {0.2, -0.4, 0.2, -0.4, 1.8, -0.4, 0.2, -0.4, 0.2};
constexpr double kLap4A4[9] = {0, -0.4, 0, -0.4, 2.6, -0.4, 0, -0.4, 0};
constexpr double kLap8A4[9] = {-0.4, -0.4, -0.4, -0.4, 4.2, -0.4, -0.4, -0.4, -0.4};
constexpr double kLap8WA4[9] = {0.4, -0.8, 0.4, -0.8, 2.6, -0.8, 0.4, -0.8, 0.4};
constexpr double kLowPass[9] = {0.0625, 0.125, 0.0625, 0.125, 0.25, 0.125, 0.0625, 0.125, 0.0625};
constexpr double kNeighbor[9] = {0.125, 0.125, 0.125, 0.125, 0, 0.125, 0.125, 0.125, 0.125};
constexpr double kWeighted[9] = {1.0 / 15, 1.0 / 15, 1.0 / 15, 1.0 / 15, 7.0 / 15,
                                 1.0 / 15, 1.0 / 15, 1.0 / 15, 1.0 / 15};

// The custom template's default, the 4-neighbour Laplacian in whole weights.
constexpr double kCustom[9] = {0, -1, 0, -1, 4, -1, 0, -1, 0};

#define CMD(id) id, #id
constexpr CBenchCommand kCommands[] = {
    {CMD(ID_HIST_SHOW), 1, EPeerKind::HistCount},
    {CMD(ID_HIST_COMPRESS), 3, EPeerKind::None, {}, true},
    {CMD(ID_HIST_AUTOSTRETCH), 3, EPeerKind::None},
    {CMD(ID_HIST_AUTOSTRETCH_CUT), 3, EPeerKind::None},
    {CMD(ID_SHARPEN_LAP4), 3, EPeerKind::Template, {kLap4}},
    {CMD(ID_SHARPEN_LAP8), 3, EPeerKind::Template, {kLap8}},
    {CMD(ID_SHARPEN_LAP8W), 3, EPeerKind::Template, {kLap8W}},
    {CMD(ID_SHARPEN_COMPARE), 3, EPeerKind::Template, {kLap4A4, kLap8A4, kLap8WA4}},
    {CMD(ID_SMOOTH_LOWPASS), 1, EPeerKind::Template, {kLowPass}},
    {CMD(ID_SMOOTH_NEIGHBOR), 1, EPeerKind::Template, {kNeighbor}},
    {CMD(ID_SMOOTH_WEIGHTED), 3, EPeerKind::Template, {kWeighted}},
    {CMD(ID_SMOOTH_THRESHOLD), 3, EPeerKind::None},
    {CMD(ID_SMOOTH_MEDIAN_CROSS), 3, EPeerKind::None},
    {CMD(ID_SMOOTH_MEDIAN_RECT), 1, EPeerKind::MedianRect},
    {CMD(ID_SEG_THRESHOLD), 2, EPeerKind::ThresholdSplit, {}, true},
    {CMD(ID_SEG_ROBERTS), 3, EPeerKind::None},
    {CMD(ID_SEG_HORZEDGE), 3, EPeerKind::None},
    {CMD(ID_SEG_VERTEDGE), 3, EPeerKind::None},
    {CMD(ID_SEG_SURFACEFIT), 3, EPeerKind::None},
    {CMD(ID_SEG_PREWITT), 3, EPeerKind::Gradient},
    {CMD(ID_SEG_SOBEL), 3, EPeerKind::Gradient},
    {CMD(ID_SEG_REGIONGROW), 3, EPeerKind::RegionGrow},
    {CMD(ID_SEG_SPLITMERGE), 0, EPeerKind::None},
    {CMD(ID_SEG_LINES), 2, EPeerKind::None},
    {CMD(ID_OTHER_GRAY), 1, EPeerKind::Gray, {}, true},
    {CMD(ID_OTHER_PSEUDOCOLOR), 1, EPeerKind::PseudoColor, {}, true},
    // The frequency-domain commands and the Hough transform are compared as whole commands
    // with one peer run each (the peer counts as many panes as the command writes).
    {CMD(ID_FREQ_SPECTRUM), 3, EPeerKind::Dft},
    {CMD(ID_FREQ_LOWPASS), 3, EPeerKind::Dft},
    {CMD(ID_FREQ_HIGHPASS), 3, EPeerKind::Dft},
    {CMD(ID_SEG_HOUGH), 3, EPeerKind::HoughLines},
    // The course's further commands, each held to one of the original commands: the point
    // operations and the template to the nine-weight template command, morphology to the
    // rectangle median.
    {CMD(ID_HIST_EQUALIZE), 3, EPeerKind::EqualizeHist, {}, false, "ID_SHARPEN_LAP8W", 1.2},
    {CMD(ID_SHARPEN_CUSTOM), 3, EPeerKind::Template, {kCustom, kCustom, kCustom}, false, "ID_SHARPEN_LAP8W", 1.2},
    {CMD(ID_OTHER_SALTPEPPER), 3, EPeerKind::None, {}, false, "ID_SHARPEN_LAP8W", 1.2},
    {CMD(ID_OTHER_GAUSSNOISE), 3, EPeerKind::None, {}, false, "ID_SHARPEN_LAP8W", 1.2},
    {CMD(ID_SEG_ERODE_DILATE), 3, EPeerKind::ErodeDilate, {}, false, "ID_SMOOTH_MEDIAN_RECT", 1.5},
    {CMD(ID_SEG_OPEN_CLOSE), 3, EPeerKind::OpenClose},
    {CMD(ID_SEG_OTSU), 3, EPeerKind::Otsu},
};
#undef CMD
} // namespace

std::span<const CBenchCommand> BenchCommands()
{
    // The array has static storage, so references to its rows captured by registered benchmarks
    // stay valid.
    return kCommands;
}
