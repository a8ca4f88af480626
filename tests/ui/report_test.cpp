// The lab report as a user makes it: the real executable, then the page read back.
#include "cli/report.h"
#include "cli/run_mode.h"
#include "doc/command_values.h"
#include "res/menu_table.h"
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {
QString ReportPicture()
{
    static const QString s_path = [] {
        BmpFileLayout layout;
        layout.nWidth = 9;
        layout.nHeight = 6;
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
    bool bInCommand = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == QLatin1String("section") && attrs.value(QLatin1String("class")) == QLatin1String("command")) {
            sections.emplace_back();
            bInCommand = true;
        } else if (bInCommand && xml.name() == QLatin1String("h3")) {
            sections.back().strTitle = xml.readElementText();
        } else if (bInCommand && xml.name() == QLatin1String("p") &&
                   attrs.value(QLatin1String("class")) == QLatin1String("params")) {
            sections.back().strParams = xml.readElementText();
        } else if (bInCommand && xml.name() == QLatin1String("img")) {
            const QString strSrc = attrs.value(QLatin1String("src")).toString();
            const QLatin1String prefix("data:image/png;base64,");
            if (strSrc.startsWith(prefix))
                sections.back().grid = QImage::fromData(QByteArray::fromBase64(strSrc.mid(prefix.size()).toLatin1()), "PNG");
        }
    }
    if (xml.hasError())
        strError = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return sections;
}

// The grid --run gives for the same command.
QImage RunGrid(const CCommandCall& call)
{
    QImage img;
    QString strError;
    EXPECT_TRUE(RenderGridRun(ReportPicture(), {call}, TempDir() + QStringLiteral("/unused.png"), img, strError)) << strError.toStdString();
    return img.convertToFormat(QImage::Format_RGB32);
}

QString MenuTitle(UINT nID)
{
    for (const CMenuEntry& entry : MainMenu())
        if (entry.kind == EMenuEntryKind::Item && entry.nID == nID)
            return PlainMenuText(QString::fromUtf8(entry.pszText));
    return QString();
}
} // namespace

TEST(Report, EveryCommandWithTheGridItsRunGives)
{
    const QString strOut = TempDir() + QStringLiteral("/all.html");
    const QByteArray hashBefore = FileHash(ReportPicture());
    const CRunResult r = RunTavro({QStringLiteral("--report"), ReportPicture(), QStringLiteral("--output"), strOut});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    EXPECT_EQ(FileHash(ReportPicture()), hashBefore);

    QString strError;
    const std::vector<CReadSection> sections = ReadReport(strOut, strError);
    EXPECT_TRUE(strError.isEmpty()) << strError.toStdString();
    const QList<CCommandCall> calls = ReportCommands({});
    ASSERT_EQ(sections.size(), size_t(calls.size()));
    for (size_t i = 0; i < sections.size(); ++i) {
        const CCommandCall& call = calls[qsizetype(i)];
        SCOPED_TRACE(FindCommandDesc(call.nID)->pszIdName);
        EXPECT_EQ(sections[i].strTitle, MenuTitle(call.nID));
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
    EXPECT_FALSE(strPage.contains(QRegularExpression(QStringLiteral("(src|href)=\"(?!data:|#)"))));
}

TEST(Report, ListedCommandsWithParametersInMenuOrder)
{
    const QString strOut = TempDir() + QStringLiteral("/some.html");
    const CRunResult r = RunTavro({QStringLiteral("--report"), ReportPicture(), QStringLiteral("--commands"),
                                  QStringLiteral("ID_SEG_SOBEL:T1=25,ID_HIST_SHOW"), QStringLiteral("--output"),
                                  strOut});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    QString strError;
    const std::vector<CReadSection> sections = ReadReport(strOut, strError);
    EXPECT_TRUE(strError.isEmpty()) << strError.toStdString();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].strTitle, MenuTitle(ID_HIST_SHOW));
    EXPECT_EQ(sections[0].strParams, QStringLiteral("参数： 无"));
    EXPECT_EQ(sections[1].strTitle, MenuTitle(ID_SEG_SOBEL));
    EXPECT_EQ(sections[1].strParams, QStringLiteral("参数： T1=25 T2=40 T3=70"));

    CCommandCall sobel;
    ASSERT_TRUE(ParseCommandCall(QStringLiteral("ID_SEG_SOBEL:T1=25"), sobel, strError));
    EXPECT_EQ(sections[1].grid.convertToFormat(QImage::Format_RGB32), RunGrid(sobel));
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
    const QString strBad = WriteTempFile(QStringLiteral("report_bad.bmp"), "BM not a picture");
    const QString strOut = TempDir() + QStringLiteral("/bad.html");
    const CRunResult r = RunTavro({QStringLiteral("--report"), strBad, QStringLiteral("--output"), strOut});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_TRUE(r.strErr.contains(strBad)) << r.strErr.toStdString();
    EXPECT_FALSE(QFile::exists(strOut));
}

// Every grid is reduced to fit the width limit unless the report is asked for at full size.
TEST(Report, WideGridsAreReducedUnlessFullSize)
{
    BmpFileLayout layout;
    layout.nWidth = 1000;
    layout.nHeight = 20;
    layout.pixel = [](int x, int y) { return RGB(x % 256, y * 12, 128); };
    const QString strWide = WriteTempFile(QStringLiteral("report_wide.bmp"), MakeBmp(layout));
    for (const bool bFullSize : {false, true}) {
        SCOPED_TRACE(bFullSize ? "full size" : "reduced");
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
    EXPECT_EQ(sections[0].strParams, QStringLiteral("Parameters: T1=10 T2=40 T3=70"));
    QFile file(strOut);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString strPage = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(strPage.contains(QStringLiteral("<html lang=\"en\">")));
    EXPECT_TRUE(strPage.contains(QStringLiteral("<title>Lab report: report_input.bmp</title>")));
    EXPECT_TRUE(strPage.contains(QStringLiteral("two Sobel masks")));
    // No Chinese is left on the page.
    EXPECT_FALSE(strPage.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))));
}

namespace {
// The report of a picture run as a user runs it under `ulimit -v`: the child's address space
// limited to nLimitBytes before the program starts.
CRunResult RunReportWithin(qint64 nLimitBytes, const QStringList& args)
{
    QProcess proc;
    proc.setChildProcessModifier([nLimitBytes] {
        const rlimit lim{rlim_t(nLimitBytes), rlim_t(nLimitBytes)};
        setrlimit(RLIMIT_AS, &lim);
    });
    proc.start(QStringLiteral(TAVRO_EXE), args);
    EXPECT_TRUE(proc.waitForFinished(240000));
    EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit) << "the report died instead of refusing";
    return {proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1,
            QString::fromUtf8(proc.readAllStandardOutput()), QString::fromUtf8(proc.readAllStandardError())};
}
} // namespace

// Under a limit on its address space the report runs its commands side by side only as far as
// the memory holds them: it completes, every section with its grid, or refuses with a reason
// and leaves nothing behind, never a page half written nor a crash. The reduced report never
// needs more than the one at full size, and with room enough for a few commands at once both
// complete, however many cores share the work.
TEST(Report, WithinAnAddressSpaceLimitCompletesOrRefusesCleanly)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
#endif
    BmpFileLayout layout;
    layout.nWidth = 1500;
    layout.nHeight = 1000;
    layout.pixel = [](int x, int y) { return RGB((x * 7 + y) % 256, (y * 3) % 256, (x ^ y) % 256); };
    const QString strPicture = WriteTempFile(QStringLiteral("report_limit.bmp"), MakeBmp(layout));
    const QString strDir = TempDir() + QStringLiteral("/report_limit");
    ASSERT_TRUE(QDir(strDir).removeRecursively() && QDir().mkpath(strDir));
    const qsizetype nCommands = ReportCommands({}).size();

    constexpr qint64 kMiB = qint64(1) << 20;
    // From too little for one command to room for several at once.
    for (const qint64 nLimit : {100 * kMiB, 150 * kMiB, 350 * kMiB, 600 * kMiB, 1024 * kMiB}) {
        bool abCompleted[2] = {false, false};
        for (const bool bFullSize : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 MiB, %2").arg(nLimit / kMiB).arg(bFullSize ? "full size" : "reduced").toStdString());
            const QString strOut = strDir + QStringLiteral("/report.html");
            QStringList args{QStringLiteral("--report"), strPicture, QStringLiteral("--output"), strOut};
            if (bFullSize)
                args << QStringLiteral("--full-size");
            const CRunResult r = RunReportWithin(nLimit, args);
            if (r.nExit == 0) {
                QString strError;
                const std::vector<CReadSection> sections = ReadReport(strOut, strError);
                EXPECT_TRUE(strError.isEmpty()) << strError.toStdString();
                ASSERT_EQ(qsizetype(sections.size()), nCommands);
                for (const CReadSection& section : sections)
                    EXPECT_FALSE(section.grid.isNull()) << section.strTitle.toStdString();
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
