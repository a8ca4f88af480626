// The lab report and the practice from the window: File -> 导出实验报告… offers the commands run
// since the picture was opened, in the order run and with their values, and keeps the student's
// fields; View -> 练习 asks about a pixel of the last command and tells a right answer from a
// wrong one.
#include "tests/ui/window_fixture.h"

#include "app/practice_panel.h"
#include "app/report_dlg.h"
#include "doc/command_values.h"
#include "doc/image_document.h"
#include "lang/res_string.h"
#include "view/four_pane_view.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {
COLORREF Texture(int x, int y)
{
    const unsigned h = unsigned(x * 73856093) ^ unsigned(y * 19349663);
    return GrayColor(int((h >> 4) % 256));
}

CCommandCall Call(const char* pszCall)
{
    CCommandCall call;
    QString strError;
    EXPECT_TRUE(ParseCommandCall(QString::fromLatin1(pszCall), call, strError)) << strError.toStdString();
    return call;
}

QList<CCommandCall> Ticked(const CReportDlg& dlg)
{
    return dlg.GetCommands();
}

class ReportWindow : public CWindowTest
{
protected:
    void OpenPicture()
    {
        ASSERT_TRUE(Start(WriteBmpFile("report_window.bmp", 20, 14, Texture)));
        ProcessEvents();
    }
};
} // namespace

TEST_F(ReportWindow, DialogOffersTheCommandsRunInTheirOrderWithTheirValues)
{
    OpenPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    ASSERT_TRUE(ChooseMenuItem(ID_HIST_SHOW));
    // As the parameter panel's 应用 runs it: other values.
    const CCommandCall median = Call("ID_SMOOTH_MEDIAN_RECT:m=5:n=3");
    Doc().RunCommand(*FindCommandDesc(median.nID), median.values);
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));  // the same page again: offered once
    ProcessEvents();

    CReportDlg dlg(Doc().CommandsSinceOpen(), &Frame());
    const QList<CCommandCall> expected{Call("ID_SEG_SOBEL"), Call("ID_HIST_SHOW"), median};
    EXPECT_EQ(Ticked(dlg), expected);
    // Every other command is there to be ticked, after the ones run, once each.
    ASSERT_EQ(dlg.CommandList()->count(), qsizetype(CommandTable().size()) + 1);
    for (int i = 3; i < dlg.CommandList()->count(); ++i)
        EXPECT_EQ(dlg.CommandList()->item(i)->checkState(), Qt::Unchecked) << i;
    EXPECT_TRUE(dlg.CommandList()->item(2)->text().contains(QStringLiteral("m=5 n=3")));
    // Ticking one adds it where it stands in the list.
    dlg.CommandList()->item(dlg.CommandList()->count() - 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(Ticked(dlg).size(), 4);
    EXPECT_EQ(Ticked(dlg).mid(0, 3), expected);

    // Another picture starts afresh.
    ASSERT_TRUE(Frame().OpenDocumentFile(WriteBmpFile("report_window_2.bmp", 8, 8, Texture)));
    EXPECT_TRUE(Doc().CommandsSinceOpen().isEmpty());
    CReportDlg fresh(Doc().CommandsSinceOpen(), &Frame());
    EXPECT_TRUE(Ticked(fresh).isEmpty());
}

// A result made the picture stays in its place among the commands, so that the report runs
// the commands after it on the same picture.
TEST_F(ReportWindow, DialogKeepsAResultMadeThePictureInItsPlace)
{
    OpenPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    ASSERT_TRUE(ChooseMenuItem(ID_EDIT_USE_PANE1));
    ASSERT_TRUE(ChooseMenuItem(ID_SMOOTH_LOWPASS));
    ProcessEvents();
    CReportDlg dlg(Doc().CommandsSinceOpen(), &Frame());
    const QList<CCommandCall> expected{Call("ID_SEG_SOBEL"), CCommandCall{ID_EDIT_USE_PANE1, {}}, Call("ID_SMOOTH_LOWPASS")};
    EXPECT_EQ(Ticked(dlg), expected);
    EXPECT_EQ(dlg.CommandList()->item(1)->text(), QStringLiteral("以窗格 1 为原图"));
}

TEST_F(ReportWindow, StudentFieldsAreKeptForTheNextReport)
{
    OpenPicture();
    {
        CReportDlg dlg(Doc().CommandsSinceOpen(), &Frame());
        dlg.NameEdit()->setText(QStringLiteral(" 赵六 "));
        dlg.NumberEdit()->setText(QStringLiteral("2027123"));
        dlg.ClassEdit()->setText(QStringLiteral("图像二班"));
        dlg.StoreStudent();
    }
    CReportDlg again(Doc().CommandsSinceOpen(), &Frame());
    EXPECT_EQ(again.GetStudent().strName, QStringLiteral("赵六"));
    EXPECT_EQ(again.GetStudent().strNumber, QStringLiteral("2027123"));
    EXPECT_EQ(again.GetStudent().strClass, QStringLiteral("图像二班"));
}

// From the menu to the file: the dialog, then where to write; the PDF holds a title page and one
// page per command ticked.
TEST_F(ReportWindow, ExportWritesThePdfOfTheCommandsRun)
{
    OpenPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SMOOTH_LOWPASS));
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_ROBERTS));
    const QString strPath = TempDir() + QStringLiteral("/from_window");  // the suffix comes from the format
    QFile::remove(strPath + QStringLiteral(".pdf"));
    bool bShown = false;
    WhenModalShows([&](QWidget* pModal) {
        auto* pDlg = qobject_cast<CReportDlg*>(pModal);
        if (!pDlg) {
            ADD_FAILURE() << "not the report dialog";
            pModal->close();
            return;
        }
        bShown = true;
        pDlg->NameEdit()->setText(QStringLiteral("钱七"));
        pDlg->PdfButton()->setChecked(true);
        AnswerFileDialogWith(strPath);
        pDlg->accept();
    });
    ASSERT_TRUE(ChooseMenuItem(ID_FILE_EXPORT_REPORT));
    ProcessEvents();
    EXPECT_TRUE(bShown);
    EXPECT_TRUE(m_messages.messages.isEmpty()) << m_messages.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFile::exists(strPath + QStringLiteral(".pdf")));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {strPath + QStringLiteral(".pdf")});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
}

TEST_F(ReportWindow, ExportNeedsThePicturesFile)
{
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Frame().IsCommandEnabled(ID_FILE_EXPORT_REPORT));
    OpenPicture();
    EXPECT_TRUE(Frame().IsCommandEnabled(ID_FILE_EXPORT_REPORT));
}

TEST(PracticeAnswer, ReadsGreyLevelsAndComponents)
{
    EXPECT_EQ(CheckPracticeAnswer(QStringLiteral("87"), GrayColor(87)), EPracticeAnswer::Right);
    EXPECT_EQ(CheckPracticeAnswer(QStringLiteral(" 87 "), GrayColor(87)), EPracticeAnswer::Right);
    EXPECT_EQ(CheckPracticeAnswer(QStringLiteral("86"), GrayColor(87)), EPracticeAnswer::Wrong);
    EXPECT_EQ(CheckPracticeAnswer(QStringLiteral("87 87 87"), GrayColor(87)), EPracticeAnswer::Right);
    EXPECT_EQ(CheckPracticeAnswer(QStringLiteral("255, 128, 0"), RGB(255, 128, 0)), EPracticeAnswer::Right);
    EXPECT_EQ(CheckPracticeAnswer(QStringLiteral("255"), RGB(255, 128, 0)), EPracticeAnswer::Wrong);
    EXPECT_EQ(CheckPracticeAnswer(QStringLiteral("0 128 255"), RGB(255, 128, 0)), EPracticeAnswer::Wrong);
    for (const char* psz : {"", "256", "-1", "12 13", "a", "1.5"})
        EXPECT_EQ(CheckPracticeAnswer(QString::fromLatin1(psz), GrayColor(1)), EPracticeAnswer::Unreadable) << psz;
}

// The practice on a known pixel: the panel's question is a pixel of the last command's panes;
// its value typed in is right and counted, another is wrong; N asks about another pixel, and
// the view outlines the pixel asked about.
TEST_F(ReportWindow, PracticeTellsRightFromWrongOnTheAskedPixel)
{
    OpenPicture();
    ASSERT_TRUE(ChooseMenuItem(ID_SMOOTH_LOWPASS));
    CPracticePanel& panel = *Frame().GetPracticePanel();
    EXPECT_FALSE(panel.isVisible());
    panel.SetSeed(99);
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_PRACTICE));
    ProcessEvents();
    ASSERT_TRUE(panel.isVisible());
    ASSERT_TRUE(panel.Question().has_value());
    const CPixelExplanation q = *panel.Question();
    EXPECT_EQ(q.nPane, 1);
    const COLORREF cPane = Doc().GetPaneBitmap(q.nPane)->GetPixel(q.x, q.y);
    EXPECT_EQ(Frame().GetView()->Marks().ptPixel, QPoint(q.x, q.y));
    EXPECT_TRUE(Frame().GetView()->Marks().bShown);

    // Wrong first: one answer per question counts.
    QTest::keyClicks(panel.AnswerEdit(), QString::number((GetRValue(cPane) + 1) % 256));
    QTest::keyClick(panel.AnswerEdit(), Qt::Key_Return);
    EXPECT_EQ(panel.VerdictText(), ResString(IDS_PRACTICE_WRONG));
    EXPECT_EQ(panel.RightAnswers(), 0);
    EXPECT_EQ(panel.Answers(), 1);

    QTest::keyClick(panel.AnswerEdit(), Qt::Key_N);
    ASSERT_TRUE(panel.Question().has_value());
    const CPixelExplanation q2 = *panel.Question();
    EXPECT_FALSE(q2.nPane == q.nPane && q2.x == q.x && q2.y == q.y) << "asked again";
    const COLORREF cPane2 = Doc().GetPaneBitmap(q2.nPane)->GetPixel(q2.x, q2.y);
    QTest::keyClicks(panel.AnswerEdit(), QString::number(GetRValue(cPane2)));
    QTest::keyClick(panel.AnswerEdit(), Qt::Key_Return);
    EXPECT_EQ(panel.VerdictText(), ResString(IDS_PRACTICE_RIGHT));
    EXPECT_EQ(panel.RightAnswers(), 1);
    EXPECT_EQ(panel.Answers(), 2);

    // A new command asks about its own panes; the count stays with the picture.
    ASSERT_TRUE(ChooseMenuItem(ID_SEG_SOBEL));
    ProcessEvents();
    ASSERT_TRUE(panel.Question().has_value());
    EXPECT_EQ(panel.Question()->writer.pCmd->nID, UINT(ID_SEG_SOBEL));
    EXPECT_EQ(panel.RightAnswers(), 1);
    ASSERT_TRUE(Frame().OpenDocumentFile(WriteBmpFile("practice_2.bmp", 12, 12, Texture)));
    ProcessEvents();
    EXPECT_FALSE(panel.Question().has_value());  // nothing run on it yet
    EXPECT_EQ(panel.RightAnswers(), 0);
}
