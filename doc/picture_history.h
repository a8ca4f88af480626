// One record of the document's history: what a step changed, as it was on the other side of
// the step. Undo and redo swap a record with the document, so each record is the way back (or
// forward) from the state next to it; a record only holds the panes its step wrote.
#pragma once

#include "doc/image_document.h"

// How many steps the history keeps at most; fewer when memory is short.
inline constexpr std::size_t kHistorySteps = 16;

struct CTavroDoc::CHistoryStep {
    unsigned nPaneMask = 0;  // bit p: abmp[p] holds pane p
    bool bPixels = false;    // pPixels, nWidth and nHeight hold the pixel buffer and the size
    CPaneBitmap abmp[4];
    std::shared_ptr<COLORREF[]> pPixels;
    int nWidth = 0;
    int nHeight = 0;
    // Always held: they are small.
    const char* apszCaption[4] = {nullptr, nullptr, nullptr, nullptr};
    bool abOwnText[4] = {false, false, false, false};  // the caption is abCaption's text
    QByteArray abCaption[4];
    CCaptionForm aCaptionForm[4];
    CCommandCall aPaneCommand[4];
    QString strPath;
    bool bDerived = false;
};
