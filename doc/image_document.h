// CTavroDoc: the program's one document. It owns the loaded picture (pane 0), three result
// panes of the same size, one caption per pane, and a column-major copy of the loaded colours
// from which the operations read the source quickly. A command runs its steps' operations
// (ops/) on the document's source view and through its pane output, which carries the echo;
// then it sets the captions and invalidates the echo target. The workers are members too, each
// the call of its operation on the document. The data is the document's own: everything
// outside reads and writes it through the members below.
#pragma once

#include "doc/document_output.h"
#include "ops/source_view.h"
#include "platform/colorref.h"
#include "platform/echo_target.h"
#include "platform/memory_budget.h"
#include "platform/pane_bitmap.h"
#include "res/command_table.h"
#include "res/resource.h"

#include <QByteArray>

#include <QIODevice>
#include <QImage>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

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
    void SetEchoTarget(CEchoTarget* pTarget) { m_output.SetEchoTarget(pTarget); }
    // Whether anyone watches the writes: an operation whose result does not depend on the order
    // of its writes may choose a faster order when no one does.
    bool HasEchoTarget() const { return m_output.IsWatched(); }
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
    void ReleaseSourcePixels();

    // --- A scratch copy for a replay -----------------------------------------------------------
    // Makes this document a scratch copy of doc to run one of its commands again: it shares
    // doc's pixel buffer (read only; doc must keep it unchanged while this copy is used), has
    // its size and captions of none, and holds a bitmap filled with cBlank for each pane whose
    // bit is set in nPaneMask (bit p for pane p, panes 1..3), none for the others. The replay
    // writes those bitmaps through an output of its own. False, and no bitmaps, when the memory
    // for them cannot be had.
    bool MakeReplayCopyOf(const CTavroDoc& doc, unsigned nPaneMask, COLORREF cBlank);

    // --- What operations read and write ----------------------------------------------------------
    // The picture and the panes as an operation reads them; valid until the next load, New or
    // release.
    CSourceView Source() const { return CSourceView(m_pPixels.get(), m_nWidth, m_nHeight, m_apBitmap); }

    // --- Pane access (inline below) ----------------------------------------------------------
    // Grey level (the red byte) of (x, y): pane 0 from the pixel buffer, others from their
    // bitmaps (0 for a pane without one). Coordinates are the caller's to keep in range.
    int GetGray(int x, int y, int nPane) const;
    // Writes the pane's bitmap (if it has one) and echoes the pixel on the main window.
    void SetColor(int nPane, int x, int y, COLORREF c) { m_output.SetColor(nPane, x, y, c); }
    void SetGray(int nPane, int x, int y, int nLevel) { m_output.SetGray(nPane, x, y, nLevel); }
    const char* GetCaption(int nPane) const;
    // Sets pane nPane's caption (a fixed text that outlives the document, or null); pane
    // numbers outside 0..3 are ignored.
    void SetCaption(int nPane, const char* pszCaption);

    // Column access, the fast way to write a pane, as CPaneOutput has it: write rows
    // y0 .. y0 + n - 1 of PaneColumn(nPane, x) in order, then call EchoColumn(nPane, x, y0, n).
    // A pane without a bitmap hands out a scratch column, so writes into it still echo and are
    // then forgotten, as with SetColor.
    const COLORREF* SourceColumn(int x) const { return m_pPixels.get() + PixelIndex(x, 0); }
    COLORREF* PaneColumn(int nPane, int x) { return m_output.PaneColumn(nPane, x); }
    void EchoColumn(int nPane, int x, int y0, int n) { m_output.EchoColumn(nPane, x, y0, n); }
    void SetColorRun(int nPane, int x, int y, const COLORREF* pColors, int nCount)
    {
        m_output.SetColorRun(nPane, x, y, pColors, nCount);
    }
    // Top-left corner of pane p in the grid: ((p mod 2) W, (p div 2) H); (0, 0) for others.
    int PaneOriginX(int nPane) const;
    int PaneOriginY(int nPane) const;

    // --- History: undo and redo, a result as the next picture, pasting (doc/picture_history.cpp)
    // Off until the window turns it on: a run without a window keeps no history, so it costs
    // nothing there. Turning it off forgets what was kept.
    void EnableHistory(bool bEnable);
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // Takes the document back to before the last command, picture change or paste (and on to
    // after it again); false when there is nothing to undo (redo).
    bool Undo();
    bool Redo();
    // Pane nPane's pixels (1..3) become the picture: its pixel buffer and pane 0, with panes
    // 1..3 and their captions cleared as after an open; the path stays, and the picture counts
    // as derived from it. False (the document as it was) for another pane, a pane without a
    // bitmap or when memory is short.
    bool UsePaneAsPicture(int nPane);
    // Takes a picture from elsewhere (the clipboard) as the picture, within the same budget and
    // checks as an open; on failure the message is shown and nothing changes.
    bool PastePicture(const QImage& img);
    // Whether the picture is a result made the picture (or one pasted) rather than the file.
    bool IsDerivedPicture() const { return m_bDerived; }
    // The note about the last step the history could not keep, once; empty when there is none.
    QString TakeHistoryNote();

    // --- Commands (doc/message_map.cpp) ------------------------------------------------------
    // Runs command nID as its menu item does (its default values); false when the document has
    // no such command.
    bool OnCmdMsg(UINT nID);
    static bool HandlesCommand(UINT nID);
    void InvalidateEchoTarget();

    // Runs a command with the given values: each step's worker in order, each filled pane's
    // caption formed from the values used, then the invalidate (nothing at all for a command
    // without steps). The values must be ones the parameters take (IsValidParamValue). False
    // when its working memory could not be had: the user has been told, and the panes it fills
    // are cleared.
    bool RunCommand(const CCommandDesc& cmd, const CParamValues& values);
    // One entry of a command list: a command with its values, or (ID_EDIT_USE_PANE1 .. 3) a
    // result pane made the picture. False for an entry that is neither, or when the pane could
    // not become the picture, or the command ran short of memory.
    bool RunCall(const CCommandCall& call);
    static bool IsPaneAsPictureCall(const CCommandCall& call)
    {
        return call.nID >= ID_EDIT_USE_PANE1 && call.nID <= ID_EDIT_USE_PANE3;
    }
    // One step of a command alone: its operation with its arguments, no caption, no invalidate.
    void RunStep(const CStepDesc& step, const CParamValues& values);
    // How many threads a command's steps may run on at once in documents made from now on
    // (1, the default: one after the other). Only a document nobody watches uses more, and only
    // for steps that each fill a pane of their own from the picture alone (the three thresholds
    // of an edge detection or of region growing): each pane comes out the same as in turn.
    static void SetStepThreads(int nThreads);
    // What SetStepThreads last set.
    static int StepThreads();
    // Gives pane nPane a caption of its own text (a copy is kept); a null string hides it.
    void SetCaptionText(int nPane, const QString& strCaption);
    // Gives pane nPane the caption a command's description forms from the values used, and
    // keeps how it was formed, so that it can be shown again in another language.
    void SetCommandCaption(int nPane, const CCommandDesc& cmd, const CCaptionDesc& caption,
                           const CParamValues& values, const QString& strMeasure = QString());
    // How pane nPane's caption was formed, while it is one that SetCommandCaption gave; null
    // for any other caption (a fixed text, one set with SetCaptionText, none).
    struct CCaptionForm {
        const CCommandDesc* pCmd = nullptr;
        const CCaptionDesc* pCaption = nullptr;
        CParamValues values;
        QString strMeasure;  // what the step measured, for a caption that shows it
    };
    const CCaptionForm* GetCaptionForm(int nPane) const;

    // The command that last wrote pane nPane, with the values it ran with (a menu command's are
    // its defaults); nID 0 for a pane no command has written since the last load or New, for a
    // pane whose caption the last command hid, and for numbers outside 0..3.
    const CCommandCall& PaneCommand(int nPane) const;
    // The last command run, by menu, command line or preview, with its values; kept across
    // loads. nID 0 before the first.
    const CCommandCall& LastCommand() const { return m_lastCommand; }
    // The commands run since the picture was loaded (or New), in the order run, with their
    // values, and each result pane made the picture (ID_EDIT_USE_PANE1 .. 3) where it was:
    // what a lab report of this session shows. Undo does not take them back.
    const QList<CCommandCall>& CommandsSinceOpen() const { return m_commandsSinceOpen; }
    // Changes with every load and New, not with commands: what was counted of one picture.
    quint64 PictureSerial() const { return m_nPictureSerial; }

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

    // --- Workers -----------------------------------------------------------------------------
    // Each runs its operation (ops/) on the document, with the echo. Every worker reads the
    // source (pane 0) only while the pixel buffer exists: after a failed buffer allocation it
    // writes nothing. SourceWidth()/SourceHeight() are the W and H they work with.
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
    void DetectRoberts(int nDstPane, int nThreshold);
    void DetectHorzEdge(int nDstPane, int nThreshold);
    void DetectVertEdge(int nDstPane, int nThreshold);
    void DetectSurfaceFit(int nDstPane, int nThreshold);
    void DetectPrewitt(int nDstPane, int nThreshold);
    void DetectSobel(int nDstPane, int nThreshold);
    void RegionGrow(int nDstPane, int nThreshold);
    void FindCornerLines(int nPlotPane, int nThreshold);

private:
    // apOld, when given, receives the four bitmaps the new ones replace (pane order).
    bool AdoptSourceBitmap(CPaneBitmap& bmpNew, CPaneBitmap* apOld = nullptr);
    // Decodes the picture on dev and adopts it; strName stands for it in the messages.
    bool LoadFrom(QIODevice& dev, const QString& strName);
    // One record of the history: what a step changed, as it was on the other side of the step.
    // Undo and redo swap a record with the document, so each record is the way back (or
    // forward) from the state next to it; a record only holds the panes its step wrote.
    struct CHistoryStep {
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
    // Before a step changes the panes of nPaneMask (bit p for pane p) and, with bPixels, the
    // pixel buffer: keeps a copy of them with the captions, for undo. When memory for the copy
    // cannot be had the history is emptied and says so.
    void RecordBeforeChange(unsigned nPaneMask, bool bPixels);
    // Puts bmpNew in place as the picture (AdoptSourceBitmap) and keeps what it replaces, the
    // whole picture, for undo: nothing is copied, the old buffer and bitmaps move into the record.
    bool ReplacePicture(CPaneBitmap& bmpNew);
    void PushUndo(std::unique_ptr<CHistoryStep> pStep);
    // The captions, the commands behind them, the path: what every record keeps.
    void KeepSmallState(CHistoryStep& step) const;
    void SwapWithStep(CHistoryStep& step);
    void ClearHistory()
    {
        m_undo.clear();
        m_redo.clear();
    }
    // Tells the output the panes' size and the pixel buffer, after either has changed. Only the
    // grey conversion writes the buffer (it keeps the levels it shows), and never a replay copy's.
    void BindOutput();
    void NoteContentChanged() { ++m_nContentSerial; }
    // The panes are emptied or replaced: no command has written them.
    void NotePanesCleared();
    void NoteCommandRun(const CCommandDesc& cmd, const CParamValues& values);
    void SetStepCaptions(const CCommandDesc& cmd, const CStepDesc& step, const CParamValues& values);
    void SetStepCaptions(const CCommandDesc& cmd, const CStepDesc& step, const CParamValues& values,
                         const QString& strMeasure);
    // What the step's operation measured of its pane, for a step whose caption shows it (empty
    // for the others).
    QString StepMeasure(const CStepDesc& step, const CParamValues& values) const;
    // The steps of a command whose steps stand apart, at once on the threads allowed, each in
    // bands of columns where its operation can run so.
    void RunCommandSteps(const CCommandDesc& cmd, const CParamValues& values);
    void RunStepsAtOnce(const CCommandDesc& cmd, const CParamValues& values);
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
    // Where the workers write; it carries the echo (and the echo target).
    CDocumentOutput m_output;
    // Threads this document's command steps may use at once (SetStepThreads when it was made).
    const int m_nStepThreads;
    CMemoryBudget m_budget;
    QString m_strPathName;
    // The texts behind captions set with SetCaptionText, UTF-8, one per pane.
    QByteArray m_abCaption[4];
    // How those texts were formed, for the ones SetCommandCaption gave.
    CCaptionForm m_aCaptionForm[4];
    quint64 m_nContentSerial = 0;
    CCommandCall m_aPaneCommand[4];
    CCommandCall m_lastCommand;
    QList<CCommandCall> m_commandsSinceOpen;
    quint64 m_nPictureSerial = 0;
    // Shares another document's pixel buffer, which it must never write.
    bool m_bReplayCopy = false;
    // Undo and redo, most recent last; only while the history is on.
    bool m_bHistory = false;
    std::vector<std::unique_ptr<CHistoryStep>> m_undo;
    std::vector<std::unique_ptr<CHistoryStep>> m_redo;
    QString m_strHistoryNote;
    bool m_bDerived = false;
};

inline int CTavroDoc::GetGray(int x, int y, int nPane) const
{
    if (nPane == 0)
        return int(m_pPixels[PixelIndex(x, y)] & 0xFF);
    if (unsigned(nPane) < 4u && m_apBitmap[nPane]->HasBits())
        return int(m_apBitmap[nPane]->GetPixel(x, y) & 0xFF);
    return 0;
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
