// CTavroDoc: the program's one document. It owns the loaded picture (pane 0), three result
// panes of the same size, one caption per pane, and a column-major copy of the loaded colours
// from which the operations read the source quickly. Every image operation is a member
// ("worker"); the command handlers run workers, set captions and invalidate the echo target.
// The data is the document's own: everything outside reads and writes it through the members
// below.
#pragma once

#include "platform/colorref.h"
#include "platform/echo_target.h"
#include "platform/memory_budget.h"
#include "platform/pane_bitmap.h"
#include "res/command_table.h"
#include "res/resource.h"

#include <QByteArray>

#include <QIODevice>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <memory>

// The two templates of an edge detector, n x n row by row, and the factor its base threshold
// is scaled by before the larger response is compared with it.
struct CEdgeOperator {
    int nSize = 0;
    int anA[9] = {};
    int anB[9] = {};
    int nThresholdScale = 1;
};

class CTavroDoc
{
public:
    CTavroDoc();
    ~CTavroDoc();
    CTavroDoc(const CTavroDoc&) = delete;
    CTavroDoc& operator=(const CTavroDoc&) = delete;

    // --- Document life (doc/document.cpp) ---------------------------------------------------
    bool OnNewDocument();
    // Opens any picture kind the program reads (told by content). On failure the message is
    // shown and the document stays exactly as it was: picture, results, captions and path.
    bool OnOpenDocument(const QString& strPath);
    // Opens the picture dev holds (standard input), as OnOpenDocument opens a file; strName
    // stands for it in the messages, and the document has no path after it.
    bool OnOpenStream(QIODevice& dev, const QString& strName);
    // Opens a picture already decoded, as OnOpenDocument does after reading a file (no path).
    bool OnOpenImage(const QImage& img);
    void DeleteContents();
    const QString& GetPathName() const { return m_strPathName; }

    // Where the echo of pane writes and the final invalidate go (the view); null for none.
    void SetEchoTarget(CEchoTarget* pTarget);
    // Whether anyone watches the writes: a worker whose result does not depend on the order of
    // its writes may choose a faster order when no one does.
    bool HasEchoTarget() const { return m_pEchoTarget != nullptr; }
    // Largest picture accepted, in pixels (see kMaxImagePixels); lowered by tests.
    void SetMaxImagePixels(qint64 nMaxPixels) { m_budget.nMaxPixels = nMaxPixels; }
    // The memory a picture may take, in bytes, instead of what the system says; for tests.
    void SetAvailableMemory(qint64 nBytes) { m_budget.nAvailableBytes = nBytes; }

    // Pane 0 only while it holds a bitmap; panes 1..3 always (maybe empty); null otherwise.
    CPaneBitmap* GetPaneBitmap(int nPane);
    const CPaneBitmap* GetPaneBitmap(int nPane) const;
    // The size of every pane: the last picture's, also after its pixel buffer has gone.
    int PaneWidth() const { return m_nWidth; }
    int PaneHeight() const { return m_nHeight; }
    // True while the pixel buffer (the workers' source) exists.
    bool HasSourcePixels() const { return m_pPixels != nullptr; }

    // --- Letting go of what a caller no longer needs ------------------------------------------
    // For a caller that writes out only pane nPane: its bitmap moves into bmpOut (empty when
    // the pane has none) and everything else, the other panes and the pixel buffer, is let go.
    void ReleaseAllButPane(int nPane, CPaneBitmap& bmpOut);
    // The pixel buffer goes; the panes stay. For a caller that only draws the panes from here on.
    void ReleaseSourcePixels() { m_pPixels.reset(); }

    // --- A scratch copy for a replay -----------------------------------------------------------
    // Makes this document a scratch copy of doc to run one of its commands again: it shares
    // doc's pixel buffer (read only; doc must keep it unchanged while this copy runs), has its
    // size and captions of none, and holds a bitmap filled with cBlank for each pane whose bit
    // is set in nPaneMask (bit p for pane p, panes 1..3), none for the others. Its writes then
    // reach the bitmaps one pixel at a time, each just before its echo, even where a worker
    // fills a whole column first, and region growing reports its queue's front to the echo
    // target. False, and no bitmaps, when the memory for them cannot be had.
    bool MakeReplayCopyOf(const CTavroDoc& doc, unsigned nPaneMask, COLORREF cBlank);

    // --- Pane access (inline below) ----------------------------------------------------------
    // Grey level (the red byte) of (x, y): pane 0 from the pixel buffer, others from their
    // bitmaps (0 for a pane without one). Coordinates are the caller's to keep in range.
    int GetGray(int x, int y, int nPane) const;
    // Writes the pane's bitmap (if it has one) and echoes the pixel on the main window.
    void SetColor(int nPane, int x, int y, COLORREF c);
    void SetGray(int nPane, int x, int y, int nLevel) { SetColor(nPane, x, y, GrayColor(nLevel)); }
    const char* GetCaption(int nPane) const;
    // Sets pane nPane's caption (a fixed text that outlives the document, or null); pane
    // numbers outside 0..3 are ignored.
    void SetCaption(int nPane, const char* pszCaption);

    // Column access for workers that fill whole runs of a column at a time, the fast way to
    // write a pane. Write rows y0 .. y0 + n - 1 of PaneColumn(nPane, x) in order, then call
    // EchoColumn(nPane, x, y0, n): the main window then sees exactly the echo that n SetColor
    // calls would have given it. A pane without a bitmap hands out a scratch column, so writes
    // into it still echo and are then forgotten, as with SetColor.
    const COLORREF* SourceColumn(int x) const { return m_pPixels.get() + PixelIndex(x, 0); }
    COLORREF* PaneColumn(int nPane, int x);
    void EchoColumn(int nPane, int x, int y0, int n);
    // Writes pColors[0 .. nCount-1] down column x from row y: the same pixels and the same
    // echo as nCount SetColor calls in that order; at each echo the pane holds exactly what
    // those calls would have left in it by then.
    void SetColorRun(int nPane, int x, int y, const COLORREF* pColors, int nCount);
    // Region growing took (x, y) from its queue: the writes that follow are its neighbours.
    // Reported only in a replay copy.
    void NoteQueueFront(int x, int y)
    {
        if (m_bReplayCopy && m_pEchoTarget)
            m_pEchoTarget->EchoQueueFront(x, y);
    }
    bool IsReplayCopy() const { return m_bReplayCopy; }
    // Top-left corner of pane p in the grid: ((p mod 2) W, (p div 2) H); (0, 0) for others.
    int PaneOriginX(int nPane) const;
    int PaneOriginY(int nPane) const;

    // --- Commands (doc/message_map.cpp) ------------------------------------------------------
    // Runs command nID as its menu item does (its default values); false when the document has
    // no such command.
    bool OnCmdMsg(UINT nID);
    static bool HandlesCommand(UINT nID);
    void InvalidateEchoTarget();

    // Runs a command with the given values: each step's worker in order, each filled pane's
    // caption formed from the values used, then the invalidate (nothing at all for a command
    // without steps). The values must be ones the parameters take (IsValidParamValue).
    void RunCommand(const CCommandDesc& cmd, const CParamValues& values);
    // One step of a command alone: its worker with its arguments, no caption, no invalidate.
    void RunStep(const CStepDesc& step, const CParamValues& values);
    // Gives pane nPane a caption of its own text (a copy is kept); a null string hides it.
    void SetCaptionText(int nPane, const QString& strCaption);
    // Gives pane nPane the caption a command's description forms from the values used, and
    // keeps how it was formed, so that it can be shown again in another language.
    void SetCommandCaption(int nPane, const CCommandDesc& cmd, const CCaptionDesc& caption,
                           const CParamValues& values);
    // How pane nPane's caption was formed, while it is one that SetCommandCaption gave; null
    // for any other caption (a fixed text, one set with SetCaptionText, none).
    struct CCaptionForm {
        const CCommandDesc* pCmd = nullptr;
        const CCaptionDesc* pCaption = nullptr;
        CParamValues values;
    };
    const CCaptionForm* GetCaptionForm(int nPane) const;

    // The command that last wrote pane nPane, with the values it ran with (a menu command's are
    // its defaults); nID 0 for a pane no command has written since the last load or New, for a
    // pane whose caption the last command hid, and for numbers outside 0..3.
    const CCommandCall& PaneCommand(int nPane) const;
    // The last command run, by menu, command line or preview, with its values; kept across
    // loads. nID 0 before the first.
    const CCommandCall& LastCommand() const { return m_lastCommand; }

    // --- Running a command on a copy, for the preview ------------------------------------------
    // Changes with every load, New and command run: a copy of the picture taken at one value
    // is out of date once it differs.
    quint64 ContentSerial() const { return m_nContentSerial; }
    // Makes this document a copy of other's picture to run commands on: its size, its pixel
    // buffer and panes 1..3 (no pane 0 bitmap, no path, no captions). False, and an empty
    // document, when memory is short.
    bool CopyPicture(const CTavroDoc& other);
    // Puts in place what cmd, run with values on a copy made by CopyPicture, left in it: the
    // panes it fills trade places with the copy's, their captions are set, the run is recorded
    // and the echo target invalidated. False, and nothing changed, when the sizes differ or the
    // command writes the picture itself.
    bool AdoptCommandResult(const CCommandDesc& cmd, const CParamValues& values, CTavroDoc& copy);

    // Handlers (doc/command_handlers.cpp): each runs its command with its default values.
    void OnHistShow();
    void OnHistCompress();
    void OnHistAutoStretch();
    void OnHistAutoStretchCut();
    void OnSharpenLap4();
    void OnSharpenLap8();
    void OnSharpenLap8W();
    void OnSharpenCompare();
    void OnSmoothLowPass();
    void OnSmoothNeighbor();
    void OnSmoothWeighted();
    void OnSmoothThreshold();
    void OnSmoothMedianCross();
    void OnSmoothMedianRect();
    void OnSegThreshold();
    void OnSegRoberts();
    void OnSegHorzEdge();
    void OnSegVertEdge();
    void OnSegSurfaceFit();
    void OnSegPrewitt();
    void OnSegSobel();
    void OnSegRegionGrow();
    void OnSegSplitMerge();
    void OnSegLines();
    void OnOtherGray();
    void OnOtherPseudoColor();

    // --- Workers -----------------------------------------------------------------------------
    // Every worker reads the source (pane 0) only while the pixel buffer exists: after a
    // failed buffer allocation it writes nothing. Use SourceWidth()/SourceHeight() as W and H.
    int SourceWidth() const { return m_pPixels ? m_nWidth : 0; }
    int SourceHeight() const { return m_pPixels ? m_nHeight : 0; }

    // Histogram and grey-level stretches (ops/histogram.cpp)
    void PlotHistogram(int nSrcPane);
    void LinearMap(int nInLow, int nInHigh, int nOutLow, int nOutHigh);
    void AutoStretch(int nPercent);
    // Point operations (ops/point_ops.cpp)
    void ConvertToGray();
    void PseudoColor(int nSrcPane, int nDstPane);
    void ThresholdSplit(int nLightPane, int nDarkPane, int nThreshold);
    // Template convolution and its templates (ops/filters.cpp)
    void ApplyTemplate(int nDstPane, const double* pTemplate, int nRows, int nCols);
    static void ScaleTemplate(double dFactor, double* pTemplate, int nRows, int nCols);
    // The 3 x 3 template (row by row) that a template worker applies with strength dA (the
    // smoothings without a strength ignore it); false for any other worker.
    static bool WorkerTemplate(EWorker worker, double dA, double* pTemplate);
    void SharpenLap4(int nDstPane, double dA);
    void SharpenLap8(int nDstPane, double dA);
    void SharpenLap8W(int nDstPane, double dA);
    void SmoothLowPass(int nDstPane);
    void SmoothNeighbor(int nDstPane);
    void SmoothWeighted(int nDstPane, double dA);
    // Threshold smoothing and median filters (ops/median.cpp)
    void SmoothThreshold(int nDstPane, int nThreshold);
    void MedianFilter(int nDstPane, int nRows, int nCols, bool bRect);
    // Segmentation (ops/segment.cpp, ops/region_grow.cpp, ops/corner_lines.cpp)
    void DetectEdges(int nDstPane, const int* pTemplateA, const int* pTemplateB, int nSize,
                     int nThreshold);
    // The templates and threshold scale of an edge-detector worker; false for any other worker.
    static bool EdgeOperator(EWorker worker, CEdgeOperator& op);
    void DetectRoberts(int nDstPane, int nThreshold);
    void DetectHorzEdge(int nDstPane, int nThreshold);
    void DetectVertEdge(int nDstPane, int nThreshold);
    void DetectSurfaceFit(int nDstPane, int nThreshold);
    void DetectPrewitt(int nDstPane, int nThreshold);
    void DetectSobel(int nDstPane, int nThreshold);
    void RegionGrow(int nDstPane, int nThreshold);
    void FindCornerLines(int nPlotPane, int nThreshold);

private:
    // Only the grey conversion writes the source: it keeps the levels it shows.
    COLORREF* WritableSourceColumn(int x) { return m_pPixels.get() + PixelIndex(x, 0); }
    bool AdoptSourceBitmap(CPaneBitmap& bmpNew);
    // Decodes the picture on dev and adopts it; strName stands for it in the messages.
    bool LoadFrom(QIODevice& dev, const QString& strName);
    void EchoSample(int nPane, int x, int y, COLORREF c);
    // Where pane nPane's column x is stored (a scratch column for a pane without a bitmap).
    COLORREF* StoreColumn(int nPane, int x);
    void EchoRun(int nPane, int x, int y0, int n);
    void EchoedRun(int nPane, int x, int y, const COLORREF* pColors, int nCount);
    void NoteContentChanged() { ++m_nContentSerial; }
    // The panes are emptied or replaced: no command has written them.
    void NotePanesCleared();
    void NoteCommandRun(const CCommandDesc& cmd, const CParamValues& values);
    void SetStepCaptions(const CCommandDesc& cmd, const CStepDesc& step, const CParamValues& values);
    std::size_t PixelIndex(int x, int y) const
    {
        return std::size_t(y) + std::size_t(x) * std::size_t(m_nHeight);
    }

    // --- Data ----------------------------------------------------------------------------------
    // The loaded colours, column by column: pixel (x, y) is entry y + x*H. Null until the first
    // successful load and once released (ReleaseSourcePixels); a failed load leaves it as it was.
    // Shared only with a replay copy.
    std::shared_ptr<COLORREF[]> m_pPixels;
    // One fixed text per pane; null = the pane is not drawn, " " = drawn without visible text.
    const char* m_apszCaption[4] = {nullptr, nullptr, nullptr, nullptr};
    CPaneBitmap m_bmpPane1;
    CPaneBitmap m_bmpPane2;
    CPaneBitmap m_bmpPane3;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CPaneBitmap m_bmpSource;

    CPaneBitmap* const m_apBitmap[4] = {&m_bmpSource, &m_bmpPane1, &m_bmpPane2, &m_bmpPane3};
    CEchoTarget* m_pEchoTarget = nullptr;
    int m_nEchoInterval = 1;
    int m_nEchoCountdown = 1;
    CMemoryBudget m_budget;
    // Where writes to a pane without a bitmap go: one column per pane, and one for bad numbers.
    std::unique_ptr<COLORREF[]> m_apScratchColumn[5];
    int m_nScratchHeight = 0;
    QString m_strPathName;
    // The texts behind captions set with SetCaptionText, UTF-8, one per pane.
    QByteArray m_abCaption[4];
    // How those texts were formed, for the ones SetCommandCaption gave.
    CCaptionForm m_aCaptionForm[4];
    quint64 m_nContentSerial = 0;
    CCommandCall m_aPaneCommand[4];
    CCommandCall m_lastCommand;
    // A replay copy: column writes go to the staging columns below and reach the bitmap pixel
    // by pixel as they are echoed.
    bool m_bReplayCopy = false;
    std::unique_ptr<COLORREF[]> m_apStagingColumn[4];
};

inline int CTavroDoc::GetGray(int x, int y, int nPane) const
{
    if (nPane == 0)
        return int(m_pPixels[PixelIndex(x, y)] & 0xFF);
    if (unsigned(nPane) < 4u && m_apBitmap[nPane]->HasBits())
        return int(m_apBitmap[nPane]->GetPixel(x, y) & 0xFF);
    return 0;
}

inline void CTavroDoc::SetColor(int nPane, int x, int y, COLORREF c)
{
    if (unsigned(nPane) < 4u && m_apBitmap[nPane]->HasBits())
        m_apBitmap[nPane]->SetPixel(x, y, c);
    if (m_pEchoTarget && --m_nEchoCountdown <= 0)
        EchoSample(nPane, x, y, c);
}

inline COLORREF* CTavroDoc::PaneColumn(int nPane, int x)
{
    if (m_bReplayCopy && unsigned(nPane) < 4u && m_apStagingColumn[nPane])
        return m_apStagingColumn[nPane].get();
    return StoreColumn(nPane, x);
}

inline COLORREF* CTavroDoc::StoreColumn(int nPane, int x)
{
    if (unsigned(nPane) < 4u && m_apBitmap[nPane]->HasBits())
        return m_apBitmap[nPane]->Column(x);
    if (m_nScratchHeight != m_nHeight) {
        for (auto& p : m_apScratchColumn)
            p.reset();
        m_nScratchHeight = m_nHeight;
    }
    std::unique_ptr<COLORREF[]>& pScratch = m_apScratchColumn[unsigned(nPane) < 4u ? nPane : 4];
    if (!pScratch)
        pScratch.reset(new COLORREF[std::size_t(m_nHeight) + 1]);
    return pScratch.get();
}

inline void CTavroDoc::EchoColumn(int nPane, int x, int y0, int n)
{
    if (!m_pEchoTarget)
        return;
    if (n < m_nEchoCountdown)
        m_nEchoCountdown -= n;
    else
        EchoRun(nPane, x, y0, n);
}

inline void CTavroDoc::SetColorRun(int nPane, int x, int y, const COLORREF* pColors, int nCount)
{
    if (nCount <= 0)
        return;
    if (m_pEchoTarget && nCount >= m_nEchoCountdown) {
        EchoedRun(nPane, x, y, pColors, nCount);
        return;
    }
    std::copy_n(pColors, nCount, PaneColumn(nPane, x) + y);
    EchoColumn(nPane, x, y, nCount);
}

inline const char* CTavroDoc::GetCaption(int nPane) const
{
    return unsigned(nPane) < 4u ? m_apszCaption[nPane] : nullptr;
}

inline void CTavroDoc::SetCaption(int nPane, const char* pszCaption)
{
    if (unsigned(nPane) < 4u)
        m_apszCaption[nPane] = pszCaption;
}

inline int CTavroDoc::PaneOriginX(int nPane) const
{
    return unsigned(nPane) < 4u ? (nPane % 2) * m_nWidth : 0;
}

inline int CTavroDoc::PaneOriginY(int nPane) const
{
    return unsigned(nPane) < 4u ? (nPane / 2) * m_nHeight : 0;
}
