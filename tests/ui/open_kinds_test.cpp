// A picture other than a BMP opens by every way in, as a BMP does: at start-up, from File -> Open,
// from the recent files and by a drop, told by its content (a PNG called .jpg is a PNG).
#include "tests/support/picture_files.h"
#include "tests/ui/window_fixture.h"

#include <QFileInfo>

namespace {
// Brings one small PNG into the window by four routes and expects the same outcome from each: no
// message, a 9 by 7 picture with the right pixels, the file's name in the title and its path first
// among the recent files. The test parameter picks the route in a switch, and the checks after the
// switch are common to all four. Three routes also open a second picture, so that the PNG has to
// take the place of another document.
enum class EWayIn { Start, FileOpen, RecentFile, Drop };

struct CWayInCase {
    const char* pszName;
    EWayIn way;
};
void PrintTo(const CWayInCase& c, std::ostream* os) { *os << c.pszName; }

COLORREF Shade(int x, int y)
{
    // Over 9 by 7 pixels red ends at 224 and green at 70, but x * y * 9 reaches 432, which the
    // mask brings down to 176.
    return RGB(x * 28, 250 - y * 30, (x * y * 9) & 255);
}

QString WritePngCalledJpg()
{
    QImage img(9, 7, QImage::Format_RGB32);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            img.setPixel(x, y, ColorRefToQRgb(Shade(x, y)));
    return WriteTempFile(QStringLiteral("photo.jpg"), QtEncoded(img, "png"));
}

class OpenKinds : public CWindowTest, public ::testing::WithParamInterface<CWayInCase> {};

TEST_P(OpenKinds, PngOpensByEveryWayIn)
{
    const QString strPath = WritePngCalledJpg();
    // 4 by 3, so the size checks below fail if this picture is still the one shown.
    const QString strOther = WriteBmpFile(QStringLiteral("open_kinds_other.bmp"), 4, 3, Shade);
    switch (GetParam().way) {
    case EWayIn::Start:
        ASSERT_TRUE(Start(strPath));
        break;
    case EWayIn::FileOpen:
        ASSERT_TRUE(Start(strOther));
        AnswerFileDialogWith(strPath);
        ASSERT_TRUE(ChooseMenuItem(ID_FILE_OPEN));
        break;
    case EWayIn::RecentFile:
        ASSERT_TRUE(Start(strPath));
        ASSERT_TRUE(m_pApp->OpenDocumentFile(strOther));
        // The other file was opened last and heads the list, which leaves the PNG in second place,
        // one after the first item.
        ASSERT_TRUE(ChooseMenuItem(ID_FILE_MRU_FILE1 + 1));
        break;
    case EWayIn::Drop:
        ASSERT_TRUE(Start(strOther));
        DropUrls(Frame(), {QUrl::fromLocalFile(strPath)});
        break;
    }
    ProcessEvents();

    EXPECT_TRUE(m_messages.messages.isEmpty()) << m_messages.messages.join(QLatin1Char('\n')).toStdString();
    // A wrong size ends the test here, before pixels outside the picture are asked for.
    ASSERT_EQ(Doc().PaneWidth(), 9);
    ASSERT_EQ(Doc().PaneHeight(), 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(Doc().GetPaneBitmap(0)->GetPixel(x, y), Shade(x, y)) << x << "," << y;
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("photo.jpg - ") + CMainFrame::FixedTitle());
    ASSERT_GE(m_pApp->GetRecentFileList().GetCount(), 1);
    EXPECT_EQ(m_pApp->GetRecentFileList()[0], QFileInfo(strPath).absoluteFilePath());
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenKinds,
                         ::testing::Values(CWayInCase{"start", EWayIn::Start}, CWayInCase{"file_open", EWayIn::FileOpen},
                                           CWayInCase{"recent_file", EWayIn::RecentFile}, CWayInCase{"drop", EWayIn::Drop}),
                         [](const auto& info) { return std::string(info.param.pszName); });
} // namespace
