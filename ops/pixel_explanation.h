// How one pixel of a pane came to be, as data: the command that last wrote the pane, the source
// cells it read, and its computation step by step with the values it had, ending in the colour
// written. The window's dock and the command line's --explain render it.
#pragma once

#include "platform/colorref.h"
#include "res/command_table.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

enum class EExplainStatus : unsigned char {
    Explained,   // the steps end in the colour the command wrote there
    NotWritten,  // the command that wrote the pane leaves this pixel alone (strNote says why)
    NoWriter,    // no command has written the pane since the picture was loaded
    OutOfRange,  // no such pane, the pane holds no picture, or the point lies outside it
    NoPicture,   // there is no pixel buffer to explain from
};

// The command that last wrote a pane (the document's record of it), its description, and the
// step that filled the pane: the last of its steps that writes it. pCmd is null for a pane no
// command has written.
struct CPaneWriter {
    const CCommandDesc* pCmd = nullptr;
    CParamValues values;
    int nStep = -1;
};

// Source levels as a small grid: nCols x nRows cells from (nLeft, nTop) of pane 0.
struct CExplainGrid {
    int nLeft = 0, nTop = 0, nCols = 0, nRows = 0;
    int nAnchorCol = -1, nAnchorRow = -1;  // the cell the result belongs to; -1 for none
    std::vector<int> anLevel;              // row by row
    std::vector<bool> abUsed;              // row by row: false for cells the window leaves out
    bool IsEmpty() const { return nCols == 0 || nRows == 0; }
    int Level(int nCol, int nRow) const { return anLevel[std::size_t(nRow * nCols + nCol)]; }
    bool Used(int nCol, int nRow) const { return abUsed[std::size_t(nRow * nCols + nCol)]; }
};

// Weights the grid's cells are multiplied by, the grid's shape, row by row, as written.
struct CExplainWeights {
    QString strTitle;
    QStringList astrWeight;
};

struct CPixelExplanation {
    EExplainStatus status = EExplainStatus::OutOfRange;
    int nPane = -1, x = 0, y = 0;
    CPaneWriter writer;
    QString strTitle;     // the command and the values it ran with
    QString strReading;   // a colour picture: that its grey levels are the red components
    QString strNote;      // one line for anything but Explained
    CExplainGrid grid;    // the source window, empty for commands that read a single level
    QList<CExplainWeights> weights;
    QStringList astrSteps;  // the computation in the order the worker performs it
    QString strResult;      // the final value and how it became the pane's colour
    COLORREF color = 0;     // the colour the computation gives; NotWritten: the colour the pane keeps
    QRect rcSource;         // the cells read, outlined on pane 0; empty for none
    QList<QPoint> aptSource;  // other pixels of pane 0 that decided it (a region's seed ...)
};

// A double as the shortest text that reads back as the same double ("0.2", "254.99999999999997").
QString ExactNumber(double d);
// A double as a reader writes it: at most nine decimals, no trailing zeros, a true minus sign
// ("−29.75" for -29.749999999999996, "82.2" for 82.200000000000003).
QString ReadableNumber(double d);
// a + b written as a reader would: "12.5 + 3", or "12.5 − 3" when b is negative.
QString ReadableSum(double a, double b);
// A value about to be cut to a whole number: readable, and where the readable digits would
// cut to another whole number (254.99999999999997 reads "255"), the exact value beside it
// with a few words on why.
QString TruncatedNumber(double d);
// A value compared with dBound: readable, and the exact value beside it where the readable
// one would compare otherwise.
QString ComparedNumber(double d, double dBound);
