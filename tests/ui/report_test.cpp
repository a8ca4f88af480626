// The lab report as a user makes it: the real executable, then the page read back.
#include "output/lab_report.h"
#include "cli/run_mode.h"
#include "doc/command_values.h"
#include "res/menu_table.h"
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"

#include "view/grid_renderer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {
// Writes the input picture on the first call and hands back the same path afterwards, so that each
// test, the program it starts and RunGrid all read the same bytes.
QString ReportPicture()
{
    static const QString s_path = [] {
        BmpFileLayout layout;
        layout.nWidth = 9;
        layout.nHeight = 6;
        // Each channel stays within 0 to 255 over the 9 x 6 pixels, and the three vary
        // differently, so a flipped, shifted or channel-swapped picture would not match. The
        // corner pixel (8, 5), for example, gets red (232 + 200) % 256 = 176, green 225 and blue
        // 55.
        layout.pixel = [](int x, int y) { return RGB((x * 29 + y * 40) % 256, y * 45, 255 - x * 25); };
        return WriteTempFile(QStringLiteral("report_input.bmp"), MakeBmp(layout));
    }();
    return s_path;
}

// One command's part of the page, as read back from it.
struct CReadSection {
    QString strTitle;
    QString strParams;
    QImage grid;
};

// Reads the page as XML (the report writes its void elements closed, so that any XML reader
// can check it is well formed) and gives back its command sections in order.
std::vector<CReadSection> ReadReport(const QString& strPath, QString& strError)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        strError = file.errorString();
        return {};
    }
    std::vector<CReadSection> sections;
    QXmlStreamReader xml(&file);
    // Stays false until the first command section. It keeps headings and images ahead of that
    // section from reaching sections.back(), which must not be called on an empty vector.
    bool bInCommand = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == QLatin1String("section") && attrs.value(QLatin1String("class")) == QLatin1String("command")) {
            sections.emplace_back();
            bInCommand = true;
        } else if (bInCommand && xml.name() == QLatin1String("h3")) {
            // readElementText() takes plain text only. A child element inside the heading raises a
            // reader error, which ends the loop and comes back in strError.
            sections.back().strTitle = xml.readElementText();
        } else if (bInCommand && xml.name() == QLatin1String("p") &&
                   attrs.value(QLatin1String("class")) == QLatin1String("params")) {
            sections.back().strParams = xml.readElementText();
        } else if (bInCommand && xml.name() == QLatin1String("img")) {
            // Only a PNG embedded in the page is decoded. Any other source, or data that is not a
            // PNG, leaves the grid null, and a later embedded image in the same section replaces
            // an earlier one.
            const QString strSrc = attrs.value(QLatin1String("src")).toString();
            const QLatin1String prefix("data:image/png;base64,");
            if (strSrc.startsWith(prefix))
                sections.back().grid = QImage::fromData(QByteArray::fromBase64(strSrc.mid(prefix.size()).toLatin1()), "PNG");
        }
    }
    // A malformed or cut-off page also ends the loop. The sections read up to that point are still
    // returned, so a caller has to look at strError as well as at the list.
    if (xml.hasError())
        strError = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return sections;
}

// The grid --run gives for the same command.
QImage RunGrid(const CCommandCall& call)
{
    QImage img;
    QString strError;
    // Renders in the test's own process, without starting the executable. The grid is taken from
    // img, not read back from the path given.
    EXPECT_TRUE(RenderGridRun(ReportPicture(), {call}, TempDir() + QStringLiteral("/unused.png"), img, strError)) << strError.toStdString();
    // QImage's comparison treats pictures of different formats as unequal, so both sides are
    // brought to RGB32 before they are compared.
    return img.convertToFormat(QImage::Format_RGB32);
}

// Searches the menu table for the item with this ID and returns its text as PlainMenuText gives
// it. Entries of other kinds are passed over, and an ID without an item gives a null string, which
// equals only an empty heading.
QString MenuTitle(UINT nID)
{
    for (const CMenuEntry& entry : MainMenu())
        if (entry.kind == EMenuEntryKind::Item && entry.nID == nID)
            return PlainMenuText(QString::fromUtf8(entry.pszText));
    return QString();
}
} // namespace

// Without --commands the report has to hold the whole list that ReportCommands gives for an empty
// request, in the same order. The program's page is checked section by section against menu titles
// and grids worked out in this process.
TEST(Report, EveryCommandWithTheGridItsRunGives)
{
    const QString strOut = TempDir() + QStringLiteral("/all.html");
    // Taken before the run, so that the comparison afterwards shows the report left its input
    // untouched.
    const QByteArray hashBefore = FileHash(ReportPicture());
    const CRunResult r = RunTavro({QStringLiteral("--report"), ReportPicture(), QStringLiteral("--output"), strOut});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    EXPECT_EQ(FileHash(ReportPicture()), hashBefore);

    QString strError;
    const std::vector<CReadSection> sections = ReadReport(strOut, strError);
    EXPECT_TRUE(strError.isEmpty()) << strError.toStdString();
    const QList<CCommandCall> calls = ReportCommands({});
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(sections.size(), size_t(calls.size()));
    for (size_t i = 0; i < sections.size(); ++i) {
        const CCommandCall& call = calls[qsizetype(i)];
        SCOPED_TRACE(FindCommandDesc(call.nID)->pszIdName);
        EXPECT_EQ(sections[i].strTitle, MenuTitle(call.nID));
        // Tells a missing or undecodable image apart from one with wrong pixels, and stops before
        // the comparison.
        ASSERT_FALSE(sections[i].grid.isNull());
        EXPECT_EQ(sections[i].grid.convertToFormat(QImage::Format_RGB32), RunGrid(call));
    }

    // A title naming the picture, a contents list linking to every section, and a note on
    // each command; nothing outside the page is referred to.
    QFile file(strOut);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString strPage = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(strPage.contains(QStringLiteral("<title>实验报告：report_input.bmp</title>")));
    EXPECT_TRUE(strPage.contains(QStringLiteral("9 × 6 像素")));
    EXPECT_EQ(strPage.count(QStringLiteral("<li><a href=\"#cmd-")), calls.size());
    EXPECT_EQ(strPage.count(QStringLiteral("<p class=\"note\">")), calls.size());
    // Matches a src or href whose value starts with neither "data:" nor "#". A link such as
    // href="#cmd-..." passes, while src="grid.png" would fail the test.
    EXPECT_FALSE(strPage.contains(QRegularExpression(QStringLiteral("(src|href)=\"(?!data:|#)"))));
}

// The teacher's order stands, across menus and with a command asked for twice.
TEST(Report, ListedCommandsWithParametersInTheOrderGiven)
{
    const QString strOut = TempDir() + QStringLiteral("/some.html");
    const CRunResult r = RunTavro({QStringLiteral("--report"), ReportPicture(), QStringLiteral("--commands"),
                                  QStringLiteral("ID_SEG_SOBEL:T1=25,ID_HIST_SHOW,ID_SMOOTH_MEDIAN_RECT:m=7:n=7,ID_SEG_SOBEL"),
                                  QStringLiteral("--output"), strOut});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    QString strError;
    const std::vector<CReadSection> sections = ReadReport(strOut, strError);
    EXPECT_TRUE(strError.isEmpty()) << strError.toStdString();
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0].strTitle, MenuTitle(ID_SEG_SOBEL));
    EXPECT_EQ(sections[0].strParams, QStringLiteral("参数： T1=25 T2=40 T3=70"));
    EXPECT_EQ(sections[1].strTitle, MenuTitle(ID_HIST_SHOW));
    EXPECT_EQ(sections[1].strParams, QStringLiteral("参数： 无"));
    EXPECT_EQ(sections[2].strTitle, MenuTitle(ID_SMOOTH_MEDIAN_RECT));
    EXPECT_EQ(sections[2].strParams, QStringLiteral("参数： m=7 n=7"));
    EXPECT_EQ(sections[3].strTitle, MenuTitle(ID_SEG_SOBEL));
    EXPECT_EQ(sections[3].strParams, QStringLiteral("参数： T1=10 T2=40 T3=70"));

    CCommandCall sobel;
    ASSERT_TRUE(ParseCommandCall(QStringLiteral("ID_SEG_SOBEL:T1=25"), sobel, strError));
    EXPECT_EQ(sections[0].grid.convertToFormat(QImage::Format_RGB32), RunGrid(sobel));
}

TEST(Report, NeverWrittenOverThePicture)
{
    // The report's name is a link to the picture: writing it would replace the picture.
    const QString strLink = TempDir() + QStringLiteral("/picture_link.html");
    ASSERT_TRUE(QFile::link(ReportPicture(), strLink));
    const QByteArray hashBefore = FileHash(ReportPicture());
    const CRunResult r = RunTavro({QStringLiteral("--report"), ReportPicture(), QStringLiteral("--output"), strLink});
    EXPECT_EQ(r.nExit, 2);
    EXPECT_TRUE(r.strErr.contains(QStringLiteral("报告会覆盖打开的原图"))) << r.strErr.toStdString();
    EXPECT_EQ(FileHash(ReportPicture()), hashBefore);
}

TEST(Report, UnloadablePictureWritesNothing)
{
    // Begins with the two letters of a BMP signature, so a check of those alone would not turn it
    // down.
    const QString strBad = WriteTempFile(QStringLiteral("report_bad.bmp"), "BM not a picture");
    const QString strOut = TempDir() + QStringLiteral("/bad.html");
    const CRunResult r = RunTavro({QStringLiteral("--report"), strBad, QStringLiteral("--output"), strOut});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(strBad)) << r.strErr.toStdString();
    // The failure must not leave an empty or partial page behind.
    EXPECT_FALSE(QFile::exists(strOut));
}

// Every grid is reduced to fit the width limit unless the report is asked for at full size.
TEST(Report, WideGridsAreReducedUnlessFullSize)
{
    // The grid puts panes of the picture's size two across and two down, so 1000 x 20 becomes 2000
    // x 40 at full size.
    BmpFileLayout layout;
    layout.nWidth = 1000;
    layout.nHeight = 20;
    layout.pixel = [](int x, int y) { return RGB(x % 256, y * 12, 128); };
    const QString strWide = WriteTempFile(QStringLiteral("report_wide.bmp"), MakeBmp(layout));
    for (const bool bFullSize : {false, true}) {
        SCOPED_TRACE(bFullSize ? "full size" : "reduced");
        // Each pass has its own output name, so the second cannot read the page left by the first.
        const QString strOut = TempDir() + (bFullSize ? QStringLiteral("/wide_full.html") : QStringLiteral("/wide.html"));
        QStringList args{QStringLiteral("--report"), strWide, QStringLiteral("--commands"),
                         QStringLiteral("ID_SEG_ROBERTS"), QStringLiteral("--output"), strOut};
        if (bFullSize)
            args << QStringLiteral("--full-size");
        const CRunResult r = RunTavro(args);
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        QString strError;
        const std::vector<CReadSection> sections = ReadReport(strOut, strError);
        ASSERT_EQ(sections.size(), 1u);
        if (bFullSize) {
            EXPECT_EQ(sections[0].grid.size(), QSize(2000, 40));
        } else {
            // The upper bound is the limit itself. The lower one, half of it, catches a grid
            // shrunk far more than the limit asks for.
            EXPECT_LE(sections[0].grid.width(), kReportMaxGridWidth);
            EXPECT_GE(sections[0].grid.width(), kReportMaxGridWidth / 2);
        }
    }
}

// In English the page speaks English: its title, headings, notes and menu names.
TEST(Report, InTheInterfacesLanguage)
{
    const QString strOut = TempDir() + QStringLiteral("/english.html");
    const CRunResult r = RunTavro({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--report"),
                                   ReportPicture(), QStringLiteral("--commands"), QStringLiteral("ID_SEG_SOBEL"),
                                   QStringLiteral("--output"), strOut});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    QString strError;
    const std::vector<CReadSection> sections = ReadReport(strOut, strError);
    EXPECT_TRUE(strError.isEmpty()) << strError.toStdString();
    ASSERT_EQ(sections.size(), 1u);
    // No values are passed here, so these are the defaults: T1 is 10, where the test above sets it
    // to 25.
    EXPECT_EQ(sections[0].strParams, QStringLiteral("Parameters: T1=10 T2=40 T3=70"));
    QFile file(strOut);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString strPage = QString::fromUtf8(file.readAll());
    // The page also has to declare its language, besides having its texts translated.
    EXPECT_TRUE(strPage.contains(QStringLiteral("<html lang=\"en\">")));
    EXPECT_TRUE(strPage.contains(QStringLiteral("<title>Lab report: report_input.bmp</title>")));
    EXPECT_TRUE(strPage.contains(QStringLiteral("two Sobel masks")));
    // No Chinese is left on the page.
    EXPECT_FALSE(strPage.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))));
}

namespace {
// The report's page as text, and the cells of its statistics table by pane.
QString ReadPage(const QString& strPath)
{
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strPath.toStdString();
    return QString::fromUtf8(file.readAll());
}

std::map<int, QStringList> StatsRows(const QString& strPath)
{
    std::map<int, QStringList> rows;
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int nPane = -1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("tr"))
            nPane = -1;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("tr") && xml.attributes().hasAttribute(QLatin1String("data-pane")))
            nPane = xml.attributes().value(QLatin1String("data-pane")).toInt();
        else if (xml.name() == QLatin1String("td") && nPane >= 0)
            rows[nPane].append(xml.readElementText());
    }
    return rows;
}
} // namespace

// The numbers behind each pane, worked out here from the panes themselves: range, mean,
// standard deviation, distinct levels, and the PSNR of each result against the picture.
TEST(Report, StatisticsOfEveryShownPane)
{
    const QString strOut = TempDir() + QStringLiteral("/stats.html");
    const CRunResult r = RunTavro({QStringLiteral("--report"), ReportPicture(), QStringLiteral("--commands"),
                                   QStringLiteral("ID_SMOOTH_WEIGHTED:a1=3"), QStringLiteral("--output"), strOut});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    const std::map<int, QStringList> rows = StatsRows(strOut);

    CTavroDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(ReportPicture()));
    CCommandCall call;
    QString strError;
    ASSERT_TRUE(ParseCommandCall(QStringLiteral("ID_SMOOTH_WEIGHTED:a1=3"), call, strError));
    doc.RunCommand(*FindCommandDesc(call.nID), call.values);
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& [nPane, cells] : rows) {
        SCOPED_TRACE(nPane);
        ASSERT_EQ(cells.size(), 8);
        const CPaneBitmap& bmp = *doc.GetPaneBitmap(nPane);
        const CPaneBitmap& pic = *doc.GetPaneBitmap(0);
        int nMin = 255, nMax = 0;
        double dSum = 0, dSquares = 0, dErrors = 0;
        std::set<int> levels;
        const int n = bmp.Width() * bmp.Height();
        for (int x = 0; x < bmp.Width(); ++x)
            for (int y = 0; y < bmp.Height(); ++y) {
                const int v = GetRValue(bmp.GetPixel(x, y));
                nMin = std::min(nMin, v);
                nMax = std::max(nMax, v);
                dSum += v;
                levels.insert(v);
                const int d = v - int(GetRValue(pic.GetPixel(x, y)));
                dErrors += d * d;
            }
        const double dMean = dSum / n;
        for (int x = 0; x < bmp.Width(); ++x)
            for (int y = 0; y < bmp.Height(); ++y)
                dSquares += (GetRValue(bmp.GetPixel(x, y)) - dMean) * (GetRValue(bmp.GetPixel(x, y)) - dMean);
        EXPECT_EQ(cells[0], QString::number(nPane));
        EXPECT_EQ(cells[1], PaneCaptionText(doc, nPane));
        EXPECT_EQ(cells[2], QString::number(nMin));
        EXPECT_EQ(cells[3], QString::number(nMax));
        EXPECT_EQ(cells[4], QString::number(dMean, 'f', 2));
        EXPECT_EQ(cells[5], QString::number(std::sqrt(dSquares / n), 'f', 2));
        EXPECT_EQ(cells[6], QString::number(levels.size()));
        if (nPane == 0)
            EXPECT_EQ(cells[7], QString());
        else
            EXPECT_EQ(cells[7], QString::number(10 * std::log10(255.0 * 255.0 * n / dErrors), 'f', 2));
    }
}

// What to look for, the captions as words and alt texts that say what the grid shows, not
// just the heading again; the page prints on A4.
TEST(Report, LookForCaptionsAndAltTexts)
{
    const QString strOut = TempDir() + QStringLiteral("/words.html");
    const CRunResult r = RunTavro({QStringLiteral("--report"), ReportPicture(), QStringLiteral("--commands"),
                                   QStringLiteral("ID_SEG_SOBEL:T1=25,ID_HIST_COMPRESS"), QStringLiteral("--output"),
                                   strOut});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    const QString strPage = ReadPage(strOut);
    EXPECT_TRUE(strPage.contains(QStringLiteral("@page { size: A4;")));
    const CCommandDesc& sobel = *FindCommandDesc(ID_SEG_SOBEL);
    for (int i = 0; i < sobel.LookForCount(); ++i)
        EXPECT_TRUE(strPage.contains(QStringLiteral("<li>%1</li>").arg(QString::fromUtf8(sobel.apszLookFor[i]))));
    for (const char* pszCaption : {"右上：Sobel 算子勾勒边界 T=25", "左下：Sobel 算子勾勒边界 T=40",
                                   "右下：Sobel 算子勾勒边界 T=70", "左上：原图", "左下：窗格 0 的直方图",
                                   "右下：窗格 1 的直方图"})
        EXPECT_TRUE(strPage.contains(QStringLiteral(">%1</li>").arg(QString::fromUtf8(pszCaption)))) << pszCaption;
    const QRegularExpression alt(QStringLiteral("alt=\"([^\"]*)\""));
    QStringList alts;
    for (auto it = alt.globalMatch(strPage); it.hasNext();)
        alts.append(it.next().captured(1));
    ASSERT_EQ(alts.size(), 2);
    EXPECT_EQ(alts[0], QStringLiteral("“%1”的 2×2 窗格：左上为原图；右上为Sobel 算子勾勒边界 T=25；"
                                      "左下为Sobel 算子勾勒边界 T=40；右下为Sobel 算子勾勒边界 T=70")
                           .arg(MenuTitle(ID_SEG_SOBEL)));
    EXPECT_TRUE(alts[1].contains(QStringLiteral("右上为直方图线性压缩"))) << alts[1].toStdString();
}

// Each command says two or three things to look for, and the table names no command that is
// not there.
TEST(Report, EveryCommandSaysWhatToLookFor)
{
    for (const CCommandDesc& cmd : CommandTable()) {
        SCOPED_TRACE(cmd.pszIdName);
        EXPECT_GE(cmd.LookForCount(), 2);
        EXPECT_LE(cmd.LookForCount(), 3);
    }
    for (const CCommandLookFor& look : kCommandLookFor)
        EXPECT_NE(FindCommandDesc(look.nID), nullptr) << look.nID;
}

namespace {
// What a poppler tool prints about a file; empty when it could not run.
QString PopplerOutput(const QString& strTool, const QStringList& args)
{
    QProcess proc;
    proc.start(strTool, args);
    if (!proc.waitForFinished(60000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        return QString();
    return QString::fromUtf8(proc.readAllStandardOutput());
}

QString PdfInfo(const QString& strPdf, const char* pszField)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QLatin1String(pszField)),
                                  QRegularExpression::MultilineOption);
    return line.match(PopplerOutput(QStringLiteral("pdfinfo"), {strPdf})).captured(1).trimmed();
}

QString PdfPageText(const QString& strPdf, int nPage)
{
    return PopplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(nPage), QStringLiteral("-l"),
                                                       QString::number(nPage), QStringLiteral("-layout"), strPdf,
                                                       QStringLiteral("-")});
}
} // namespace

// The PDF: A4 pages, a title page with the student's fields, one page per command in the order
// given, the answers after them, every font embedded.
TEST(ReportPdf, TitleOneCommandAPageAnswersAndEmbeddedFonts)
{
    const QString strOut = TempDir() + QStringLiteral("/report.pdf");
    const QStringList commands{QStringLiteral("ID_SEG_SOBEL"), QStringLiteral("ID_HIST_SHOW"),
                               QStringLiteral("ID_SMOOTH_MEDIAN_RECT:m=5:n=5")};
    for (const bool bExercises : {false, true}) {
        SCOPED_TRACE(bExercises ? "with exercises" : "without");
        QStringList args{QStringLiteral("--report"), ReportPicture(), QStringLiteral("--commands"),
                         commands.join(QLatin1Char(',')), QStringLiteral("--student"), QStringLiteral("王小明"),
                         QStringLiteral("--number"), QStringLiteral("20270042"), QStringLiteral("--class"),
                         QStringLiteral("图像一班"), QStringLiteral("--output"), strOut};
        if (bExercises)
            args << QStringLiteral("--exercises") << QStringLiteral("2");
        const CRunResult r = RunTavro(args);
        ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
        ASSERT_FALSE(PdfInfo(strOut, "Pages").isEmpty()) << "pdfinfo (poppler-utils) could not read the file";
        EXPECT_TRUE(PdfInfo(strOut, "Page size").endsWith(QStringLiteral("(A4)")));
        // The answers of six small questions fit one page.
        EXPECT_EQ(PdfInfo(strOut, "Pages"), QString::number(1 + commands.size() + (bExercises ? 1 : 0)));

        const QString strTitle = PdfPageText(strOut, 1);
        for (const char* psz : {"王小明", "20270042", "图像一班", "report_input.bmp"})
            EXPECT_TRUE(strTitle.contains(QString::fromUtf8(psz))) << psz;
        const UINT anOrder[] = {ID_SEG_SOBEL, ID_HIST_SHOW, ID_SMOOTH_MEDIAN_RECT};
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(PdfPageText(strOut, 2 + i).contains(MenuTitle(anOrder[i]))) << i;
        EXPECT_EQ(PdfPageText(strOut, 5).contains(QStringLiteral("练习答案")), bExercises);

        const QStringList fonts = PopplerOutput(QStringLiteral("pdffonts"), {strOut}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GT(fonts.size(), 2) << "no fonts listed";
        for (const QString& strLine : fonts.mid(2)) {
            // name type encoding emb sub uni object ID: "emb" is the fourth field from the end.
            const QStringList fields = strLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_GE(fields.size(), 6);
            EXPECT_EQ(fields[fields.size() - 5], QStringLiteral("yes")) << strLine.toStdString();
        }
        EXPECT_TRUE(fonts.join(QLatin1Char('\n')).contains(QStringLiteral("WenQuanYi")));
    }
}

// Under a limit on its address space the report runs its commands side by side only as far as
// the memory holds them: it completes, every section with its grid, or refuses with a reason
// and leaves nothing behind, never a page half written nor a crash. The reduced report never
// needs more than the one at full size, and with room enough for a few commands at once both
// complete, however many cores share the work. A report that completes holds the very grids of
// one without a limit: captions too (each thread loads its font, which memory can fail).
TEST(Report, WithinAnAddressSpaceLimitCompletesOrRefusesCleanly)
{
    TAVRO_SKIP_UNDER_SANITIZERS_THAT_MAP_MORE();
    BmpFileLayout layout;
    layout.nWidth = 1500;
    layout.nHeight = 1000;
    layout.pixel = [](int x, int y) { return RGB((x * 7 + y) % 256, (y * 3) % 256, (x ^ y) % 256); };
    const QString strPicture = WriteTempFile(QStringLiteral("report_limit.bmp"), MakeBmp(layout));
    const QString strDir = TempDir() + QStringLiteral("/report_limit");
    ASSERT_TRUE(QDir(strDir).removeRecursively() && QDir().mkpath(strDir));
    const qsizetype nCommands = ReportCommands({}).size();
    const QString strOut = strDir + QStringLiteral("/report.html");
    const auto reportArgs = [&](bool bFullSize) {
        QStringList args{QStringLiteral("--report"), strPicture, QStringLiteral("--output"), strOut};
        if (bFullSize)
            args << QStringLiteral("--full-size");
        return args;
    };

    constexpr qint64 kMiB = qint64(1) << 20;
    std::vector<CReadSection> aUnlimited[2];
    for (const bool bFullSize : {true, false}) {
        ASSERT_EQ(RunTavroWithin(qint64(64) << 30, reportArgs(bFullSize)).nExit, 0);
        QString strError;
        aUnlimited[bFullSize] = ReadReport(strOut, strError);
        ASSERT_EQ(qsizetype(aUnlimited[bFullSize].size()), nCommands) << strError.toStdString();
        QFile::remove(strOut);
    }
    // From too little for one command to room for several at once.
    for (const qint64 nLimit : {100 * kMiB, 150 * kMiB, 200 * kMiB, 250 * kMiB, 300 * kMiB, 350 * kMiB, 600 * kMiB, 1024 * kMiB}) {
        bool abCompleted[2] = {false, false};
        for (const bool bFullSize : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 MiB, %2").arg(nLimit / kMiB).arg(bFullSize ? "full size" : "reduced").toStdString());
            const CRunResult r = RunTavroWithin(nLimit, reportArgs(bFullSize));
            EXPECT_NE(r.nExit, -1) << "the report died instead of refusing";
            if (r.nExit == 0) {
                QString strError;
                const std::vector<CReadSection> sections = ReadReport(strOut, strError);
                EXPECT_TRUE(strError.isEmpty()) << strError.toStdString();
                ASSERT_EQ(qsizetype(sections.size()), nCommands);
                for (std::size_t k = 0; k < sections.size(); ++k)
                    EXPECT_TRUE(!sections[k].grid.isNull() && sections[k].grid == aUnlimited[bFullSize][k].grid)
                        << sections[k].strTitle.toStdString();
                abCompleted[bFullSize] = true;
            } else {
                EXPECT_EQ(r.nExit, 1) << r.strErr.toStdString();
                EXPECT_FALSE(r.strErr.trimmed().isEmpty());
            }
            // Only a complete page is ever left, under the name given, and no unfinished file.
            const QStringList left = QDir(strDir).entryList(QDir::Files | QDir::Hidden);
            EXPECT_EQ(left, r.nExit == 0 ? QStringList{QStringLiteral("report.html")} : QStringList{});
            QFile::remove(strOut);
        }
        EXPECT_TRUE(abCompleted[false] || !abCompleted[true]) << "the reduced report needed more than the full-size one";
        if (nLimit >= 1024 * kMiB) {
            EXPECT_TRUE(abCompleted[false]);
            EXPECT_TRUE(abCompleted[true]);
        }
    }
}

namespace {
// How a report's commands share the work: how many run at once, and whether a command's steps
// run side by side within it.
struct CSharingCase {
    const char* pszName;
    int nJobs;
    int nStepThreads;
};

class ReportSharing : public testing::TestWithParam<CSharingCase>
{
};

// The page of a report written in this process, without the line that says when it was written.
QByteArray ReportPageMade(const CReportRequest& request, int nStepThreads)
{
    const int nThreadsBefore = CTavroDoc::StepThreads();
    CTavroDoc::SetStepThreads(nStepThreads);
    QString strError;
    const EReportOutcome outcome = WriteLabReport(request, strError);
    CTavroDoc::SetStepThreads(nThreadsBefore);
    EXPECT_EQ(outcome, EReportOutcome::Written) << strError.toStdString();
    QFile file(request.strOutput);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray page;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.startsWith("<p class=\"picture\">"))
            page += line + '\n';
    return page;
}
} // namespace

// However many commands run at once and however their steps are spread, the page is the same to
// the byte: every section in its place with its own grid, statistics and exercises. The picture
// is wide enough for a reduced grid and its width is odd.
TEST_P(ReportSharing, GivesThePageOfOneCommandAtATime)
{
    BmpFileLayout layout;
    layout.nWidth = 851;
    layout.nHeight = 14;
    layout.pixel = [](int x, int y) { return RGB((x * 13 + y * 31) % 256, (x / 3 + y * 17) % 256, (x ^ (y * 5)) % 256); };
    CReportRequest request;
    request.strPicture = WriteTempFile(QStringLiteral("report_sharing.bmp"), MakeBmp(layout));
    request.nExercises = 2;
    request.nSeed = 5;
    request.student = {QStringLiteral("李华"), QStringLiteral("7"), QString()};

    request.strOutput = TempDir() + QStringLiteral("/sharing_alone.html");
    request.nJobs = 1;
    const QByteArray alone = ReportPageMade(request, 1);
    ASSERT_TRUE(alone.contains("data:image/png;base64,"));

    request.strOutput = TempDir() + QStringLiteral("/sharing_") + QLatin1String(GetParam().pszName) + QStringLiteral(".html");
    request.nJobs = GetParam().nJobs;
    const QByteArray shared = ReportPageMade(request, GetParam().nStepThreads);
    EXPECT_EQ(shared.size(), alone.size());
    EXPECT_TRUE(shared == alone) << "the page differs where the work was shared";
}

INSTANTIATE_TEST_SUITE_P(Report, ReportSharing,
                         testing::Values(CSharingCase{"EveryCore", 0, 1}, CSharingCase{"TwoAtATime", 2, 1},
                                         CSharingCase{"StepsSideBySide", 0, 3}),
                         [](const testing::TestParamInfo<CSharingCase>& info) { return std::string(info.param.pszName); });

namespace {
struct CGridSizeCase {
    const char* pszName;
    int nWidth;
    int nHeight;
    bool bFullSize;
};

class ReportGridSizes : public testing::TestWithParam<CGridSizeCase>
{
};
} // namespace

// The size the report reckons a grid's memory by is the size of the grid it draws, reduced or
// not, however tall the picture.
TEST_P(ReportGridSizes, AreTheSizesOfTheGridsDrawn)
{
    const CGridSizeCase& c = GetParam();
    CTavroDoc doc;
    OpenPicture(doc, c.nWidth, c.nHeight, [](int x, int y) { return RGB(x % 256, y % 256, (x + y) % 256); });
    doc.RunCommand(*FindCommandDesc(ID_SEG_SOBEL), DefaultValues(*FindCommandDesc(ID_SEG_SOBEL)));
    const QImage grid = ReportGrid(doc, c.bFullSize);
    ASSERT_FALSE(grid.isNull());
    EXPECT_EQ(ReportGridSize(c.nWidth, c.nHeight, c.bFullSize), grid.size());
}

INSTANTIATE_TEST_SUITE_P(Report, ReportGridSizes,
                         testing::Values(CGridSizeCase{"Small", 40, 30, false}, CGridSizeCase{"JustNotReduced", 800, 9, false},
                                         CGridSizeCase{"JustReduced", 801, 9, false},
                                         CGridSizeCase{"WideReduced", 1500, 20, false},
                                         CGridSizeCase{"TallReduced", 803, 2400, false},
                                         CGridSizeCase{"WideFullSize", 1500, 20, true}),
                         [](const testing::TestParamInfo<CGridSizeCase>& info) { return std::string(info.param.pszName); });
