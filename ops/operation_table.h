// The operation table: one entry per operation, written beside the operation in its own file
// and entered into the table there (TAVRO_OPERATION). Everything that needs to know an
// operation's own facts looks them up here: the document runs a command's steps through
// fnRun, the replay outlines fnWindow's cells and sizes its memory with the scratch bytes, and
// the explanation calls fnExplain.
//
// Adding an operation: an EWorker value beside the commands' descriptions
// (res/command_table.h), then in the operation's file the function, its entry and
// TAVRO_OPERATION(entry).
#pragma once

#include "ops/level_chart.h"
#include "ops/pane_output.h"
#include "ops/source_view.h"
#include "res/command_table.h"

#include <QPoint>
#include <QRect>
#include <QString>

class CExplainContext;

// Runs the operation with the step's arguments a[0 .. kMaxArgs-1] (as the step's description
// forms them), reading src and writing out.
using FRunOperation = void (*)(const CSourceView& src, CPaneOutput& out, const double* a);
// Runs the operation over output columns x0 .. x1-1 only (pane coordinates, 0 <= x0 < x1 <=
// width): it writes exactly the pixels fnRun writes in those columns, with the same values,
// and nothing else; whatever rule the operation has at the picture's border stays. Called
// only when out is not watched (the order of writes is then free), and several calls with
// disjoint ranges may run at once, each with its own CPaneOutput bound to the same bitmaps,
// so a range function reads only the source and keeps its scratch to itself; such an output
// never lets the picture itself be rewritten (WritableSourceColumn is null).
using FRunColumns = void (*)(const CSourceView& src, CPaneOutput& out, const double* a, int x0, int x1);
// For an operation that first counts the levels of one pane over the whole picture (a chart, a
// map made from the histogram): the pane it counts.
using FCountedPane = int (*)(const double* a);
// Such an operation over output columns x0 .. x1-1, as FRunColumns, given counts: the levels of
// the counted pane over the whole picture (CountPaneLevels from 0 to the width).
using FRunCountedColumns = void (*)(const CSourceView& src, CPaneOutput& out, const double* a,
                                    const CLevelCounts64& counts, int x0, int x1);
// The source cells the value written at (x, y) of a W x H picture is made from, in pane
// coordinates (the caller clips it to the picture); empty where it comes from the whole picture.
using FSourceWindow = QRect (*)(int x, int y, const double* a);
// For an operation that draws a pane along lines: true for a write at (x, y) of such a pane, with
// nLine the line that made it (-1 for none) and ptFrom, ptTo its ends; false for a pane it
// fills in any other way.
using FDrawnLine = bool (*)(int nPane, int x, int y, int nWidth, int nHeight, const double* a, int& nLine,
                            QPoint& ptFrom, QPoint& ptTo);
// Works out how the pixel the context names came to be (see ops/explain_context.h).
using FExplainOperation = void (*)(CExplainContext& ctx);
// What the operation measured once it has run (src shows the panes as they then stand), as its
// pane's caption writes it: "18.31" for a PSNR.
using FMeasureOperation = QString (*)(const CSourceView& src, const double* a);

struct COperationDesc {
    EWorker worker = EWorker::None;
    const char* pszName = nullptr;            // "SharpenLap4"
    const char* apszArg[kMaxArgs] = {};       // the arguments by name, in order: "pane", "a"
    FRunOperation fnRun = nullptr;
    FSourceWindow fnWindow = nullptr;         // null: the whole picture (a chart)
    int nScratchBytesPerPixel = 0;            // what it takes a pixel while it runs, beyond the panes
    FExplainOperation fnExplain = nullptr;
    FDrawnLine fnLine = nullptr;              // null: it draws no lines
    FMeasureOperation fnMeasure = nullptr;    // null: its captions show no measure
    FRunColumns fnRunColumns = nullptr;       // null: the operation runs whole (fnRun)
    // Both or neither: an operation whose bands need the counts of a pane first.
    FCountedPane fnCountedPane = nullptr;
    FRunCountedColumns fnRunCountedColumns = nullptr;

    int ArgCount() const
    {
        int n = 0;
        while (n < kMaxArgs && apszArg[n])
            ++n;
        return n;
    }
};

// The entry of worker; null for EWorker::None and for a worker no operation file entered.
const COperationDesc* FindOperation(EWorker worker);

// Runs step's operation with the arguments the values give it, reading src and writing out;
// nothing for a step whose worker has no operation.
void RunOperationStep(const CStepDesc& step, const CParamValues& values, const CSourceView& src, CPaneOutput& out);

// Enters an entry into the table when the program starts (a second entry for the same worker
// is a fault the table's tests report: FindOperation keeps the first).
class COperationEntry
{
public:
    explicit COperationEntry(const COperationDesc& op);
    // How many entries claimed a worker another entry already had.
    static int DuplicateCount();
};

#define TAVRO_OPERATION_CONCAT2(a, b) a##b
#define TAVRO_OPERATION_CONCAT(a, b) TAVRO_OPERATION_CONCAT2(a, b)
#define TAVRO_OPERATION(desc) \
    static const COperationEntry TAVRO_OPERATION_CONCAT(s_operationEntry, __LINE__)(desc)

// The window of a template anchored at its centre, nCols x nRows (left + nCols / 2, top + nRows / 2).
inline QRect CentredWindow(int x, int y, int nCols, int nRows)
{
    return QRect(x - nCols / 2, y - nRows / 2, nCols, nRows);
}
