// File -> Save / Save As export pictures of what the window shows: the grid as the view draws
// it, or one pane at the picture's size. The opened picture is never written, another existing
// file only after a yes, and a failed write leaves nothing behind.
#include "tests/ui/window_fixture.h"

#include "app/export_dlg.h"
#include "output/image_export.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>

namespace {
COLORREF Scene(int x, int y)
{
    return RGB((x * 9) & 0xFF, (y * 13) & 0xFF, x < 20 ? 40 : 220);
}

QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FilesIn(const QString& strDir)
{
    return QDir(strDir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The modal window as the T it should be; null, after a failure naming what was expected and
// with the window closed, when it is something else.
template <class T>
T* ExpectModal(QWidget* pModal, const char* pszExpected)
{
    auto* p = qobject_cast<T*>(pModal);
    if (!p) {
        ADD_FAILURE() << "not the " << pszExpected;
        pModal->close();
    }
    return p;
}

// Answers the two dialogs of File -> Save As: what to export, then where.
void AnswerExportDialogs(const CExportChoice& choice, const QString& strPath)
{
    WhenModalShows([choice, strPath](QWidget* pModal) {
        auto* pDlg = ExpectModal<CExportDlg>(pModal, "export dialog");
        if (!pDlg)
            return;
        if (choice.bGrid) {
            pDlg->GridButton()->setChecked(true);
        } else {
            pDlg->PaneButton()->setChecked(true);
            pDlg->PaneList()->setCurrentIndex(pDlg->PaneList()->findData(choice.nPane));
        }
        AnswerFileDialogWith(strPath);
        pDlg->accept();
    });
}

// Answers the question whether an existing file may be replaced.
void AnswerReplace(bool bYes, bool* pAsked)
{
    WhenModalShows([bYes, pAsked](QWidget* pModal) {
        auto* pBox = ExpectModal<QMessageBox>(pModal, "question");
        if (!pBox)
            return;
        *pAsked = true;
        pBox->button(bYes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
}

// While it lives, file permissions apply to this thread also when the tests run as root (as
// an unprivileged user would see them); for an ordinary user it changes nothing.
class CUnprivilegedFiles
{
public:
    CUnprivilegedFiles() : m_nOldUid(setfsuid(65534)), m_nOldGid(setfsgid(65534)) {}
    ~CUnprivilegedFiles()
    {
        setfsgid(m_nOldGid);
        setfsuid(m_nOldUid);
    }

private:
    int m_nOldUid, m_nOldGid;
};

// While it lives, no file of this process may grow beyond nBytes, as on a full disk.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t nBytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_pfnOld = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_pfnOld);
    }

private:
    rlimit m_old{};
    void (*m_pfnOld)(int);
};
} // namespace

class ExportTest : public CWindowTest
{
protected:
    void StartWithResults()
    {
        m_strPicture = WriteBmpFile("export_in.bmp", 40, 30, Scene);
        ASSERT_TRUE(Start(m_strPicture));
        ASSERT_TRUE(ChooseMenuItem(ID_OTHER_PSEUDOCOLOR));
        ASSERT_TRUE(ChooseMenuItem(ID_SEG_THRESHOLD));
    }
    QString m_strPicture;
};

class ExportGrid : public ExportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExportGrid, SaveAsWritesTheGridByteForByteAsTheHeadlessMode)
{
    StartWithResults();
    const QByteArray before = ReadAll(m_strPicture);
    const QString strOut = TempDir() + QStringLiteral("/export_grid.") + QLatin1String(GetParam());
    QFile::remove(strOut);

    AnswerExportDialogs(CExportChoice{true, 0}, strOut);
    ASSERT_TRUE(ChooseMenuItem(ID_FILE_SAVE_AS));
    EXPECT_TRUE(m_messages.messages.isEmpty()) << m_messages.messages.join('\n').toStdString();

    const QString strHeadless = TempDir() + QStringLiteral("/export_headless.") + QLatin1String(GetParam());
    QProcess proc;
    proc.start(QStringLiteral(TAVRO_EXE), {QStringLiteral("--run"), QStringLiteral("ID_OTHER_PSEUDOCOLOR,ID_SEG_THRESHOLD"),
                                           m_strPicture, QStringLiteral("--output"), strHeadless});
    ASSERT_TRUE(proc.waitForFinished(60000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();

    const QByteArray exported = ReadAll(strOut);
    ASSERT_FALSE(exported.isEmpty());
    EXPECT_EQ(exported, ReadAll(strHeadless));
    EXPECT_EQ(QImage(strOut).size(), QSize(80, 60));
    EXPECT_EQ(ReadAll(m_strPicture), before);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportGrid, ::testing::Values("png", "bmp"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(ExportTest, SaveWritesOneChosenPaneAtThePicturesSize)
{
    StartWithResults();
    const QString strOut = TempDir() + QStringLiteral("/export_pane3.bmp");
    QFile::remove(strOut);
    AnswerExportDialogs(CExportChoice{false, 3}, strOut);
    ASSERT_TRUE(ChooseMenuItem(ID_FILE_SAVE));

    const QImage img(strOut);
    ASSERT_EQ(img.size(), QSize(40, 30));
    const CPaneBitmap* pPane = Doc().GetPaneBitmap(3);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(QRgbToColorRef(img.pixel(x, y)), pPane->GetPixel(x, y)) << x << "," << y;
}

TEST_F(ExportTest, OnlyDrawnPanesWithABitmapAreOffered)
{
    StartWithResults();  // panes 0, 2 (pseudo-colour, then the light part) and 3 are drawn
    CExportDlg dlg(Doc(), CExportChoice{false, 1});
    QList<int> offered;
    for (int i = 0; i < dlg.PaneList()->count(); ++i)
        offered << dlg.PaneList()->itemData(i).toInt();
    EXPECT_EQ(offered, (QList<int>{0, 2, 3}));
    // Pane 1 was asked for but is not offered: the grid is chosen instead.
    EXPECT_TRUE(dlg.GetChoice().bGrid);
}

TEST_F(ExportTest, TheOpenedPictureIsRefusedUnderAnyOfItsNames)
{
    StartWithResults();
    const QByteArray before = ReadAll(m_strPicture);
    const QString strLink = TempDir() + QStringLiteral("/export_link.bmp");
    QFile::remove(strLink);
    ASSERT_TRUE(QFile::link(m_strPicture, strLink));
    const QString strDotted = TempDir() + QStringLiteral("/./export_in.bmp");

    for (const QString& strPath : {m_strPicture, strLink, strDotted}) {
        m_messages.messages.clear();
        EXPECT_FALSE(Frame().ExportTo(CExportChoice{true, 0}, strPath)) << strPath.toStdString();
        ASSERT_EQ(m_messages.messages.size(), 1);
        EXPECT_TRUE(m_messages.messages[0].contains(QStringLiteral("原图"))) << m_messages.messages[0].toStdString();
    }
    EXPECT_EQ(ReadAll(m_strPicture), before);
    EXPECT_TRUE(QFileInfo(strLink).isSymLink());
}

TEST_F(ExportTest, AnotherExistingFileIsReplacedOnlyAfterYes)
{
    StartWithResults();
    const QString strOut = WriteTempFile(QStringLiteral("export_existing.png"), "keep me");

    bool bAsked = false;
    AnswerReplace(false, &bAsked);
    EXPECT_FALSE(Frame().ExportTo(CExportChoice{true, 0}, strOut));
    EXPECT_TRUE(bAsked);
    EXPECT_EQ(ReadAll(strOut), QByteArray("keep me"));

    bAsked = false;
    AnswerReplace(true, &bAsked);
    EXPECT_TRUE(Frame().ExportTo(CExportChoice{true, 0}, strOut));
    EXPECT_TRUE(bAsked);
    EXPECT_EQ(QImage(strOut).size(), QSize(80, 60));
    EXPECT_TRUE(m_messages.messages.isEmpty());
}

TEST_F(ExportTest, WriteIntoAReadOnlyFolderFailsAndLeavesNothing)
{
    StartWithResults();
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/tavro-export-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    const QString strDir = base.filePath(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkdir(strDir));
    const QString strExisting = strDir + QStringLiteral("/old.png");
    {
        QFile file(strExisting);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old picture");
    }
    const auto kReadOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                           QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(base.path(), kReadOnly | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(strDir, kReadOnly));

    bool bAsked = false;
    {
        CUnprivilegedFiles unprivileged;
        EXPECT_FALSE(Frame().ExportTo(CExportChoice{false, 2}, strDir + QStringLiteral("/new.png")));
        AnswerReplace(true, &bAsked);
        EXPECT_FALSE(Frame().ExportTo(CExportChoice{true, 0}, strExisting));
    }
    EXPECT_TRUE(bAsked);
    ASSERT_EQ(m_messages.messages.size(), 2);
    EXPECT_TRUE(m_messages.messages[0].startsWith(QStringLiteral("无法保存 "))) << m_messages.messages[0].toStdString();
    EXPECT_EQ(FilesIn(strDir), QStringList{QStringLiteral("old.png")});
    EXPECT_EQ(ReadAll(strExisting), QByteArray("old picture"));
    QFile::setPermissions(strDir, kReadOnly | QFile::WriteOwner);
}

// A small grid stays in the file's write buffer until it is flushed, a larger one goes out in
// several buffered writes, a very wide one in rows longer than the buffer that are written
// directly: whichever way, a disk that fills up must not leave a cut-short picture.
struct DiskFullCase {
    QSize size;
    rlim_t nRoom;  // bytes the "disk" takes
};

class ExportDiskFull : public CWindowTest, public ::testing::WithParamInterface<DiskFullCase> {};

TEST_P(ExportDiskFull, WriteThatRunsOutOfSpaceLeavesTheOldFileAndNoHalfWrittenOne)
{
    const QSize size = GetParam().size;
    ASSERT_TRUE(Start(WriteBmpFile("export_full.bmp", size.width(), size.height(), Scene)));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strOut = dir.filePath(QStringLiteral("grid.bmp"));
    {
        QFile file(strOut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    bool bAsked = false;
    AnswerReplace(true, &bAsked);
    bool bWritten = true;
    {
        CFileSizeLimit full(GetParam().nRoom);
        bWritten = Frame().ExportTo(CExportChoice{true, 0}, strOut);
    }
    EXPECT_FALSE(bWritten);
    EXPECT_TRUE(bAsked);
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_EQ(ReadAll(strOut), QByteArray("old"));
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("grid.bmp")});
}

// The 6000 x 4 grid's BMP is 72054 bytes: with room for 72000 only its very last write comes
// up short, and nothing after it fails.
INSTANTIATE_TEST_SUITE_P(Sizes, ExportDiskFull,
                         ::testing::Values(DiskFullCase{QSize(40, 30), 1000}, DiskFullCase{QSize(300, 200), 1000},
                                           DiskFullCase{QSize(3000, 2), 72000}),
                         [](const auto& info) {
                             return std::to_string(info.param.size.width()) + "x" +
                                    std::to_string(info.param.size.height());
                         });

TEST_F(ExportTest, NothingToSaveWithoutAPicture)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ChooseMenuItem(ID_FILE_SAVE_AS));
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_TRUE(m_messages.messages[0].contains(QStringLiteral("没有可保存的图像")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ExportTest, ExportingDoesNotMakeClosingAsk)
{
    StartWithResults();
    const QString strOut = TempDir() + QStringLiteral("/export_then_close.png");
    QFile::remove(strOut);
    ASSERT_TRUE(Frame().ExportTo(CExportChoice{true, 0}, strOut));
    ASSERT_TRUE(ChooseMenuItem(ID_FILE_NEW));
    ASSERT_TRUE(ChooseMenuItem(ID_APP_EXIT));
    ProcessEvents();
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_TRUE(m_messages.messages.isEmpty());
}
