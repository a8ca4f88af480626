// The About box: its texts, its layout from dialog units and its default button.
#include "tests/ui/window_fixture.h"

#include "app/about_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

TEST(AboutDlg, CaptionTextsAndLayoutFromDialogUnits)
{
    CAboutDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("关于 Tavro"));
    EXPECT_EQ(dlg.size(), dlg.MapDialogRect(QRect(0, 0, 222, 86)).size());

    QList<QLabel*> texts;
    const QLabel* pIcon = nullptr;
    for (QLabel* pLabel : dlg.findChildren<QLabel*>()) {
        if (!pLabel->pixmap().isNull())
            pIcon = pLabel;
        else
            texts << pLabel;
    }
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(pIcon->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(pIcon->pos(), dlg.MapDialogRect(QRect(11, 17, 20, 20)).topLeft());

    // Top to bottom: the title line at 10, the credits at 23, 37 and 51 dialog units, the
    // licence at 65.
    std::sort(texts.begin(), texts.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[0]->text(), QStringLiteral("数字图像处理 上机试验 v2.1"));
    EXPECT_EQ(texts[0]->geometry(), dlg.MapDialogRect(QRect(40, 10, 137, 8)));
    EXPECT_EQ(texts[1]->geometry(), dlg.MapDialogRect(QRect(39, 23, 149, 8)));
    EXPECT_EQ(texts[2]->geometry(), dlg.MapDialogRect(QRect(39, 37, 119, 8)));
    EXPECT_EQ(texts[3]->geometry(), dlg.MapDialogRect(QRect(39, 51, 119, 8)));
    EXPECT_EQ(texts[4]->geometry(), dlg.MapDialogRect(QRect(39, 65, 119, 8)));
    EXPECT_EQ(texts[4]->text(), QStringLiteral("按 MIT 许可证发布"));
    // The version once, in the title line; the credit below it names the Qt it was built with.
    for (const QLabel* pText : texts.mid(1))
        EXPECT_FALSE(pText->text().contains(QStringLiteral("2.1"))) << pText->text().toStdString();
    EXPECT_EQ(texts[1]->text(), QStringLiteral("基于 Qt %1 构建").arg(QLatin1String(QT_VERSION_STR)));
    for (const QLabel* pText : texts) {
        EXPECT_FALSE(pText->text().isEmpty());
        // Every line fits its box on one line.
        EXPECT_LE(pText->fontMetrics().horizontalAdvance(pText->text()), pText->width()) << pText->text().toStdString();
        EXPECT_TRUE(dlg.rect().contains(pText->geometry()));
    }

    const QPushButton* pOk = dlg.GetOkButton();
    EXPECT_EQ(pOk->text(), QStringLiteral("确定"));
    EXPECT_TRUE(pOk->isDefault());
    EXPECT_EQ(pOk->geometry(), dlg.MapDialogRect(QRect(165, 66, 50, 14)));
    EXPECT_TRUE(dlg.rect().contains(pOk->geometry()));
    // The licence line ends left of the button it shares the bottom of the box with.
    EXPECT_FALSE(texts[4]->geometry().intersects(pOk->geometry()));
}

TEST(AboutDlg, DialogUnitsFollowTheFontMetrics)
{
    CAboutDlg dlg;
    const QFontMetrics fm(dlg.font());
    // The width of 52 letters is halved with rounding: 390 pixels give 15 per pair, and (15 + 1) /
    // 2 = 8 for an average of 7.5.
    const int cxAverage =
        (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    // Four units across make one average letter, eight down one line.
    EXPECT_EQ(dlg.MapDialogRect(QRect(0, 0, 4, 8)).size(), QSize(cxAverage, fm.height()));
    // Catches rounding per unit: with an average of 7, one unit is 1.75 pixels, and 400 units must
    // still give exactly 700.
    EXPECT_EQ(dlg.MapDialogRect(QRect(0, 0, 400, 800)).size(), QSize(100 * cxAverage, 100 * fm.height()));
    // If the font lacked this character, the Chinese texts could be drawn from another font with
    // other metrics than fm reports.
    EXPECT_TRUE(fm.inFont(QChar(u'确')));
}

using AboutFromMenu = CWindowTest;

TEST_F(AboutFromMenu, HelpAboutShowsTheBoxAndEnterClosesIt)
{
    ASSERT_TRUE(Start());
    QString strTitle;
    // Set up before the menu item is chosen, so that it is in place when the box appears. The
    // title is read before Return closes the box; if the handler never ran, strTitle would stay
    // empty and the comparison below would fail.
    WhenModalShows([&strTitle](QWidget* pModal) {
        strTitle = pModal->windowTitle();
        QTest::keyClick(pModal, Qt::Key_Return);
    });
    ASSERT_TRUE(ChooseMenuItem(ID_APP_ABOUT));
    EXPECT_EQ(strTitle, QStringLiteral("关于 Tavro"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
