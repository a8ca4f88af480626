// The English form of every text: lupdate run over the sources as the translation target runs
// it must find nothing new or unfinished, no Chinese text may escape being marked for it, and
// the English captions carry the parameters' values as the Chinese ones do.
#include "tests/ui/window_fixture.h"

#include "doc/command_values.h"
#include "view/grid_renderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {
// A list the build hands over, items separated by "|".
QStringList SplitDefine(const char* psz)
{
    return QString::fromUtf8(psz).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

struct CTsMessage {
    QString strContext;  // "Tavro", or the class whose tr() it came from
    QString strSource;
    QString strTranslation;
    bool bFinished = false;
};

// The messages of a .ts file, vanished and obsolete ones left out.
QList<CTsMessage> ReadTs(const QString& strPath)
{
    QList<CTsMessage> messages;
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strPath.toStdString();
    QXmlStreamReader xml(&file);
    QString strContext;
    CTsMessage message;
    bool bGone = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            strContext = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = CTsMessage();
            message.strContext = strContext;
        } else if (xml.name() == QLatin1String("source")) {
            message.strSource = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            bGone = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
            message.bFinished = type.isEmpty();
            message.strTranslation = xml.readElementText();
            if (!bGone)
                messages.append(message);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// lupdate over the program's folders into a copy of the committed .ts: what a developer gets
// from the tavro_update_translations target.
QList<CTsMessage> UpdatedTranslations(const QTemporaryDir& dir)
{
    const QString strTs = dir.filePath(QStringLiteral("tavro_en.ts"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(TAVRO_TS_FILE), strTs));
    QFile::setPermissions(strTs, QFile::ReadOwner | QFile::WriteOwner);
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(TAVRO_SOURCE_DIR));
    lupdate.start(QStringLiteral(TAVRO_LUPDATE), SplitDefine(TAVRO_LUPDATE_OPTIONS) + SplitDefine(TAVRO_TEXT_DIRS) +
                                                   QStringList{QStringLiteral("-ts"), strTs});
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    return ReadTs(strTs);
}

bool HasChinese(const QString& str)
{
    static const QRegularExpression s_re(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return str.contains(s_re);
}

// The string literals of a C++ source, comments left out; literals that follow one another
// with only blanks or comments between are one text, as the compiler (and lupdate) joins them.
QStringList StringLiterals(const QString& strCode)
{
    QStringList literals;
    QString strCurrent;
    bool bOpen = false;  // strCurrent is a text that a next literal would continue
    const int n = strCode.size();
    for (int i = 0; i < n;) {
        const QChar c = strCode[i];
        if (c == QLatin1Char('/') && i + 1 < n && strCode[i + 1] == QLatin1Char('/')) {
            i = strCode.indexOf(QLatin1Char('\n'), i);
            i = i < 0 ? n : i;
        } else if (c == QLatin1Char('/') && i + 1 < n && strCode[i + 1] == QLatin1Char('*')) {
            i = strCode.indexOf(QLatin1String("*/"), i + 2);
            i = i < 0 ? n : i + 2;
        } else if (c == QLatin1Char('\'')) {
            // A character literal (or a digit separator): skipped whole.
            for (++i; i < n && strCode[i] != QLatin1Char('\'') && strCode[i] != QLatin1Char('\n'); ++i)
                if (strCode[i] == QLatin1Char('\\'))
                    ++i;
            ++i;
        } else if (c == QLatin1Char('"')) {
            QString strText;
            for (++i; i < n && strCode[i] != QLatin1Char('"'); ++i) {
                if (strCode[i] != QLatin1Char('\\')) {
                    strText += strCode[i];
                    continue;
                }
                const QChar e = strCode[++i];
                strText += e == QLatin1Char('n') ? QChar(u'\n') : e == QLatin1Char('t') ? QChar(u'\t') : e;
            }
            ++i;
            if (!bOpen)
                strCurrent.clear();
            strCurrent += strText;
            bOpen = true;
        } else if (c.isSpace()) {
            ++i;
        } else {
            if (bOpen)
                literals << strCurrent;
            bOpen = false;
            ++i;
        }
    }
    if (bOpen)
        literals << strCurrent;
    return literals;
}
} // namespace

TEST(Translation, EveryMarkedTextHasItsEnglish)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QList<CTsMessage> messages = UpdatedTranslations(dir);
    QStringList missing;
    bool bFoundIdle = false;
    for (const CTsMessage& message : messages) {
        bFoundIdle = bFoundIdle || message.strSource == QStringLiteral("就绪");
        if (!message.bFinished || message.strTranslation.isEmpty())
            missing << message.strContext + QStringLiteral(": ") + message.strSource;
    }
    // A run that read no source would find nothing missing.
    EXPECT_TRUE(bFoundIdle);
    EXPECT_TRUE(missing.isEmpty()) << "texts without their English in res/translations/tavro_en.ts (run the "
                                      "tavro_update_translations target, then write them):\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

TEST(Translation, EveryChineseTextIsMarkedForTranslation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSet<QString> marked;
    for (const CTsMessage& message : UpdatedTranslations(dir))
        marked.insert(message.strSource);

    QStringList unmarked;
    int nChineseTexts = 0;
    const QDir root(QStringLiteral(TAVRO_SOURCE_DIR));
    for (const QString& strDir : SplitDefine(TAVRO_TEXT_DIRS)) {
        QDirIterator it(root.filePath(strDir), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            QFile file(info.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            for (const QString& strLiteral : StringLiterals(QString::fromUtf8(file.readAll()))) {
                if (!HasChinese(strLiteral))
                    continue;
                ++nChineseTexts;
                if (!marked.contains(strLiteral))
                    unmarked << root.relativeFilePath(info.filePath()) + QStringLiteral(": ") + strLiteral;
            }
        }
    }
    EXPECT_GT(nChineseTexts, 0);
    EXPECT_TRUE(unmarked.isEmpty()) << "Chinese texts not marked with QCoreApplication::translate(\"Tavro\", ...), "
                                       "tr() or QT_TRANSLATE_NOOP(\"Tavro\", ...):\n"
                                    << unmarked.join(QLatin1Char('\n')).toStdString();
}

TEST(Translation, LiteralsAreReadAsTheCompilerJoinsThem)
{
    const QString strCode = QStringLiteral(
        "// \"注释\"\n"
        "const char* a = \"甲\" /* \"不算\" */ \"乙\\n\";\n"
        "char c = '\"'; f(\"丙\", \"丁\");");
    EXPECT_EQ(StringLiterals(strCode), (QStringList{QStringLiteral("甲乙\n"), QStringLiteral("丙"), QStringLiteral("丁")}));
}

// The captions every command gives, in Chinese and in English, at its default values and with
// every parameter at the top of its range: each has its English, and the values in it are
// written the same.
class CaptionEnglish : public ::testing::TestWithParam<const CCommandDesc*> {};

TEST_P(CaptionEnglish, KeepsTheValuesOfTheChineseCaption)
{
    const CCommandDesc& cmd = *GetParam();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/tavro/i18n/tavro_en.qm")));
    CParamValues highest = DefaultValues(cmd);
    for (int i = 0; i < cmd.ParamCount(); ++i)
        highest[i] = cmd.aParam[i].dMax;

    // "T=10", "a=1/15", "3*3", "8%", "0-255": a parameter's value as the caption writes it.
    static const QRegularExpression s_reValue(
        QStringLiteral("[A-Za-z]+=[0-9./]+|[0-9]+\\*[0-9]+|[0-9]+%|[0-9]+-[0-9]+"));
    const auto values = [](const QString& str) {
        QStringList list;
        for (const QRegularExpressionMatch& m : s_reValue.globalMatch(str))
            list << m.captured();
        return list;
    };
    for (const CParamValues& used : {DefaultValues(cmd), highest}) {
        for (const CStepDesc& step : cmd.Steps()) {
            for (const CCaptionDesc& caption : step.aCaption) {
                if (caption.nPane < 0 || !caption.pszText)
                    continue;
                const QString strChinese = FormatCaption(cmd, caption, used);
                if (!HasChinese(strChinese))
                    continue;
                QCoreApplication::installTranslator(&english);
                const QString strEnglish = FormatCaption(cmd, caption, used);
                QCoreApplication::removeTranslator(&english);
                EXPECT_NE(strEnglish, strChinese) << "no English for " << strChinese.toStdString();
                EXPECT_FALSE(HasChinese(strEnglish)) << strEnglish.toStdString();
                EXPECT_EQ(values(strEnglish), values(strChinese))
                    << strChinese.toStdString() << " / " << strEnglish.toStdString();
            }
        }
    }
}

namespace {
std::vector<const CCommandDesc*> ProcessingCommands()
{
    std::vector<const CCommandDesc*> commands;
    for (const CCommandDesc& cmd : CommandTable())
        commands.push_back(&cmd);
    return commands;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Commands, CaptionEnglish, ::testing::ValuesIn(ProcessingCommands()),
                         [](const auto& info) { return std::string(info.param->pszIdName); });
