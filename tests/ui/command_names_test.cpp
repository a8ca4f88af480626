// Commands by their short names, the list for machines read back, and the shell completion
// written from the same table.
#include "doc/command_values.h"
#include "res/command_table.h"
#include "tests/support/test_doc.h"
#include "tests/ui/run_program.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
// Checks three things: that a command's short name and its id parse to the same call, that the
// JSON command list agrees with the text list and the table, and that the completion script offers
// the right words in a real bash. The command table is the reference for the first two. The
// short-name tests run once per table entry and call the parser directly, while the list tests
// start the program and read what it prints. The completion tests source the script, set the
// variables bash would set and compare the candidates with a fixed list per case.
class CommandShortName : public ::testing::TestWithParam<CCommandDesc> {};

TEST_P(CommandShortName, IsTakenWhereverTheIdIs)
{
    const CCommandDesc& cmd = GetParam();
    const QString strName = QLatin1String(cmd.pszShortName);
    // Lower-case words joined by single hyphens, the first starting with a letter: "median-cross"
    // matches, while "8lap", "lap-" and "lap--x" do not.
    static const QRegularExpression s_reName(QStringLiteral("^[a-z][a-z0-9]*(-[a-z0-9]+)*$"));
    EXPECT_TRUE(s_reName.match(strName).hasMatch()) << cmd.pszShortName;
    // A lookup by name yields one entry, so two commands sharing a name could not both be reached
    // by it. Entries are told apart by number, which skips the command itself.
    for (const CCommandDesc& other : CommandTable())
        if (other.nID != cmd.nID)
            EXPECT_NE(strName, QLatin1String(other.pszShortName)) << other.pszIdName;
    // (The case holds a copy of the description: the table's own is the one found by number.)
    EXPECT_EQ(FindCommandDescByName(cmd.pszShortName), FindCommandDesc(cmd.nID));

    // With a value for its last parameter, as --run takes it.
    QString strToken = strName, strIdToken = QLatin1String(cmd.pszIdName);
    // The minimum is a value inside the parameter's own range. A last parameter T3 with minimum 0
    // would turn "sobel" into "sobel:T3=0". A command without parameters is parsed as the bare
    // name.
    if (cmd.ParamCount() > 0) {
        const CParamDesc& param = cmd.aParam[cmd.ParamCount() - 1];
        const QString strValue = QStringLiteral(":%1=%2").arg(QLatin1String(param.pszName), FormatParamValue(param, param.dMin));
        strToken += strValue;
        strIdToken += strValue;
    }
    CCommandCall byName, byId;
    QString strError;
    ASSERT_TRUE(ParseCommandCall(strToken, byName, strError)) << strError.toStdString();
    ASSERT_TRUE(ParseCommandCall(strIdToken, byId, strError)) << strError.toStdString();
    EXPECT_EQ(byName, byId);
    // Equal calls alone would also result if both spellings led to the same wrong command; this
    // ties them to the one under test.
    EXPECT_EQ(byName.nID, cmd.nID);
}

// The tests are named by id because gtest allows no hyphens in test names and short names may hold
// them. The two iterators come from separate calls, so CommandTable() must give the same table
// each time.
INSTANTIATE_TEST_SUITE_P(Commands, CommandShortName, ::testing::ValuesIn(CommandTable().begin(), CommandTable().end()),
                         [](const auto& info) { return std::string(info.param.pszIdName); });

QStringList ListLines(const char* pszLang)
{
    const CRunResult r = RunTavro({QStringLiteral("--lang"), QLatin1String(pszLang), QStringLiteral("--list-commands")});
    // ASSERT_ cannot be used in a function that returns a value. After a failure the caller still
    // gets whatever lines were printed, and its size checks stop it.
    EXPECT_EQ(r.nExit, 0);
    return r.strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The JSON list says what the lines say, in both languages at once, and what the table holds.
TEST(CommandList, JsonReadsBackAsTheLinesAndTheTable)
{
    const CRunResult r = RunTavro({QStringLiteral("--list-commands"), QStringLiteral("--json")});
    ASSERT_EQ(r.nExit, 0) << r.strErr.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.strOut.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // A document that is not an array gives an empty one here, which the size checks below then
    // catch against the printed lines. Entries are compared by position, so the order has to agree
    // too.
    const QJsonArray commands = doc.array();
    const QStringList zh = ListLines("zh"), en = ListLines("en");
    ASSERT_EQ(commands.size(), zh.size());
    ASSERT_EQ(commands.size(), en.size());
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const QJsonObject obj = commands[i].toObject();
        // Empty parts are kept, unlike in ListLines, so a command without parameters still has its
        // fifth field, an empty one.
        const QStringList zhFields = zh[i].split(QLatin1Char('\t')), enFields = en[i].split(QLatin1Char('\t'));
        ASSERT_EQ(zhFields.size(), 5) << zh[i].toStdString();
        EXPECT_EQ(QString::number(obj[QStringLiteral("number")].toInteger()), zhFields[0]);
        EXPECT_EQ(obj[QStringLiteral("name")].toString(), zhFields[1]);
        EXPECT_EQ(obj[QStringLiteral("id")].toString(), zhFields[2]);
        EXPECT_EQ(obj[QStringLiteral("text")][QStringLiteral("zh")].toString(), zhFields[3]);
        EXPECT_EQ(obj[QStringLiteral("text")][QStringLiteral("en")].toString(), enFields[3]);
        // An ampersand marks the shortcut letter in Qt menu texts; it must not reach the list.
        EXPECT_FALSE(obj[QStringLiteral("menu")][QStringLiteral("zh")].toString().contains(QLatin1Char('&')));
        EXPECT_FALSE(obj[QStringLiteral("menu")][QStringLiteral("en")].toString().isEmpty());

        const CCommandDesc* pCmd = FindCommandDesc(UINT(obj[QStringLiteral("number")].toInteger()));
        ASSERT_NE(pCmd, nullptr);
        const QJsonArray params = obj[QStringLiteral("params")].toArray();
        ASSERT_EQ(params.size(), pCmd->ParamCount());
        QStringList tokens;
        for (int p = 0; p < pCmd->ParamCount(); ++p) {
            const CParamDesc& param = pCmd->aParam[p];
            const QJsonObject json = params[p].toObject();
            EXPECT_EQ(json[QStringLiteral("name")].toString(), QLatin1String(param.pszName));
            EXPECT_EQ(json[QStringLiteral("type")].toString(),
                      param.type == EParamType::Int ? QStringLiteral("int") : QStringLiteral("real"));
            // These are exact comparisons: the numbers must come through the JSON text without
            // rounding.
            EXPECT_EQ(json[QStringLiteral("default")].toDouble(), param.dDefault);
            EXPECT_EQ(json[QStringLiteral("min")].toDouble(), param.dMin);
            EXPECT_EQ(json[QStringLiteral("max")].toDouble(), param.dMax);
            EXPECT_EQ(json[QStringLiteral("step")].toDouble(), param.dStep);
            // Rebuilds the parameter field of the text line: an integer parameter T1 with default
            // 25 and range 0 to 100 would read "T1=25[0..100]".
            tokens.append(QStringLiteral("%1=%2[%3..%4]")
                              .arg(QLatin1String(param.pszName), FormatParamValue(param, param.dDefault),
                                   FormatParamValue(param, param.dMin), FormatParamValue(param, param.dMax)));
        }
        EXPECT_EQ(tokens.join(QLatin1Char(' ')), zhFields[4]);
    }
}

TEST(CommandList, JsonGoesOnlyWithTheList)
{
    // The language is fixed because the message is compared word for word. The empty standard
    // output below shows that --version was not carried out either.
    const CRunResult r = RunTavro({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--version"),
                                   QStringLiteral("--json")});
    EXPECT_EQ(r.nExit, 2);
    EXPECT_EQ(r.strErr, QStringLiteral("tavro: --json goes with --list-commands (see tavro --help)\n"));
    EXPECT_TRUE(r.strOut.isEmpty());
}

// The completion script as bash runs it: the words typed so far, and what it offers.
struct CompletionCase {
    // Names both the test and its folder, so it must be unique and hold only letters, digits and
    // underscores.
    const char* pszName;
    const char* pszLine;  // "DIR" stands for a folder holding pic1.bmp and pic2.png
    QStringList expected;
};

class BashCompletion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(BashCompletion, OffersWhatTheProgramTakes)
{
    const CompletionCase& c = GetParam();
    const QString strDir = TempDir() + QStringLiteral("/completion_") + QLatin1String(c.pszName);
    // Files left by an earlier run would be offered as candidates as well.
    QDir(strDir).removeRecursively();
    QDir().mkpath(strDir);
    for (const char* pszFile : {"pic1.bmp", "pic2.png"})
        WriteTempFile(QStringLiteral("completion_%1/%2").arg(QLatin1String(c.pszName), QLatin1String(pszFile)), "x");
    QString strLine = QString::fromUtf8(c.pszLine);
    strLine.replace(QStringLiteral("DIR"), strDir);

    QProcess bash;
    // After -c and its command, bash takes the next argument as $0, here the script, and the one
    // after as $1, the typed line. COMP_POINT is the line's length, so the cursor stands at its
    // end. Because of the && chain, the exit code is also non-zero when the script cannot be
    // sourced or _tavro returns a failure.
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("--norc"), QStringLiteral("-c"),
                QStringLiteral("source \"$0\" && COMP_LINE=$1 && COMP_POINT=${#COMP_LINE} && _tavro && "
                               "printf '%s\\n' \"${COMPREPLY[@]}\" | sort"),
                QStringLiteral(TAVRO_COMPLETION), strLine});
    ASSERT_TRUE(bash.waitForFinished(30000));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    // With no candidates printf still prints one empty line, which is dropped here, so the list
    // comes out empty.
    QStringList offered = QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList expected = c.expected;
    expected.replaceInStrings(QStringLiteral("DIR"), strDir);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(offered, expected);
}

// A candidate replaces only bash's current word. A comma does not break words, so "histogram,lap"
// needs candidates that repeat "histogram,", while after the equals sign in "--run=sob" plain
// "sobel" is enough. The trailing space in "tavro --lang " starts an empty word, which every
// language matches. T1 is offered again even after T1=25.
INSTANTIATE_TEST_SUITE_P(
    Lines, BashCompletion,
    ::testing::Values(
        CompletionCase{"command_name", "tavro --run med", {"median-cross", "median-rect"}},
        CompletionCase{"command_name_after_equals", "tavro --run=sob", {"sobel"}},
        CompletionCase{"command_by_id", "tavro --explain ID_SEG_SO", {"ID_SEG_SOBEL"}},
        CompletionCase{"second_command", "tavro --run histogram,lap", {"histogram,lap4", "histogram,lap8", "histogram,lap8w", "histogram,lap-compare"}},
        // bash's own word starts after the colon: what replaces it is the parameter's part.
        CompletionCase{"parameter_name", "tavro --run sobel:T", {"T1=", "T2=", "T3="}},
        CompletionCase{"parameter_after_a_value", "tavro --run ID_SEG_SOBEL:T1=25:T", {"T1=", "T2=", "T3="}},
        CompletionCase{"parameter_of_a_numbered_command", "tavro --commands 32802:", {"m=", "n="}},
        CompletionCase{"option", "tavro --li", {"--list-commands"}},
        CompletionCase{"language", "tavro --lang ", {"en", "zh"}},
        CompletionCase{"files", "tavro --run sobel DIR/pic", {"DIR/pic1.bmp", "DIR/pic2.png"}}),
    [](const auto& info) { return std::string(info.param.pszName); });
} // namespace
