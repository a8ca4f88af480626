// A failed open keeps the work: from File -> Open, the recent-file list or a drop, every way an
// open can fail leaves the picture, the results and their captions byte for byte as they were,
// with the title, both status panes, the view and the recent files unchanged, after one
// message. At start-up a file that cannot be opened still ends the program.
#include "tests/ui/window_fixture.h"
#include "tests/support/picture_files.h"

#include "app/status_bar.h"
#include "view/four_pane_view.h"

#include <QFile>
#include <QUrl>

namespace {
enum class EWay { FileOpen, RecentFile, Drop };

struct CFailure {
    const char* pszName;
    // Replaces the file at strPath (a picture opened before) with one that will not open.
    void (*spoil)(const QString& strPath, CTavroDoc& doc);
    const char* pszMessageStart;  // "%1" stands for the path
};

void Overwrite(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray CutPng()
{
    QImage img(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            img.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 255));
    const QByteArray bytes = QtEncoded(img, "png");
    return bytes.left(bytes.size() / 2);
}

const CFailure kFailures[] = {
    {"not_a_picture", [](const QString& p, CTavroDoc&) { Overwrite(p, "just some text"); }, "%1 does not contain a DIB"},
    {"png_cut_short", [](const QString& p, CTavroDoc&) { Overwrite(p, CutPng()); }, "无法读取图像文件 %1"},
    {"over_the_budget", [](const QString&, CTavroDoc& doc) { doc.SetMaxImagePixels(20); }, "内存分配失败！"},
    {"gone", [](const QString& p, CTavroDoc&) { ASSERT_TRUE(QFile::remove(p)); }, "无法打开文件 %1"},
};

struct CWayCase {
    EWay way;
    const char* pszWay;
    const CFailure* pFailure;
};
void PrintTo(const CWayCase& c, std::ostream* os) { *os << c.pszWay << '_' << c.pFailure->pszName; }

std::vector<CWayCase> AllWays()
{
    std::vector<CWayCase> cases;
    for (const CFailure& f : kFailures) {
        // The file dialog only returns files that exist, so a gone file cannot come from it.
        if (std::string(f.pszName) != "gone")
            cases.push_back({EWay::FileOpen, "file_open", &f});
        cases.push_back({EWay::RecentFile, "recent_file", &f});
        cases.push_back({EWay::Drop, "drop", &f});
    }
    return cases;
}

// Everything the user sees and keeps, beside the document itself.
struct CWindowState {
    QString strTitle, strPane0, strPane1;
    QStringList stored;
    QStringList recentMenu;
    bool operator==(const CWindowState&) const = default;
};

class FailedOpen : public CWindowTest, public ::testing::WithParamInterface<CWayCase>
{
protected:
    CWindowState State()
    {
        CWindowState s{Frame().windowTitle(), Frame().GetStatusBar()->GetPaneText(0),
                      Frame().GetStatusBar()->GetPaneText(1), StoredRecentFiles(), {}};
        for (int i = 0; i < 4; ++i)
            if (QAction* pItem = Frame().FindMenuItem(ID_FILE_MRU_FILE1 + UINT(i)))
                s.recentMenu << pItem->text();
        return s;
    }
};

TEST_P(FailedOpen, KeepsTheDocumentItsResultsAndTheWindow)
{
    const CWayCase& c = GetParam();
    const QString strWork = WriteBmpFile("failed_open_work.bmp", 12, 10, [](int x, int y) { return RGB(x * 20, y * 25, 90); });
    const QString strOther = WriteBmpFile("failed_open_other.bmp", 6, 5, [](int x, int y) { return RGB(x, y, 200); });
    ASSERT_TRUE(Start(strWork));
    // The other file is in the recent list, then the work is opened again and a command run.
    ASSERT_TRUE(m_pApp->OpenDocumentFile(strOther));
    ASSERT_TRUE(m_pApp->OpenDocumentFile(strWork));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    ProcessEvents();
    c.pFailure->spoil(strOther, Doc());
    const CDocSnapshot docBefore(Doc());
    const CWindowState before = State();
    const QImage viewBefore = ViewportOnScreen();
    ASSERT_STRNE(Doc().GetCaption(1), nullptr);

    switch (c.way) {
    case EWay::FileOpen:
        AnswerFileDialogWith(strOther);
        ASSERT_TRUE(ChooseMenuItem(ID_FILE_OPEN));
        break;
    case EWay::RecentFile: ASSERT_TRUE(ChooseMenuItem(ID_FILE_MRU_FILE1 + 1)); break;
    case EWay::Drop: DropUrls(Frame(), {QUrl::fromLocalFile(strOther)}); break;
    }
    ProcessEvents();

    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_TRUE(m_messages.messages[0].startsWith(MessageFor(c.pFailure->pszMessageStart, strOther))) << m_messages.messages[0].toStdString();
    EXPECT_TRUE(CDocSnapshot(Doc()) == docBefore) << "the document changed";
    EXPECT_TRUE(State() == before) << "title, status bar or recent files changed: "
                                   << State().strTitle.toStdString() << " / " << State().strPane1.toStdString();
    EXPECT_EQ(ViewportOnScreen(), viewBefore) << "the view shows something else";
}

INSTANTIATE_TEST_SUITE_P(Ways, FailedOpen, ::testing::ValuesIn(AllWays()), [](const auto& info) {
    return std::string(info.param.pszWay) + "_" + info.param.pFailure->pszName;
});

// At start-up a file that cannot be opened still ends the program, after one message.
class FailedStart : public CWindowTest, public ::testing::WithParamInterface<CFailure> {};
void PrintTo(const CFailure& f, std::ostream* os) { *os << f.pszName; }

TEST_P(FailedStart, OneMessageAndNoWindow)
{
    const QString strPath = WriteBmpFile(QStringLiteral("failed_start_%1.bmp").arg(GetParam().pszName), 12, 10,
                                         [](int x, int y) { return RGB(x, y, 3); });
    GetParam().spoil(strPath, Doc());
    EXPECT_FALSE(Start(strPath));
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_TRUE(m_messages.messages[0].startsWith(MessageFor(GetParam().pszMessageStart, strPath))) << m_messages.messages[0].toStdString();
    EXPECT_EQ(m_pApp->GetMainWnd(), nullptr);
    EXPECT_EQ(m_pApp->GetRecentFileList().GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedStart, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.pszName); });
} // namespace
