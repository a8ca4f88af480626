// Where an operation's pixels go: the pane bitmaps, and whoever watches the writes.
//
// The writes themselves are inline and cost what a store into the bitmap costs; a watcher is
// told of every EchoInterval-th write through one virtual call per echo (and a run whose
// echoes fall due through one per run). So the document's live echo, a replay
// that shows every write, a preview that only checks between columns and a run that nobody
// watches share the operations unchanged, and each order of writes stays what the operation
// makes it.
#pragma once

#include "ops/source_view.h"
#include "platform/colorref.h"
#include "platform/pane_bitmap.h"

#include <algorithm>
#include <cstddef>
#include <memory>

class CPaneOutput
{
public:
    CPaneOutput() = default;
    virtual ~CPaneOutput() = default;
    CPaneOutput(const CPaneOutput&) = delete;
    CPaneOutput& operator=(const CPaneOutput&) = delete;

    // The bitmaps written (apBitmap[0..3], any of them without bits) and the panes' size. A
    // pane without a bitmap takes its writes into a scratch column, where they are forgotten.
    void BindPanes(CPaneBitmap* const* apBitmap, int nWidth, int nHeight);
    int PaneWidth() const { return m_nWidth; }
    int PaneHeight() const { return m_nHeight; }

    // Whether anyone watches the writes: an operation whose result does not depend on the
    // order of its writes may choose a faster order when no one does.
    bool IsWatched() const { return m_bWatched; }
    // Whether region growing is to report every pixel it takes from its queue (NoteQueueFront).
    bool TellsQueueFront() const { return m_bTellsQueueFront; }

    // Writes the pane's bitmap (if it has one) and echoes the pixel.
    void SetColor(int nPane, int x, int y, COLORREF c)
    {
        if (unsigned(nPane) < 4u && m_apBitmap[nPane]->HasOwnBits())
            m_apBitmap[nPane]->SetPixel(x, y, c);
        else
            SetUnownedPixel(nPane, x, y, c);
        if (m_bWatched && --m_nEchoCountdown <= 0)
            EchoSample(nPane, x, y, c);
    }
    void SetGray(int nPane, int x, int y, int nLevel) { SetColor(nPane, x, y, GrayColor(nLevel)); }

    // Column access, the fast way to write a pane: write rows y0 .. y0 + n - 1 of
    // PaneColumn(nPane, x) in order, then call EchoColumn(nPane, x, y0, n); the watcher then sees
    // exactly the echo that n SetColor calls would have given it.
    COLORREF* PaneColumn(int nPane, int x)
    {
        if (unsigned(nPane) < 4u && m_apStaging[nPane])
            return m_apStaging[nPane];
        return StoreColumn(nPane, x);
    }
    void EchoColumn(int nPane, int x, int y0, int n)
    {
        if (!m_bWatched)
            return;
        if (n < m_nEchoCountdown)
            m_nEchoCountdown -= n;
        else
            EchoRun(nPane, x, y0, n);
    }
    // Writes pColors[0 .. nCount-1] down column x from row y: the same pixels and the same
    // echo as nCount SetColor calls in that order; at each echo the pane holds exactly what
    // those calls would have left in it by then.
    void SetColorRun(int nPane, int x, int y, const COLORREF* pColors, int nCount)
    {
        if (nCount <= 0)
            return;
        if (m_bWatched && nCount >= m_nEchoCountdown) {
            EchoedRun(nPane, x, y, pColors, nCount);
            return;
        }
        std::copy_n(pColors, nCount, PaneColumn(nPane, x) + y);
        EchoColumn(nPane, x, y, nCount);
    }
    // Region growing took (x, y) from its queue: the writes that follow are its neighbours.
    // Called only while TellsQueueFront().
    virtual void NoteQueueFront(int /*x*/, int /*y*/) {}

    // Column x of the pixel buffer, for the one operation that rewrites the picture itself (the
    // grey conversion); null where the output may not change the picture (a replay, a preview).
    COLORREF* WritableSourceColumn(int x)
    {
        if (!m_pWritableSource)
            return nullptr;
        // Pane 0 may show the buffer's own block: the two part before either is written.
        if (m_apBitmap[0]->IsShared())
            OwnPane(0);
        return m_pWritableSource + std::size_t(x) * std::size_t(m_nHeight);
    }

protected:
    // Starts (or, with bWatched false, stops) the echo: every nInterval-th write is reported.
    void SetWatched(bool bWatched, int nInterval);
    void SetTellsQueueFront(bool bTells) { m_bTellsQueueFront = bTells; }
    void SetWritableSource(COLORREF* pPixels) { m_pWritableSource = pPixels; }
    // Column writes to pane nPane go to pColumn (a column of the panes' height) instead of the
    // pane; EchoRun then takes them into the pane. Null: straight into the pane.
    void SetStagingColumn(int nPane, COLORREF* pColumn) { m_apStaging[nPane] = pColumn; }

    // The watcher's side: pixel (x, y) of pane nPane (pane coordinates) was written with c.
    virtual void Echo(int nPane, int x, int y, COLORREF c) = 0;
    // The echoes of a run just written into PaneColumn(nPane, x) (rows y0 .. y0 + n - 1), once
    // the countdown runs out inside it.
    virtual void EchoRun(int nPane, int x, int y0, int n);
    // Where pane nPane's column x is stored (a scratch column for a pane without a bitmap).
    COLORREF* StoreColumn(int nPane, int x)
    {
        if (unsigned(nPane) < 4u && m_apBitmap[nPane]->HasOwnBits())
            return m_apBitmap[nPane]->Column(x);
        return UnownedColumn(nPane, x);
    }
    void EchoSample(int nPane, int x, int y, COLORREF c)
    {
        m_nEchoCountdown = m_nEchoInterval;
        Echo(nPane, x, y, c);
    }
    int EchoCountdown() const { return m_nEchoCountdown; }
    void CountDownEcho() { --m_nEchoCountdown; }

private:
    void EchoedRun(int nPane, int x, int y, const COLORREF* pColors, int nCount);
    // The writes to a pane whose bitmap has no pixels of its own: a bitmap that shares its
    // pixels gets a copy of its own first (OwnPane), one without pixels forgets them.
    void SetUnownedPixel(int nPane, int x, int y, COLORREF c);
    COLORREF* UnownedColumn(int nPane, int x);
    // Throws std::bad_alloc when memory for the copy is short.
    void OwnPane(int nPane);
    COLORREF* ScratchColumn(int nPane);

    CPaneBitmap* m_apBitmap[4] = {EmptyPaneBitmap(), EmptyPaneBitmap(), EmptyPaneBitmap(), EmptyPaneBitmap()};
    COLORREF* m_apStaging[4] = {};
    int m_nWidth = 0, m_nHeight = 0;
    bool m_bWatched = false;
    bool m_bTellsQueueFront = false;
    int m_nEchoInterval = 1;
    int m_nEchoCountdown = 1;
    COLORREF* m_pWritableSource = nullptr;
    // Where writes to a pane without a bitmap go: one column per pane, and one for bad numbers.
    std::unique_ptr<COLORREF[]> m_apScratchColumn[5];
    int m_nScratchHeight = 0;
};
