// The command line as the program reads it: what each form asks for, and the one-line reason
// each mistake gets.
#include "cli/command_line.h"
#include "lang/language.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// One row of the accepted table: the arguments, and what each checked field of the parsed result
// must hold. A field the row's form does not use is given its resting value, "" or an empty list
// or -1, so a value that strays into the wrong field is caught too.
struct AcceptedCase {
    // Becomes the last part of the test's name, so it must differ from row to row and use only
    // letters, digits and underscores; GoogleTest refuses other names.
    const char* pszName;
    // The arguments alone, without the program's name in front; the overload that takes a count
    // and an array, used further down, does start with that name.
    QStringList args;
    CCommandLine::EMode mode;
    // UTF-8, and the name after parsing, not as typed: a file URI is expected as its plain path.
    // "" stands for no picture; a null and an empty QString compare equal, so the row does not
    // tell those two apart.
    const char* pszFile;
    // The ids in the order given. Values written after a command, such as T1=5 in the explain row,
    // are not compared here; the batch test below checks one.
    QList<UINT> commands;
    const char* pszOutput;
    // -1 means that no pane was asked for. It cannot be 0, because 0 is a real pane, the first of
    // 0 to 3, and has a row of its own.
    int nPane;
};

// Sets no language, unlike the fixture for refused lines: the rows here compare fields, and no
// message text takes part in the result.
class CommandLineAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(CommandLineAccepted, AsksForWhatItSays)
{
    // The row belongs to the test generator and outlives the test body, so a reference is enough.
    const AcceptedCase& c = GetParam();
    const CCommandLine cl = ParseCommandLine(c.args);
    // Stops the test when the mode is wrong, since the other fields would then only add noise. The
    // parser's own reason is printed with the failure, which tells at once why a line meant to
    // pass was refused.
    ASSERT_EQ(cl.mode, c.mode) << cl.strError.toStdString();
    EXPECT_EQ(cl.strFile, QString::fromUtf8(c.pszFile));
    // Each call carries its values beside its id, so the ids are copied out into a plain list that
    // can be compared with the row in one step, order and length included.
    QList<UINT> ids;
    for (const CCommandCall& call : cl.commands)
        ids.append(call.nID);
    EXPECT_EQ(ids, c.commands);
    EXPECT_EQ(cl.strOutput, QString::fromUtf8(c.pszOutput));
    EXPECT_EQ(cl.nPane, c.nPane);
}

using Mode = CCommandLine::EMode;

// The rows fix the rules that are easy to break. A command may be given by name or number: 32790
// gives ID_SEG_THRESHOLD. An option's value starts after the first equals sign, so
// --output=o=1.png gives o=1.png. After a lone -- everything is a picture's name, even
// --run=x.bmp. Several pictures without --run open the first one and are no mistake. Help wins
// over the rest of the line, including an unknown option or a URI that would be refused by itself.
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLineAccepted,
    ::testing::Values(
        AcceptedCase{"no_arguments", {}, Mode::Window, "", {}, "", -1},
        AcceptedCase{"one_picture", {"a.bmp"}, Mode::Window, "a.bmp", {}, "", -1},
        AcceptedCase{"picture_named_with_a_dash", {"--", "-x.bmp"}, Mode::Window, "-x.bmp", {}, "", -1},
        AcceptedCase{"several_pictures_open_the_first", {"a.bmp", "file:///b.bmp", "c.bmp"}, Mode::Window, "a.bmp", {},
                     "", -1},
        AcceptedCase{"picture_as_a_uri", {"file:///tmp/a%20b.bmp"}, Mode::Window, "/tmp/a b.bmp", {}, "", -1},
        AcceptedCase{"run_on_uris", {"--run", "ID_SEG_SOBEL", "file://localhost/p/a.bmp", "--output", "file:///p/o.png"},
                     Mode::Run, "/p/a.bmp", {ID_SEG_SOBEL}, "/p/o.png", -1},
        AcceptedCase{"help_beside_a_refused_uri", {"file://elsewhere/a.bmp", "--help"}, Mode::Help, "", {}, "", -1},
        AcceptedCase{"run_whole_grid", {"--run", "ID_SEG_SOBEL", "a.bmp", "--output", "o.png"}, Mode::Run,
                     "a.bmp", {ID_SEG_SOBEL}, "o.png", -1},
        AcceptedCase{"run_pane_by_id_and_number",
                     {"--output", "o.BMP", "--pane", "3", "--run", "ID_OTHER_GRAY, 32790", "a.bmp"}, Mode::Run,
                     "a.bmp", {ID_OTHER_GRAY, ID_SEG_THRESHOLD}, "o.BMP", 3},
        AcceptedCase{"run_pane_zero", {"--run", "32790", "a.bmp", "--output", "o.png", "--pane", "0"}, Mode::Run,
                     "a.bmp", {ID_SEG_THRESHOLD}, "o.png", 0},
        AcceptedCase{"explain", {"--explain", "ID_SEG_SOBEL:T1=5", "a.bmp", "--at", "3,4", "--pane", "1"},
                     Mode::Explain, "a.bmp", {ID_SEG_SOBEL}, "", 1},
        AcceptedCase{"explain_after_other_commands", {"--pane", "0", "--at", "0,0", "--explain", "32790,ID_OTHER_GRAY", "a.bmp"},
                     Mode::Explain, "a.bmp", {ID_SEG_THRESHOLD, ID_OTHER_GRAY}, "", 0},
        AcceptedCase{"values_after_equals", {"--run=ID_SEG_SOBEL", "a.bmp", "--output=o=1.png", "--pane=2"}, Mode::Run,
                     "a.bmp", {ID_SEG_SOBEL}, "o=1.png", 2},
        AcceptedCase{"value_after_equals_may_start_with_a_dash", {"--run", "32790", "a.bmp", "--output=-x.png"},
                     Mode::Run, "a.bmp", {ID_SEG_THRESHOLD}, "-x.png", -1},
        AcceptedCase{"a_name_with_equals_after_the_options", {"--", "--run=x.bmp"}, Mode::Window, "--run=x.bmp", {}, "",
                     -1},
        AcceptedCase{"help", {"--help"}, Mode::Help, "", {}, "", -1},
        AcceptedCase{"help_short", {"-h"}, Mode::Help, "", {}, "", -1},
        AcceptedCase{"help_beside_a_run",
                     {"--run", "ID_SEG_SOBEL", "a.bmp", "--output", "o.png", "--help"}, Mode::Help, "", {}, "", -1},
        AcceptedCase{"help_after_a_mistake", {"--frobnicate", "a.bmp", "b.bmp", "-h"}, Mode::Help, "", {}, "", -1},
        AcceptedCase{"version", {"--version"}, Mode::Version, "", {}, "", -1},
        AcceptedCase{"list_commands", {"--list-commands"}, Mode::ListCommands, "", {}, "", -1}),
    [](const auto& info) { return std::string(info.param.pszName); });

// One row of the refused table: the arguments and the full English reason. The reason is compared
// whole, so a change of wording in the parser has to be made here as well.
struct RefusedCase {
    const char* pszName;
    QStringList args;
    const char* pszReason;
};

// The reasons as they read in English; their Chinese is checked below.
class CommandLineRefused : public ::testing::TestWithParam<RefusedCase>
{
protected:
    // The reason is made in the language set at the time of parsing, so English has to be in force
    // before the test body runs.
    void SetUp() override { SetUiLanguage(EUiLanguage::English); }
    // The language outlives the test that sets it. GoogleTest runs TearDown even after a failed
    // ASSERT in the body, so the tests that follow find the default again.
    void TearDown() override { SetUiLanguage(EUiLanguage::Chinese); }
};

TEST_P(CommandLineRefused, GivesTheReason)
{
    // The name is used only for the test's title; the arguments and the reason drive the body.
    const RefusedCase& c = GetParam();
    const CCommandLine cl = ParseCommandLine(c.args);
    // Checked before the text: if the line was accepted, there is no reason worth comparing.
    ASSERT_EQ(cl.mode, Mode::Error);
    EXPECT_EQ(cl.strError, QString::fromUtf8(c.pszReason));
}

// Three arguments of a run that lacks nothing but its output, so {RUN, "--output", "o.png"} is a
// list of five strings. It has to be a macro because it is pasted into the middle of a braced
// list. The parentheses of Values keep its commas from splitting the arguments of the macro around
// them.
#define RUN "--run", "ID_SEG_SOBEL", "a.bmp"

// What was typed comes back unchanged in the reason: pane " 2" gives two spaces after "bad pane",
// and an empty pane leaves two spaces before the bracket. An unknown option is named without its
// value, so --frobnicate=3 is reported as --frobnicate. Giving an option twice is refused even
// when both values agree (--pane 1 --pane 1). Numbers are plain digits: +3 and 02 are refused
// though they would read as panes in range. The limits are tried from just outside, as with 0 and
// 21 for exercises from 1 to 20. Unlike --help, --version must stand alone.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, CommandLineRefused,
    ::testing::Values(
        RefusedCase{"output_twice", {RUN, "--output", "o.png", "--output", "p.png"}, "--output given twice"},
        RefusedCase{"pane_twice", {RUN, "--output", "o.png", "--pane", "1", "--pane", "1"}, "--pane given twice"},
        RefusedCase{"run_twice", {RUN, "--run", "32790", "--output", "o.png"}, "--run given twice"},
        RefusedCase{"short_unknown_option", {"-x"}, "unknown option -x"},
        RefusedCase{"short_unknown_option_beside_a_picture", {"-x", "a.bmp"}, "unknown option -x"},
        RefusedCase{"long_unknown_option", {"--frobnicate"}, "unknown option --frobnicate"},
        RefusedCase{"long_unknown_option_with_a_value", {"--frobnicate=3", "a.bmp"}, "unknown option --frobnicate"},
        RefusedCase{"value_for_an_option_that_takes_none", {"--version=2"}, "--version takes no value"},
        RefusedCase{"short_option_glued_to_another", {"-hx"}, "unknown option -hx"},
        RefusedCase{"empty_value_after_equals", {RUN, "--output="}, "--output is missing"},
        RefusedCase{"equals_form_given_twice", {RUN, "--output=o.png", "--output", "p.png"}, "--output given twice"},
        RefusedCase{"pane_with_a_space", {RUN, "--output", "o.png", "--pane", " 2"}, "bad pane  2 (0 to 3)"},
        RefusedCase{"pane_with_a_plus", {RUN, "--output", "o.png", "--pane", "+3"}, "bad pane +3 (0 to 3)"},
        RefusedCase{"pane_with_a_leading_zero", {RUN, "--output", "o.png", "--pane", "02"}, "bad pane 02 (0 to 3)"},
        RefusedCase{"pane_four", {RUN, "--output", "o.png", "--pane", "4"}, "bad pane 4 (0 to 3)"},
        RefusedCase{"pane_negative", {RUN, "--output", "o.png", "--pane", "-1"}, "bad pane -1 (0 to 3)"},
        RefusedCase{"pane_empty", {RUN, "--output", "o.png", "--pane", ""}, "bad pane  (0 to 3)"},
        RefusedCase{"uri_of_another_machine", {"file://elsewhere/a.bmp"},
                    "file://elsewhere/a.bmp is a file on another machine (elsewhere)"},
        RefusedCase{"two_pictures_in_a_run", {RUN, "b.bmp", "--output", "o.png"},
                    "more than one picture given (--output-dir takes many)"},
        RefusedCase{"version_beside_a_picture", {"--version", "a.bmp"}, "--version takes no other arguments"},
        RefusedCase{"list_beside_version", {"--list-commands", "--version"},
                    "--list-commands takes no other arguments"},
        RefusedCase{"output_without_run", {"a.bmp", "--output", "o.png"}, "--output goes with --run or --report"},
        RefusedCase{"run_and_report", {RUN, "--report", "a.bmp", "--output", "r.html"},
                    "--run and --report do not go together"},
        RefusedCase{"commands_without_report", {RUN, "--output", "o.png", "--commands", "ID_SEG_SOBEL"},
                    "--commands goes with --report"},
        RefusedCase{"full_size_with_run", {RUN, "--output", "o.png", "--full-size"}, "--full-size goes with --report"},
        RefusedCase{"report_not_html", {"--report", "a.bmp", "--output", "r.png"}, "the report must end in .html or .pdf"},
        RefusedCase{"student_without_report", {RUN, "--output", "o.png", "--student", "Li"}, "--student goes with --report"},
        RefusedCase{"exercises_none", {"--report", "a.bmp", "--output", "r.pdf", "--exercises", "0"},
                    "bad number of exercises 0 (1 to 20)"},
        RefusedCase{"exercises_too_many", {"--report", "a.bmp", "--output", "r.pdf", "--exercises", "21"},
                    "bad number of exercises 21 (1 to 20)"},
        RefusedCase{"exercises_with_a_plus", {"--report", "a.bmp", "--output", "r.pdf", "--exercises", "+2"},
                    "bad number of exercises +2 (1 to 20)"},
        RefusedCase{"seed_not_a_number", {"--report", "a.bmp", "--output", "r.pdf", "--exercises", "2", "--seed", "x"},
                    "bad seed x (a whole number from 0, at most 18 digits)"},
        RefusedCase{"seed_without_exercises", {"--report", "a.bmp", "--output", "r.pdf", "--seed", "4"},
                    "--seed goes with --exercises"},
        RefusedCase{"report_and_a_second_picture", {"--report", "a.bmp", "b.bmp", "--output", "r.html"},
                    "more than one picture given"},
        RefusedCase{"report_without_output", {"--report", "a.bmp"}, "--output is missing"},
        RefusedCase{"jobs_not_a_number", {RUN, "--output-dir", "out", "--jobs", "many"},
                    "bad number of jobs many (1 to 1024)"},
        RefusedCase{"threads_none", {RUN, "--output", "o.png", "--threads", "0"}, "bad number of threads 0 (1 to 1024)"},
        RefusedCase{"threads_without_commands", {"a.bmp", "--threads", "2"},
                    "--threads goes with --run, --explain or --report"},
        RefusedCase{"output_dir_without_picture", {"--run", "ID_SEG_SOBEL", "--output-dir", "out"}, "no picture given"},
        RefusedCase{"pane_without_run", {"--pane", "1"}, "--pane goes with --run or --explain"},
        RefusedCase{"at_without_explain", {RUN, "--output", "o.png", "--at", "1,2"}, "--at goes with --explain"},
        RefusedCase{"output_with_explain", {"--explain", "ID_SEG_SOBEL", "a.bmp", "--at", "1,2", "--pane", "1",
                                            "--output", "o.png"},
                    "--output goes with --run or --report"},
        RefusedCase{"run_and_explain", {RUN, "--explain", "ID_SEG_SOBEL", "--at", "1,2", "--pane", "1"},
                    "--run and --explain do not go together"},
        RefusedCase{"explain_without_at", {"--explain", "ID_SEG_SOBEL", "a.bmp", "--pane", "1"}, "--at is missing"},
        RefusedCase{"explain_without_pane", {"--explain", "ID_SEG_SOBEL", "a.bmp", "--at", "1,2"},
                    "--pane is missing"},
        RefusedCase{"explain_without_picture", {"--explain", "ID_SEG_SOBEL", "--at", "1,2", "--pane", "1"},
                    "no picture given"},
        RefusedCase{"at_negative", {"--explain", "ID_SEG_SOBEL", "a.bmp", "--at", "-1,2", "--pane", "1"},
                    "bad point -1,2 (X,Y, two whole numbers from 0)"},
        RefusedCase{"at_one_number", {"--explain", "ID_SEG_SOBEL", "a.bmp", "--at", "12", "--pane", "1"},
                    "bad point 12 (X,Y, two whole numbers from 0)"},
        RefusedCase{"at_with_spaces", {"--explain", "ID_SEG_SOBEL", "a.bmp", "--at", "1, 2", "--pane", "1"},
                    "bad point 1, 2 (X,Y, two whole numbers from 0)"},
        RefusedCase{"value_missing", {RUN, "--output"}, "--output needs a value"},
        RefusedCase{"output_missing", {RUN}, "--output is missing"},
        RefusedCase{"picture_missing", {"--run", "ID_SEG_SOBEL", "--output", "o.png"}, "no picture given"},
        RefusedCase{"output_format_unknown", {RUN, "--output", "o.jpg"}, "the output must end in .png or .bmp"},
        RefusedCase{"output_without_suffix", {RUN, "--output", "png"}, "the output must end in .png or .bmp"},
        RefusedCase{"command_unknown", {"--run", "ID_SEG_SOBEL,ID_NOPE", "a.bmp", "--output", "o.png"},
                    "unknown command ID_NOPE"},
        RefusedCase{"command_of_the_frame", {"--run", "ID_FILE_NEW", "a.bmp", "--output", "o.png"},
                    "unknown command ID_FILE_NEW"}),
    [](const auto& info) { return std::string(info.param.pszName); });

#undef RUN

// The accepted table has no columns for the point, so its two numbers are checked here.
TEST(CommandLineExplain, ReadsThePoint)
{
    // The two numbers differ, so swapping X and Y would show. 0 is the smallest coordinate
    // allowed, and pane 3 is the last one.
    const CCommandLine cl = ParseCommandLine(
        QStringList{"--explain", "ID_SEG_SOBEL", "a.bmp", "--at", "3999,0", "--pane", "3"});
    ASSERT_EQ(cl.mode, Mode::Explain) << cl.strError.toStdString();
    // 3999 is taken as it stands: the parser is given only the picture's name here, and a.bmp need
    // not exist for the line to be accepted.
    EXPECT_EQ(cl.xAt, 3999);
    EXPECT_EQ(cl.yAt, 0);
}

// The forms over many pictures and the report carry what they ask for.
TEST(CommandLineForms, BatchAndReport)
{
    // --output-dir is what makes this --run a batch: the mode changes, and the picture names are
    // gathered in a list. Options and names may be mixed, as --pane comes after both pictures, and
    // -j is the short form of --jobs.
    const CCommandLine batch = ParseCommandLine({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL:T1=25"),
                                                 QStringLiteral("--output-dir"), QStringLiteral("out"), QStringLiteral("-j"),
                                                 QStringLiteral("3"), QStringLiteral("--format"), QStringLiteral("bmp"),
                                                 QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("--pane"),
                                                 QStringLiteral("2")});
    ASSERT_EQ(batch.mode, Mode::Batch) << batch.strError.toStdString();
    // Both names, in the order typed; this is the list form, where a single run uses strFile.
    EXPECT_EQ(batch.files, (QStringList{QStringLiteral("a.bmp"), QStringLiteral("b.bmp")}));
    EXPECT_EQ(batch.strOutputDir, QStringLiteral("out"));
    EXPECT_EQ(batch.nJobs, 3);
    EXPECT_EQ(batch.format, QByteArray("bmp"));
    EXPECT_EQ(batch.nPane, 2);
    // An ASSERT, because the next line reads element 0 and must not be reached with an empty list.
    ASSERT_EQ(batch.commands.size(), 1);
    // T1 is the first value of the command, so T1=25 lands in slot 0.
    EXPECT_EQ(batch.commands[0].values.ad[0], 25);

    // The report's ending is matched whatever its case: r.HTML is accepted, though the reason for
    // a wrong ending names .html and .pdf. --commands mixes a name and a number in one list.
    const CCommandLine report = ParseCommandLine({QStringLiteral("--report"), QStringLiteral("a.bmp"),
                                                  QStringLiteral("--output"), QStringLiteral("r.HTML"),
                                                  QStringLiteral("--commands"), QStringLiteral("ID_HIST_SHOW,32794"),
                                                  QStringLiteral("--full-size")});
    ASSERT_EQ(report.mode, Mode::Report) << report.strError.toStdString();
    EXPECT_EQ(report.strFile, QStringLiteral("a.bmp"));
    EXPECT_EQ(report.strOutput, QStringLiteral("r.HTML"));
    EXPECT_TRUE(report.bFullSize);
    // Guards the index 1 used next.
    ASSERT_EQ(report.commands.size(), 2);
    // The number 32794 in the arguments is ID_SEG_SOBEL, and it stays second, as typed.
    EXPECT_EQ(report.commands[1].nID, UINT(ID_SEG_SOBEL));

    // The same in GNU's glued forms.
    const CCommandLine glued = ParseCommandLine({QStringLiteral("--run=ID_SEG_SOBEL:T1=25"), QStringLiteral("--output-dir=out"),
                                                 QStringLiteral("-j3"), QStringLiteral("--format=bmp"), QStringLiteral("a.bmp"),
                                                 QStringLiteral("b.bmp"), QStringLiteral("--pane=2")});
    ASSERT_EQ(glued.mode, Mode::Batch) << glued.strError.toStdString();
    // Compared with the result of the spaced form, since both spellings must lead to the same
    // request; -j3 stands for -j 3.
    EXPECT_EQ(glued.files, batch.files);
    EXPECT_EQ(glued.strOutputDir, batch.strOutputDir);
    EXPECT_EQ(glued.nJobs, 3);
    EXPECT_EQ(glued.format, QByteArray("bmp"));
    EXPECT_EQ(glued.nPane, 2);
    ASSERT_EQ(glued.commands.size(), 1);
    EXPECT_EQ(glued.commands[0].values.ad[0], 25);

    // The student's fields as given, spaces and all; exercises with their seed.
    const CCommandLine handedIn = ParseCommandLine(
        {QStringLiteral("--report"), QStringLiteral("a.bmp"), QStringLiteral("--output"), QStringLiteral("r.pdf"),
         QStringLiteral("--student"), QStringLiteral("李 四"), QStringLiteral("--number"), QStringLiteral("007"),
         QStringLiteral("--class"), QStringLiteral("计科 2 班"), QStringLiteral("--exercises"), QStringLiteral("3"),
         QStringLiteral("--seed"), QStringLiteral("123456789012345678")});
    ASSERT_EQ(handedIn.mode, Mode::Report) << handedIn.strError.toStdString();
    EXPECT_EQ(handedIn.strStudent, QStringLiteral("李 四"));
    // Kept as text: read as a number, 007 would lose its zeros.
    EXPECT_EQ(handedIn.strNumber, QStringLiteral("007"));
    EXPECT_EQ(handedIn.strClass, QStringLiteral("计科 2 班"));
    EXPECT_EQ(handedIn.nExercises, 3);
    // Eighteen digits, the most a seed may have. The value is far beyond 32 bits, so this also
    // shows that nothing is cut off on the way; the largest such number, just under 10 to the
    // 18th, still fits in 64 bits.
    EXPECT_EQ(handedIn.nSeed, 123456789012345678ull);

    // Without --output-dir a run stays one picture's run, with the defaults for the rest.
    const CCommandLine single = ParseCommandLine({QStringLiteral("--run"), QStringLiteral("ID_SEG_SOBEL"),
                                                  QStringLiteral("a.bmp"), QStringLiteral("--output"), QStringLiteral("o.png")});
    ASSERT_EQ(single.mode, Mode::Run);
    // 0 means that no number of jobs was given. It cannot be mistaken for a request, as --jobs
    // takes 1 to 1024.
    EXPECT_EQ(single.nJobs, 0);
    // The list of pictures stays empty outside a batch, even though one picture was named.
    EXPECT_TRUE(single.files.isEmpty());
}

// Names arrive as bytes. One that is not valid UTF-8 would come back from a string as other
// bytes, i.e. another file: it is refused instead of being opened or written under that name.
TEST(CommandLineBytes, ANameThatIsNotUtf8IsRefusedAndAUtf8OneKept)
{
    // The bytes FF and FE cannot occur anywhere in UTF-8. The array is laid out like argv, with
    // the program's name first.
    const char* const bad[] = {"tavro", "--run", "ID_SEG_SOBEL", "a.bmp", "--output", "o\xff\xfe.png"};
    SetUiLanguage(EUiLanguage::English);
    // The count covers the program's name as well: one name and five arguments. It is written by
    // hand, so it must follow any change to the array.
    const CCommandLine clBad = ParseCommandLine(6, bad);
    // Put back before the first ASSERT, not at the end: a failing ASSERT leaves the function at
    // once, and this test has no TearDown to restore the language for the others.
    SetUiLanguage(EUiLanguage::Chinese);
    ASSERT_EQ(clBad.mode, Mode::Error);
    // Only a part of the reason is looked for, so the rest of the sentence may change freely.
    EXPECT_TRUE(clBad.strError.contains(QStringLiteral("not a valid name"))) << clBad.strError.toStdString();

    // The three escaped bytes E5 9B BE are one character, U+56FE. The dot after them ends the last
    // escape; a digit or a letter from a to f in its place would be read as part of it.
    const char* const good[] = {"tavro", "--run", "ID_SEG_SOBEL", "\xe5\x9b\xbe.bmp", "--output", "o.png"};
    const CCommandLine clGood = ParseCommandLine(6, good);
    ASSERT_EQ(clGood.mode, Mode::Run) << clGood.strError.toStdString();
    EXPECT_EQ(clGood.strFile, QStringLiteral("图.bmp"));
}
} // namespace

// In Chinese, the interface's default, the reasons read in Chinese; the options and values
// named in them stay as they were typed.
TEST(CommandLineChinese, ReasonsInTheDefaultLanguage)
{
    // Set outright although it is the default, so the result does not depend on which tests ran
    // before.
    SetUiLanguage(EUiLanguage::Chinese);
    // Each row is a list of arguments and its whole reason in UTF-8. The third row has a rule not
    // tried above: "-" as the output has no ending to tell the format by, so --format must name
    // it.
    const struct {
        QStringList args;
        const char* pszReason;
    } cases[] = {
        {{"--frobnicate"}, "未知的选项 --frobnicate"},
        {{"--run", "ID_SEG_SOBEL", "a.bmp", "--output", "o.png", "--pane", "7"}, "窗格 7 无效（0 到 3）"},
        {{"--run", "ID_SEG_SOBEL", "a.bmp", "--output", "-"}, "--output - 需要 --format png 或 --format bmp"},
        {{"--version=1"}, "--version 不带值"},
    };
    for (const auto& c : cases) {
        const CCommandLine cl = ParseCommandLine(c.args);
        // Inside a loop an ASSERT ends the whole test, so the rows after a wrongly accepted line
        // are not tried; a wrong text below lets the loop go on.
        ASSERT_EQ(cl.mode, Mode::Error);
        EXPECT_EQ(cl.strError, QString::fromUtf8(c.pszReason));
    }
}
