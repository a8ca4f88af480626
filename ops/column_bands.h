// Running operations on several threads at once when nobody watches: a step whose operation
// can run over a range of output columns alone (COperationDesc::fnRunColumns) is cut into
// bands of columns, the others run whole, and all of them are jobs taken in turn by the
// threads allowed. Each job writes through an output of its own bound to the same pane
// bitmaps; the bands of a step write disjoint columns, so no two jobs touch the same pixel.
#pragma once

#include "ops/operation_table.h"

#include <functional>
#include <vector>

// Output columns x0 .. x1-1 of a pane.
struct CColumnBand {
    int x0 = 0;
    int x1 = 0;
    bool operator==(const CColumnBand&) const = default;
};

// The least pixels a band is given, so that the cost of starting a job stays small beside
// its work: below it a picture is one band.
constexpr long long kMinBandPixels = 1LL << 16;

// The bands a W x H pane is cut into for nThreads threads: in order from column 0, together
// covering 0 .. W-1 once, none empty, widths differing by at most one column; a few per
// thread, so that a thread slowed by others' work on the machine holds the rest up little,
// and none smaller than kMinBandPixels unless the pane itself is. Empty for W <= 0.
std::vector<CColumnBand> ColumnBands(int nWidth, int nHeight, int nThreads);

// Calls fnJob(i) for every i in 0 .. nJobs-1, on up to nThreads threads (this one among
// them), each job once. The threads it starts count against nThreads - 1 for the whole
// program: calls made at once from several threads (documents run side by side) start no more
// between them, and the callers take the rest themselves. A job that throws (memory short)
// does not stop the others; once all have ended, the exception of the first job in order that
// threw is thrown again.
void RunJobsAtOnce(int nJobs, int nThreads, const std::function<void(int)>& fnJob);

// One step to run: its operation and its arguments as the step forms them.
struct CBandedStep {
    const COperationDesc* pOp = nullptr;
    double a[kMaxArgs] = {};
};

// Runs the steps at once on nThreads threads, reading src and writing the panes apBitmap
// (nWidth x nHeight): each step that has fnRunColumns or fnRunCountedColumns in the bands
// ColumnBands gives (the latter once the bands have counted its pane), every other one whole. The steps must not depend on one another's writes. The outputs are
// unwatched and may not rewrite the picture.
void RunStepsInBands(const std::vector<CBandedStep>& steps, const CSourceView& src, CPaneBitmap* const* apBitmap,
                     int nWidth, int nHeight, int nThreads);
