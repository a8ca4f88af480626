// The recent-file list of the File menu: up to four paths, most recent first, kept in the
// program's settings (group "Recent File List", keys File1..File4).
#pragma once

#include <QString>
#include <QStringList>

class CRecentFileList
{
public:
    explicit CRecentFileList(int nSize = 4);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return int(m_paths.size()); }
    const QString& operator[](int nIndex) const { return m_paths[nIndex]; }

    // Puts strPath first (moving it up when it is already listed) and drops the oldest beyond
    // the list's size.
    void Add(const QString& strPath);

    void ReadList();
    void WriteList() const;

    // The text of entry nIndex in the menu: "&1 " and the path, shortened in the middle when it
    // is long, with any "&" of the path shown as it is.
    QString GetMenuText(int nIndex) const;

private:
    int m_nSize;
    QStringList m_paths;
};
