#include "cli/batch.h"

#include "cli/console_output.h"
#include "platform/job_pool.h"
#include "cli/run_mode.h"

#include "lang/language.h"
#include "output/image_export.h"
#include "platform/file_access.h"
#include "platform/library_messages.h"
#include "platform/memory_budget.h"
#include "platform/picture_extent.h"
#include "view/grid_renderer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

#include <limits>

#include <unistd.h>

namespace {
// Bytes a pixel costs while a job runs: the loaded picture (source and four panes), the
// 2W x 2H grid drawn from it, and room for the encoder.
constexpr qint64 kGridJobBytesPerPixel = kLoadedBytesPerPixel + 16 + 4;
// With one pane written: the loaded picture, the pane's image and the encoder.
constexpr qint64 kPaneJobBytesPerPixel = kLoadedBytesPerPixel + 4 + 4;

// One job's outcome.
struct CJobResult {
    bool bOk = false;
    QString strReason;
};

// Progress on standard error: a bar redrawn in place on a terminal, otherwise one line for
// each picture finished. Called from the jobs; every call takes the lock.
class CBatchProgress
{
public:
    CBatchProgress(int nTotal, bool bTerminal) : m_nTotal(nTotal), m_bTerminal(bTerminal) { m_timer.start(); }

    void Started(const QString& strFile)
    {
        std::lock_guard lock(m_mutex);
        m_strCurrent = QFileInfo(strFile).fileName();
        if (m_bTerminal)
            DrawBar();
    }

    void Finished(const QString& strFile, const QString& strOutput, const CJobResult& result)
    {
        std::lock_guard lock(m_mutex);
        ++m_nDone;
        if (!result.bOk)
            ++m_nFailed;
        const QString strLine =
            result.bOk ? QStringLiteral("tavro: [%1/%2] %3 -> %4").arg(m_nDone).arg(m_nTotal).arg(strFile, strOutput)
                       : QStringLiteral("tavro: [%1/%2] %3: %4").arg(m_nDone).arg(m_nTotal).arg(strFile, result.strReason);
        if (!m_bTerminal) {
            PrintLine(stderr, strLine);
            return;
        }
        // On a terminal only failures stay on the screen, above the bar.
        WriteStandardError("\r\033[K");
        if (!result.bOk)
            PrintLine(stderr, strLine);
        DrawBar();
    }

    // Clears the bar; the summary follows.
    void End()
    {
        std::lock_guard lock(m_mutex);
        if (m_bTerminal)
            WriteStandardError("\r\033[K");
        std::fflush(stderr);
    }

    int Failed() const { return m_nFailed; }

private:
    void DrawBar()
    {
        constexpr int kWidth = 30;
        const int nFilled = m_nTotal > 0 ? m_nDone * kWidth / m_nTotal : kWidth;
        QString strLeft;
        if (m_nDone > 0 && m_nDone < m_nTotal) {
            const qint64 nSeconds = m_timer.elapsed() * (m_nTotal - m_nDone) / m_nDone / 1000;
            strLeft = QStringLiteral("  %1:%2 left").arg(nSeconds / 60).arg(nSeconds % 60, 2, 10, QLatin1Char('0'));
        }
        const QString strBar = QStringLiteral("\r\033[K[%1%2] %3/%4  %5%6")
                                   .arg(QString(nFilled, QLatin1Char('#')), QString(kWidth - nFilled, QLatin1Char('.')))
                                   .arg(m_nDone)
                                   .arg(m_nTotal)
                                   .arg(m_strCurrent, strLeft);
        WriteStandardError(strBar.toUtf8());
        std::fflush(stderr);
    }

    const int m_nTotal;
    const bool m_bTerminal;
    int m_nDone = 0;
    int m_nFailed = 0;
    QString m_strCurrent;
    QElapsedTimer m_timer;
    std::mutex m_mutex;
};

CJobResult RunJob(const CCommandLine& cl, const QString& strFile, const QString& strOutput)
{
    CJobResult result;
    // Gathered instead of printed, so that each picture's reasons come out whole, beside its name.
    CHeldMessages held;
    QString strError;
    if (!WriteRun(strFile, cl.commands, cl.nPane, strOutput, strError))
        result.strReason = strError.isEmpty() ? held.m_astrMessages.join(QLatin1Char(' ')) : strError;
    else
        result.bOk = true;
    if (!result.bOk && result.strReason.isEmpty())
        result.strReason = UiText(QT_TRANSLATE_NOOP("Tavro", "失败"));
    return result;
}

// The first output that would replace one of the pictures, or an empty string.
QString OutputOverInput(const QStringList& files, const QStringList& outputs)
{
    for (const QString& strOutput : outputs) {
        if (!QFileInfo::exists(strOutput))
            continue;
        for (const QString& strFile : files)
            if (IsSameFile(strFile, strOutput))
                return strOutput;
    }
    return QString();
}
} // namespace

QStringList BatchOutputNames(const QStringList& files, const QString& strDir, const QByteArray& format)
{
    const QDir dir(strDir);
    const QString strSuffix = QLatin1Char('.') + QString::fromLatin1(format);
    QSet<QString> used;
    QStringList outputs;
    for (const QString& strFile : files) {
        const QString strBase = QFileInfo(strFile).completeBaseName();
        QString strName = strBase + strSuffix;
        for (int n = 2; used.contains(strName.toCaseFolded()); ++n)
            strName = QStringLiteral("%1-%2%3").arg(strBase).arg(n).arg(strSuffix);
        // Compared without case, so that the results stay apart on a folder that ignores it.
        used.insert(strName.toCaseFolded());
        outputs.append(dir.filePath(strName));
    }
    return outputs;
}

qint64 EstimatedJobBytes(const QString& strFile, int nPane)
{
    // Read through the program's own open, which never waits on a FIFO nor opens a device: the
    // load refuses such a name afterwards with its message.
    QFile file(strFile);
    if (!OpenForReading(file).isEmpty())
        return -1;
    // Sized as the loader sizes it, by the program's own kind detection and the canvas the
    // decoder fills: no Qt reader sees a file the loader would not open.
    CPictureExtent extent;
    // The load says what is wrong with the file; the libraries need not say it here first.
    const CLibraryMessages libraryMessages;
    if (!ReadPictureExtent(file, extent))
        return extent.kind == EPictureKind::Unknown ? 0 : -1;
    // One the loader refuses at once costs nothing (it is refused again, with its message).
    if (WeighPictureExtent(extent, CMemoryBudget(kMaxImagePixels, std::numeric_limits<qint64>::max())) !=
        EPictureLoadResult::Ok)
        return 0;
    return qint64(extent.canvas.width()) * extent.canvas.height() *
           (nPane >= 0 ? kPaneJobBytesPerPixel : kGridJobBytesPerPixel);
}

int RunBatch(const CCommandLine& cl)
{
    const QStringList outputs = BatchOutputNames(cl.files, cl.strOutputDir, cl.format);
    const QString strOverInput = OutputOverInput(cl.files, outputs);
    if (!strOverInput.isEmpty())
        return UsageError(UiText(QT_TRANSLATE_NOOP("Tavro", "输出 %1 会覆盖给出的一幅图像")).arg(strOverInput));
    if (!QDir().mkpath(cl.strOutputDir)) {
        PrintLine(stderr, QStringLiteral("tavro: ") + UiText(QT_TRANSLATE_NOOP("Tavro", "无法建立文件夹 %1")).arg(cl.strOutputDir));
        return 1;
    }

    const int nFiles = int(cl.files.size());
    // The grids' captions are checked against the font as it draws here, before any picture.
    if (cl.nPane < 0)
        LoadCaptionFont();
    CSharedMemoryBudget budget(SystemAvailableMemory());
    CBatchProgress progress(nFiles, isatty(STDERR_FILENO) != 0);

    const CMessageGathering gathering;
    // A picture whose size cannot be told beforehand runs alone.
    RunJobs(
        nFiles, JobThreads(cl.nJobs, nFiles), budget,
        [&](int i) { return cl.badNames.contains(cl.files[i]) ? 0 : EstimatedJobBytes(cl.files[i], cl.nPane); },
        [&](int i) {
            progress.Started(cl.files[i]);
            if (cl.badNames.contains(cl.files[i]))
                progress.Finished(cl.files[i], outputs[i], CJobResult{false, BadNameText(cl.files[i])});
            else
                progress.Finished(cl.files[i], outputs[i], RunJob(cl, cl.files[i], outputs[i]));
        });
    progress.End();

    if (progress.Failed() > 0) {
        PrintLine(stderr, QStringLiteral("tavro: ") + UiText(QT_TRANSLATE_NOOP("Tavro", "%2 幅图像中有 %1 幅失败")).arg(progress.Failed()).arg(nFiles));
        return 1;
    }
    return 0;
}
