// The interface's language: View -> 语言 / Language on the real frame, the stored choice at
// start-up, --lang on the command line, and the English About box fitting its texts.
#include "tests/ui/run_program.h"
#include "tests/ui/window_fixture.h"

#include "app/about_dlg.h"
#include "app/status_bar.h"
#include "lang/language.h"
#include "platform/settings.h"
#include "res/menu_table.h"
#include "view/grid_renderer.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// Every test leaves the program in Chinese, as the others expect it.
class LanguageTest : public CWindowTest
{
protected:
    // The base class's teardown comes first, then the switch back to Chinese. The events posted up
    // to then are handled here, so none is left over for the next test.
    void TearDown() override
    {
        CWindowTest::TearDown();
        SetUiLanguage(EUiLanguage::Chinese);
        QCoreApplication::processEvents();
    }

    // The texts of the menu bar's pop-ups, their items and submenus, in order.
    QStringList MenuTexts()
    {
        QStringList texts;
        // The list works as a stack for a walk in reading order. An entry is taken from the front,
        // and its submenu's entries are put before the rest: [File, Edit] becomes [New, Open,
        // Edit] once File is taken.
        QList<QAction*> actions = Frame().menuBar()->actions();
        while (!actions.isEmpty()) {
            QAction* pAction = actions.takeFirst();
            // Skipping an entry here also skips its submenu, since the walk goes down only from
            // entries it keeps.
            if (pAction->isSeparator() || !pAction->isVisible())
                continue;
            texts << pAction->text();
            if (pAction->menu())
                actions = pAction->menu()->actions() + actions;
        }
        return texts;
    }
};

// The menu table's own texts in table order. Entries with a null text are left out, which gives a
// list that MenuTexts() can be compared with directly.
QStringList TableTexts()
{
    QStringList texts;
    for (const CMenuEntry& entry : MainMenu())
        if (entry.pszText)
            texts << QString::fromUtf8(entry.pszText);
    return texts;
}
} // namespace

TEST_F(LanguageTest, EnglishFromTheViewMenuRetranslatesTheWindowAndIsKept)
{
    ASSERT_TRUE(Start());
    const QStringList chinese = MenuTexts();
    const QString strChineseTitle = Frame().windowTitle();
    // In Chinese the window must show the table's texts unchanged. This also proves that the walk
    // meets the entries in the table's order, on which the later comparisons rest.
    EXPECT_EQ(chinese, TableTexts());

    // The submenu opens from the View menu.
    QMenu* pView = OpenPopupOf(ID_VIEW_STATUS_BAR);
    ASSERT_NE(pView, nullptr);
    // The language submenu is expected to be the last entry of View, so an item added after it
    // breaks this test.
    const QAction* pSubmenu = pView->actions().last();
    ASSERT_NE(pSubmenu->menu(), nullptr);
    EXPECT_TRUE(pSubmenu->isEnabled());
    EXPECT_EQ(pSubmenu->menu()->actions().size(), 2);

    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_LANGUAGE_EN));
    // Whatever the choice has posted is handled before the first text is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(CurrentUiLanguage(), EUiLanguage::English);
    EXPECT_EQ(StoredLanguage(), EUiLanguage::English);
    const QStringList english = MenuTexts();
    // A switch may change the texts but not how many there are.
    ASSERT_EQ(english.size(), chinese.size());
    EXPECT_EQ(english.first(), QStringLiteral("&File"));
    EXPECT_TRUE(english.contains(QStringLiteral("&Sobel Edges")));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Untitled - Digital Image Processing Lab – the Tavro team"));
    EXPECT_EQ(Frame().GetStatusBar()->GetPaneText(0), QStringLiteral("Ready"));
    EXPECT_EQ(Frame().FindMenuItem(ID_FILE_OPEN)->statusTip(), QStringLiteral("Open an existing document"));
    // The pop-up is opened again after the switch, and only then are the two check marks read.
    // Exactly one of them may be set.
    OpenPopupOf(ID_VIEW_LANGUAGE_EN);
    EXPECT_TRUE(Frame().FindMenuItem(ID_VIEW_LANGUAGE_EN)->isChecked());
    EXPECT_FALSE(Frame().FindMenuItem(ID_VIEW_LANGUAGE_ZH)->isChecked());

    // And back: every text as it was.
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_LANGUAGE_ZH));
    QCoreApplication::processEvents();
    // Compared with the list taken before the first switch, so one text left in English is enough
    // to fail.
    EXPECT_EQ(MenuTexts(), chinese);
    EXPECT_EQ(Frame().windowTitle(), strChineseTitle);
    EXPECT_EQ(Frame().GetStatusBar()->GetPaneText(0), QStringLiteral("就绪"));
    EXPECT_EQ(StoredLanguage(), EUiLanguage::Chinese);
}

namespace {
// The mnemonic letter of a menu text ("Se&gmentation": 'g'), lower case; 0 for none.
QChar MnemonicOf(const QString& strText)
{
    // The bound i + 1 keeps a lone "&" at the end of the text from being read past; such a text
    // has no mnemonic.
    for (qsizetype i = 0; i + 1 < strText.size(); ++i) {
        if (strText[i] != QLatin1Char('&'))
            continue;
        if (strText[i + 1] != QLatin1Char('&'))
            return strText[i + 1].toLower();
        // "&&" is a literal ampersand, so its second half must not count as a marker. In "A&&B&C"
        // the pair is stepped over and the result is 'c'; without this step it would be 'b'.
        ++i;
    }
    return QChar();
}

// The words of a menu text that title case would capitalise but that start in lower case
// beyond the first: "Status bar" gives "bar"; the small words (of, the, to ...) may.
QStringList LowerCaseWords(const QString& strText)
{
    static const QStringList s_small = {QStringLiteral("a"),  QStringLiteral("an"),  QStringLiteral("and"),
                                        QStringLiteral("as"), QStringLiteral("at"),  QStringLiteral("by"),
                                        QStringLiteral("for"), QStringLiteral("in"), QStringLiteral("of"),
                                        QStringLiteral("on"), QStringLiteral("or"),  QStringLiteral("the"),
                                        QStringLiteral("to"), QStringLiteral("with")};
    // Whatever follows the tab is the key, not part of the name: "&Open...\tCtrl+O" is judged as
    // "&Open...".
    QString strPlain = strText.section(QLatin1Char('\t'), 0, 0);
    // A word that begins with its mnemonic would otherwise start with "&", which is not a
    // lower-case letter, and "&file" would pass unnoticed.
    strPlain.remove(QLatin1Char('&'));
    QStringList lower;
    // Hyphens and slashes part words too, so "Black-and-White" gives three. Empty parts are
    // dropped, which makes reading the first character below valid.
    const QStringList words = strPlain.split(QRegularExpression(QStringLiteral("[\\s/(),.-]+")), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& strWord = words[i];
        // A word starting with a digit is not lower case and passes. A small word is excused only
        // after the first place: "Sum of rows" reports just "rows", but "of Rows" reports "of".
        if (!strWord[0].isLower() || (i > 0 && s_small.contains(strWord)))
            continue;
        lower << strWord;
    }
    return lower;
}
} // namespace

TEST_F(LanguageTest, EnglishMenusHaveUniqueMnemonicsAndTitleCase)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_LANGUAGE_EN));
    QCoreApplication::processEvents();
    // The menu bar's pop-ups, then every pop-up and submenu on its own.
    QList<QList<QAction*>> menus = {Frame().menuBar()->actions()};
    // The list grows while it is walked: each submenu found is appended, and size() is read again
    // on every turn. Submenus of submenus are therefore reached as well.
    for (int i = 0; i < menus.size(); ++i)
        for (QAction* pAction : menus[i])
            if (pAction->menu())
                menus << pAction->menu()->actions();
    for (const QList<QAction*>& menu : menus) {
        // A new map for each menu, because a mnemonic has to be unique only among the entries
        // shown together. The same letter may serve in File and in Edit.
        QMap<QChar, QString> taken;
        for (QAction* pAction : menu) {
            const QString strText = pAction->text();
            // The item that chooses English is left out of both checks, so its letter does not
            // count as taken either.
            if (pAction->isSeparator() || strText.isEmpty() || pAction->data().toUInt() == ID_VIEW_LANGUAGE_EN)
                continue;
            EXPECT_EQ(LowerCaseWords(strText), QStringList()) << strText.toStdString();
            const QChar c = MnemonicOf(strText);
            if (c.isNull())
                continue;
            // MnemonicOf() gives lower case, so "&S" and "&s" clash. The map keeps the text that
            // took the letter, and the message can name both entries.
            EXPECT_FALSE(taken.contains(c)) << strText.toStdString() << " and " << taken.value(c).toStdString();
            taken.insert(c, strText);
        }
    }
}

TEST_F(LanguageTest, CaptionsShowInTheLanguageChosenWithTheirValues)
{
    // The largest values are 7 * 30 = 210 and 5 * 40 = 200, so no colour component leaves the
    // range of a byte.
    const QString strPicture = WriteBmpFile(QStringLiteral("language_caption.bmp"), 8, 6,
                                            [](int x, int y) { return RGB(x * 30, y * 40, 90); });
    ASSERT_TRUE(Start(strPicture));
    ASSERT_TRUE(Frame().SendCommand(ID_SEG_SOBEL));
    EXPECT_EQ(PaneCaptionText(Doc(), 1), QStringLiteral("Sobel 算子勾勒边界 T=10"));
    // No command runs between this switch and the three checks. The captions of the run made in
    // Chinese must come out in English, each with its own value: 10 in pane 1 and 70 in pane 3.
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_LANGUAGE_EN));
    EXPECT_EQ(PaneCaptionText(Doc(), 0), QStringLiteral("Source"));
    EXPECT_EQ(PaneCaptionText(Doc(), 1), QStringLiteral("Sobel edges T=10"));
    EXPECT_EQ(PaneCaptionText(Doc(), 3), QStringLiteral("Sobel edges T=70"));
    // A command run in English shows in Chinese once Chinese is chosen again.
    ASSERT_TRUE(Frame().SendCommand(ID_SMOOTH_WEIGHTED));
    EXPECT_EQ(PaneCaptionText(Doc(), 2), QStringLiteral("Smoothing: weighted average a=1/9"));
    ASSERT_TRUE(ChooseMenuItem(ID_VIEW_LANGUAGE_ZH));
    EXPECT_EQ(PaneCaptionText(Doc(), 2), QStringLiteral("平滑_加权平均法 a=1/9"));
    EXPECT_EQ(PaneCaptionText(Doc(), 0), QStringLiteral("原图"));
}

TEST_F(LanguageTest, StartsInChineseWhateverTheLocaleUnlessEnglishWasChosen)
{
    // A default-constructed QLocale is the current default. It is kept so that the end of the test
    // can put it back for the whole process.
    const QLocale previous;
    // With an English locale, a start that followed the system's language would choose English and
    // fail the next check.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    StartUiLanguage(QString());
    EXPECT_EQ(CurrentUiLanguage(), EUiLanguage::Chinese);
    // translate() returns the source text when no translation is found, so Chinese shows as the
    // key itself.
    EXPECT_EQ(QCoreApplication::translate("Tavro", "就绪"), QStringLiteral("就绪"));

    StoreLanguage(EUiLanguage::English);
    StartUiLanguage(QString());
    EXPECT_EQ(CurrentUiLanguage(), EUiLanguage::English);
    EXPECT_EQ(QCoreApplication::translate("Tavro", "就绪"), QStringLiteral("Ready"));

    // The command line's choice is for the one run: the stored one stays.
    StartUiLanguage(QStringLiteral("zh"));
    EXPECT_EQ(CurrentUiLanguage(), EUiLanguage::Chinese);
    EXPECT_EQ(StoredLanguage(), EUiLanguage::English);
    QLocale::setDefault(previous);
}

TEST_F(LanguageTest, EnglishAboutBoxFitsItsTexts)
{
    // The language is set before the box is built, and the box is built without the frame, so this
    // tests its texts as first laid out and not a switch while it is open.
    SetUiLanguage(EUiLanguage::English);
    CAboutDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("About Tavro"));
    const QPushButton* pOk = dlg.GetOkButton();
    for (const QLabel* pLabel : dlg.findChildren<QLabel*>()) {
        // A label with a picture has no text to measure.
        if (!pLabel->pixmap().isNull())
            continue;
        EXPECT_LE(pLabel->fontMetrics().horizontalAdvance(pLabel->text()), pLabel->width()) << pLabel->text().toStdString();
        EXPECT_TRUE(dlg.rect().contains(pLabel->geometry())) << pLabel->text().toStdString();
        // The licence line shares the bottom row with the button.
        EXPECT_FALSE(pLabel->geometry().intersects(pOk->geometry())) << pLabel->text().toStdString();
    }
    EXPECT_EQ(dlg.findChildren<QLabel*>().last()->text(), QStringLiteral("Under the MIT License"));
    EXPECT_EQ(pOk->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dlg.rect().contains(pOk->geometry()));
    // The button keeps its distance from the right edge.
    EXPECT_EQ(dlg.width() - pOk->geometry().right(), dlg.MapDialogRect(QRect(0, 0, 222, 86)).width() -
                                                         dlg.MapDialogRect(QRect(165, 66, 50, 14)).right());
}

// --lang on the command line, run as users run it.
struct LangCliCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* pszName;
    // "ABSENT" and "OUT" stand for paths in the temporary folder, which the test fills in before
    // the run.
    QStringList args;
    // The cases expect 0 for success, 1 for a picture that cannot be opened and 2 for a wrong
    // command line.
    int nExit;
    const char* pszOutput;  // what standard output or standard error holds
};

class LangCli : public ::testing::TestWithParam<LangCliCase> {};

TEST_P(LangCli, RunsInTheLanguageNamed)
{
    const LangCliCase& c = GetParam();
    QStringList args = c.args;
    // The match is case-sensitive, so "--output" is not touched by the replacement of "OUT" below.
    args.replaceInStrings(QStringLiteral("ABSENT"), TempDir() + QStringLiteral("/absent.bmp"));
    args.replaceInStrings(QStringLiteral("OUT"), TempDir() + QStringLiteral("/lang_out.png"));
    const CRunResult r = RunTavro(args);
    EXPECT_EQ(r.nExit, c.nExit) << r.strErr.toStdString();
    // The two streams are joined, so a case need not say which one carries its text, and it needs
    // to quote only a part of it.
    EXPECT_TRUE((r.strOut + r.strErr).contains(QString::fromUtf8(c.pszOutput))) << (r.strOut + r.strErr).toStdString();
}

// --lang is tried both before and after --list-commands, and in the listing only the command's
// title changes with it. Errors in the use of --lang itself are expected in Chinese, even for
// given_twice, which names en first.
INSTANTIATE_TEST_SUITE_P(
    Cases, LangCli,
    ::testing::Values(
        LangCliCase{"list_en", {"--lang", "en", "--list-commands"}, 0, "32794\tsobel\tID_SEG_SOBEL\tSobel Edges\t"},
        LangCliCase{"list_zh", {"--list-commands", "--lang", "zh"}, 0, "32794\tsobel\tID_SEG_SOBEL\tSobel 算子分割\t"},
        LangCliCase{"message_en", {"--lang", "en", "--run", "32790", "ABSENT", "--output", "OUT"}, 1,
                    "Cannot open the file"},
        LangCliCase{"message_default", {"--run", "32790", "ABSENT", "--output", "OUT"}, 1, "无法打开文件"},
        LangCliCase{"unknown_language", {"--lang", "fr", "--list-commands"}, 2, "未知的语言 fr（zh 或 en）"},
        LangCliCase{"missing_value", {"--list-commands", "--lang"}, 2, "--lang 需要一个值"},
        LangCliCase{"given_twice", {"--lang", "en", "--lang", "zh", "--list-commands"}, 2, "--lang 给了两次"}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(LangCliGrid, EnglishGridIsTheWindowsDrawingInEnglishAndChineseIsTheDefault)
{
    // Blue needs the modulo, since x * y goes up to 39 * 29 = 1131; red and green stay at 234 and
    // 232 at most.
    const QString strIn = WriteBmpFile(QStringLiteral("lang_grid.bmp"), 40, 30,
                                       [](int x, int y) { return RGB(x * 6, y * 8, (x * y) % 256); });
    QStringList outputs;
    for (const char* pszLang : {"", "zh", "en"}) {
        // Each run writes a file of its own, so no comparison below can read the same picture
        // twice.
        const QString strOut = TempDir() + QStringLiteral("/lang_grid_%1.png").arg(QLatin1String(pszLang));
        QStringList args{QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL"), strIn, QStringLiteral("--output"), strOut};
        if (*pszLang)
            args << QStringLiteral("--lang") << QLatin1String(pszLang);
        const CRunResult r = RunTavro(args);
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        outputs << strOut;
    }
    // The order is that of the loop above. A failed run ends the test there, so all three paths
    // exist here.
    const QImage imgDefault(outputs[0]), imgChinese(outputs[1]), imgEnglish(outputs[2]);
    EXPECT_EQ(imgChinese, imgDefault);
    EXPECT_NE(imgEnglish, imgDefault);

    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(strIn));
    doc.OnCmdMsg(ID_SEG_SOBEL);
    // QImage's comparison also looks at the pixel format, and a picture read from a PNG may have
    // another one than the drawn grid, hence the conversion.
    EXPECT_EQ(imgDefault, RenderGrid(doc).convertToFormat(imgDefault.format()));
    // The command is not run again: the same document is drawn once more, and only the language
    // differs.
    SetUiLanguage(EUiLanguage::English);
    const QImage imgExpected = RenderGrid(doc).convertToFormat(imgEnglish.format());
    // This is a plain TEST without LanguageTest's teardown, so Chinese has to be set again here,
    // before the last check.
    SetUiLanguage(EUiLanguage::Chinese);
    EXPECT_EQ(imgEnglish, imgExpected);
}
