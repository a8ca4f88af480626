// A settings file that is not a small regular file: the window still starts, on the defaults,
// says so once in the status bar and leaves that file as it was, whatever the run changes.
#include "tests/ui/window_fixture.h"

#include "app/status_bar.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Fails the whole run when the scope it guards has not ended after a time no start-up comes
// near: a test that blocks would otherwise never report at all.
class CWatchdog
{
public:
    explicit CWatchdog(const char* pszWhat) : m_pszWhat(pszWhat), m_thread([this] { Watch(); }) {}
    ~CWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_bDone = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }

private:
    void Watch()
    {
        std::unique_lock lock(m_mutex);
        if (!m_cv.wait_for(lock, std::chrono::seconds(30), [this] { return m_bDone; })) {
            std::fprintf(stderr, "blocked: %s\n", m_pszWhat);
            std::_Exit(1);
        }
    }

    const char* m_pszWhat;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bDone = false;
    std::thread m_thread;
};

enum class ESettingsFile { Fifo, Folder, LinkToDevZero, Huge };

struct CSettingsFileCase {
    const char* pszName;
    ESettingsFile kind;
};
void PrintTo(const CSettingsFileCase& c, std::ostream* os) { *os << c.pszName; }

// What there is at strPath, to tell that nothing changed it.
QString Describe(const QString& strPath)
{
    const QByteArray name = QFile::encodeName(strPath);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return QStringLiteral("nothing");
    QString str = QStringLiteral("mode %1 size %2 mtime %3.%4")
                      .arg(st.st_mode, 0, 8)
                      .arg(st.st_size)
                      .arg(st.st_mtim.tv_sec)
                      .arg(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode))
        str += QStringLiteral(" -> ") + QFileInfo(strPath).symLinkTarget();
    if (S_ISDIR(st.st_mode))
        str += QStringLiteral(" holding ") + QDir(strPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u',');
    return str;
}

class SettingsFile : public CWindowTest, public ::testing::WithParamInterface<CSettingsFileCase>
{
protected:
    void SetUp() override
    {
        CWindowTest::SetUp();
        m_strPath = OpenSettings()->fileName();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_strPath).path()));
        QFile::remove(m_strPath);
    }
    void TearDown() override
    {
        CWindowTest::TearDown();
        const QByteArray name = QFile::encodeName(m_strPath);
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            QDir(m_strPath).removeRecursively();
        else
            ::unlink(name.constData());
    }

    QString m_strPath;
};

TEST_P(SettingsFile, WindowStartsOnTheDefaultsAndLeavesItAlone)
{
    const QByteArray name = QFile::encodeName(m_strPath);
    switch (GetParam().kind) {
    case ESettingsFile::Fifo:
        ASSERT_EQ(mkfifo(name.constData(), 0644), 0);
        break;
    case ESettingsFile::Folder:
        ASSERT_TRUE(QDir().mkpath(m_strPath));
        break;
    case ESettingsFile::LinkToDevZero:
        ASSERT_EQ(symlink("/dev/zero", name.constData()), 0);
        break;
    case ESettingsFile::Huge: {
        // 200 MB, sparse, beginning like a settings file the program would take.
        QFile file(m_strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Recent File List]\nFile1=/somewhere/else.bmp\n");
        ASSERT_TRUE(file.resize(200LL * 1024 * 1024));
        break;
    }
    }
    // What an earlier case of this process kept for its run is gone, as at a real start.
    OpenSettings()->clear();
    const QString strBefore = Describe(m_strPath);
    const QString strPicture = WriteBmpFile(QStringLiteral("settings_case.bmp"), 4, 3, [](int x, int y) {
        return RGB(x * 60, y * 80, 9);
    });
    {
        CWatchdog watchdog(GetParam().pszName);
        ASSERT_TRUE(Start());
        EXPECT_EQ(m_pApp->GetRecentFileList().GetCount(), 0);
        const QString strShown = Frame().GetStatusBar()->GetPaneText(0);
        EXPECT_TRUE(strShown.startsWith(QStringLiteral("设置文件 %1 ").arg(m_strPath))) << strShown.toStdString();
        EXPECT_TRUE(strShown.endsWith(QStringLiteral("本次使用默认设置，不会改写它"))) << strShown.toStdString();
        EXPECT_EQ(strShown, SettingsFileRefusal());
        // What the run changes is kept for the run, and the window's place at its end too.
        ASSERT_TRUE(Frame().OpenDocumentFile(strPicture));
        EXPECT_EQ(m_pApp->GetRecentFileList().GetCount(), 1);
        m_pApp.reset();
    }
    EXPECT_EQ(Describe(m_strPath), strBefore);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFile,
                         ::testing::Values(CSettingsFileCase{"fifo", ESettingsFile::Fifo},
                                           CSettingsFileCase{"folder", ESettingsFile::Folder},
                                           CSettingsFileCase{"link_to_dev_zero", ESettingsFile::LinkToDevZero},
                                           CSettingsFileCase{"file_of_200_mb", ESettingsFile::Huge}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A settings file of ordinary size is read and written as ever, with nothing said about it.
using SettingsFileFine = SettingsFile;

TEST_F(SettingsFileFine, IsReadAndWritten)
{
    {
        QFile file(m_strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray text("[Recent File List]\nFile1=/somewhere/else.bmp\n");
        file.write(text);
        file.write(QByteArray(kMaxSettingsFileBytes - text.size(), '\n'));  // the largest taken
    }
    ASSERT_TRUE(Start());
    ASSERT_EQ(m_pApp->GetRecentFileList().GetCount(), 1);
    EXPECT_EQ(m_pApp->GetRecentFileList()[0], QStringLiteral("/somewhere/else.bmp"));
    EXPECT_TRUE(SettingsFileRefusal().isEmpty());
    EXPECT_FALSE(Frame().GetStatusBar()->GetPaneText(0).contains(QStringLiteral("设置文件")));
    const QString strPicture = WriteBmpFile(QStringLiteral("settings_fine.bmp"), 4, 3, [](int x, int y) {
        return RGB(x, y, 9);
    });
    ASSERT_TRUE(Frame().OpenDocumentFile(strPicture));
    m_pApp.reset();
    QFile file(m_strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(QFile::encodeName(strPicture)));
}
} // namespace
