/*
 * Keeps a short list of absolute paths, newest first, and turns its entries into menu texts. Add
 * changes the list in memory only; WriteList stores it in the settings, and ReadList replaces it
 * with what is stored there.
 */
#include "app/recent_files.h"

#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>

namespace {
const char* const kSection = "Recent File List";
// Counted in characters. A long first folder or file name can still exceed it, as those are not
// cut.
constexpr int kMaxDisplayLength = 48;

// Compares absolute paths as text, so a symbolic link and its target count as two files.
bool SamePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Keeps the root, the first folder and as many trailing parts as fit, for example
// "/home/student/…/pictures/lena.bmp". The file's name is always kept whole.
QString AbbreviatePath(const QString& strPath)
{
    if (strPath.size() <= kMaxDisplayLength)
        return strPath;
    const QChar sep = QDir::separator();
    QStringList parts = strPath.split(sep);
    if (parts.size() <= 3)
        return strPath;
    // A path that starts with the separator has an empty first part, so "/home/…" is the head.
    const QString strHead = parts[0] + sep + parts[1] + sep + QStringLiteral("…");
    QString strTail = sep + parts.last();
    // Adds folders from the end while they fit.
    // "/home/student/courses/imaging/week03/pictures/lena.bmp" (54) loses only "student": the
    // head's 7 and the tail's 41 make exactly 48.
    for (int i = int(parts.size()) - 2; i >= 2; --i) {
        const QString strLonger = sep + parts[i] + strTail;
        if (strHead.size() + strLonger.size() > kMaxDisplayLength)
            break;
        strTail = strLonger;
    }
    return strHead + strTail;
}
} // namespace

CRecentFileList::CRecentFileList(int nSize) : m_nSize(nSize) {}

void CRecentFileList::Add(const QString& strPath)
{
    const QString strFull = QFileInfo(strPath).absoluteFilePath();
    for (int i = 0; i < m_paths.size(); ++i) {
        if (SamePath(m_paths[i], strFull)) {
            m_paths.removeAt(i);
            break;
        }
    }
    m_paths.prepend(strFull);
    // With size 4, adding C to A B C D gives C A B D; adding E then drops D.
    while (m_paths.size() > m_nSize)
        m_paths.removeLast();
}

void CRecentFileList::ReadList()
{
    m_paths.clear();
    const auto pSettings = OpenSettings();
    pSettings->beginGroup(QLatin1String(kSection));
    for (int i = 0; i < m_nSize; ++i) {
        const QString strPath = pSettings->value(QStringLiteral("File%1").arg(i + 1)).toString();
        // Gaps close up: with only File1 and File3 stored, they become entries 0 and 1.
        if (!strPath.isEmpty())
            m_paths.append(strPath);
    }
    pSettings->endGroup();
}

void CRecentFileList::WriteList() const
{
    const auto pSettings = OpenSettings();
    pSettings->beginGroup(QLatin1String(kSection));
    for (int i = 0; i < m_nSize; ++i) {
        const QString strKey = QStringLiteral("File%1").arg(i + 1);
        if (i < m_paths.size())
            pSettings->setValue(strKey, m_paths[i]);
        else
            pSettings->remove(strKey);
    }
    pSettings->endGroup();
    pSettings->sync();
}

// nIndex must be below GetCount(); it is not checked here.
QString CRecentFileList::GetMenuText(int nIndex) const
{
    QString strName = AbbreviatePath(QDir::toNativeSeparators(m_paths[nIndex]));
    // Doubled after shortening, so the extra characters don't count towards the length and no pair
    // is cut apart.
    strName.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("&%1 %2").arg(nIndex + 1).arg(strName);
}
