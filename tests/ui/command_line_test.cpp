// The command line as the program reads it: what each form asks for, and the one-line reason
// each mistake gets.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct AcceptedCase {
    const char* pszName;
    QStringList args;
    CCommandLine::EMode mode;
    const char* pszFile;
    QList<UINT> commands;
    const char* pszOutput;
    int nPane;
};

class CommandLineAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(CommandLineAccepted, AsksForWhatItSays)
{
    const AcceptedCase& c = GetParam();
    const CCommandLine cl = ParseCommandLine(c.args);
    ASSERT_EQ(cl.mode, c.mode) << cl.strError.toStdString();
    EXPECT_EQ(cl.strFile, QString::fromUtf8(c.pszFile));
    QList<UINT> ids;
    for (const CCommandCall& call : cl.commands)
        ids.append(call.nID);
    EXPECT_EQ(ids, c.commands);
    EXPECT_EQ(cl.strOutput, QString::fromUtf8(c.pszOutput));
    EXPECT_EQ(cl.nPane, c.nPane);
}

using Mode = CCommandLine::EMode;

INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLineAccepted,
    ::testing::Values(
        AcceptedCase{"no_arguments", {}, Mode::Window, "", {}, "", -1},
        AcceptedCase{"one_picture", {"a.bmp"}, Mode::Window, "a.bmp", {}, "", -1},
        AcceptedCase{"picture_named_with_a_dash", {"--", "-x.bmp"}, Mode::Window, "-x.bmp", {}, "", -1},
        AcceptedCase{"run_whole_grid", {"--run", "ID_SEG_SOBEL", "a.bmp", "--output", "o.png"}, Mode::Run,
                     "a.bmp", {ID_SEG_SOBEL}, "o.png", -1},
        AcceptedCase{"run_pane_by_id_and_number",
                     {"--output", "o.BMP", "--pane", "3", "--run", "ID_OTHER_GRAY, 32790", "a.bmp"}, Mode::Run,
                     "a.bmp", {ID_OTHER_GRAY, ID_SEG_THRESHOLD}, "o.BMP", 3},
        AcceptedCase{"run_pane_zero", {"--run", "32790", "a.bmp", "--output", "o.png", "--pane", "0"}, Mode::Run,
                     "a.bmp", {ID_SEG_THRESHOLD}, "o.png", 0},
        AcceptedCase{"help", {"--help"}, Mode::Help, "", {}, "", -1},
        AcceptedCase{"help_short", {"-h"}, Mode::Help, "", {}, "", -1},
        AcceptedCase{"help_beside_a_run",
                     {"--run", "ID_SEG_SOBEL", "a.bmp", "--output", "o.png", "--help"}, Mode::Help, "", {}, "", -1},
        AcceptedCase{"help_after_a_mistake", {"--frobnicate", "a.bmp", "b.bmp", "-h"}, Mode::Help, "", {}, "", -1},
        AcceptedCase{"version", {"--version"}, Mode::Version, "", {}, "", -1},
        AcceptedCase{"list_commands", {"--list-commands"}, Mode::ListCommands, "", {}, "", -1}),
    [](const auto& info) { return std::string(info.param.pszName); });

struct RefusedCase {
    const char* pszName;
    QStringList args;
    const char* pszReason;
};

class CommandLineRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CommandLineRefused, GivesTheReason)
{
    const RefusedCase& c = GetParam();
    const CCommandLine cl = ParseCommandLine(c.args);
    ASSERT_EQ(cl.mode, Mode::Error);
    EXPECT_EQ(cl.strError, QString::fromUtf8(c.pszReason));
}

#define RUN "--run", "ID_SEG_SOBEL", "a.bmp"

INSTANTIATE_TEST_SUITE_P(
    Mistakes, CommandLineRefused,
    ::testing::Values(
        RefusedCase{"output_twice", {RUN, "--output", "o.png", "--output", "p.png"}, "--output given twice"},
        RefusedCase{"pane_twice", {RUN, "--output", "o.png", "--pane", "1", "--pane", "1"}, "--pane given twice"},
        RefusedCase{"run_twice", {RUN, "--run", "32790", "--output", "o.png"}, "--run given twice"},
        RefusedCase{"short_unknown_option", {"-x"}, "unknown option -x"},
        RefusedCase{"short_unknown_option_beside_a_picture", {"-x", "a.bmp"}, "unknown option -x"},
        RefusedCase{"long_unknown_option", {"--frobnicate"}, "unknown option --frobnicate"},
        RefusedCase{"pane_with_a_space", {RUN, "--output", "o.png", "--pane", " 2"}, "bad pane  2 (0 to 3)"},
        RefusedCase{"pane_with_a_plus", {RUN, "--output", "o.png", "--pane", "+3"}, "bad pane +3 (0 to 3)"},
        RefusedCase{"pane_with_a_leading_zero", {RUN, "--output", "o.png", "--pane", "02"}, "bad pane 02 (0 to 3)"},
        RefusedCase{"pane_four", {RUN, "--output", "o.png", "--pane", "4"}, "bad pane 4 (0 to 3)"},
        RefusedCase{"pane_negative", {RUN, "--output", "o.png", "--pane", "-1"}, "bad pane -1 (0 to 3)"},
        RefusedCase{"pane_empty", {RUN, "--output", "o.png", "--pane", ""}, "bad pane  (0 to 3)"},
        RefusedCase{"two_pictures", {"a.bmp", "b.bmp"}, "more than one picture given"},
        RefusedCase{"two_pictures_in_a_run", {RUN, "b.bmp", "--output", "o.png"}, "more than one picture given"},
        RefusedCase{"version_beside_a_picture", {"--version", "a.bmp"}, "--version takes no other arguments"},
        RefusedCase{"list_beside_version", {"--list-commands", "--version"},
                    "--list-commands takes no other arguments"},
        RefusedCase{"output_without_run", {"a.bmp", "--output", "o.png"}, "--output goes with --run"},
        RefusedCase{"pane_without_run", {"--pane", "1"}, "--pane goes with --run"},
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

// Names arrive as bytes. One that is not valid UTF-8 would come back from a string as other
// bytes, i.e. another file: it is refused instead of being opened or written under that name.
TEST(CommandLineBytes, ANameThatIsNotUtf8IsRefusedAndAUtf8OneKept)
{
    const char* const bad[] = {"tavro", "--run", "ID_SEG_SOBEL", "a.bmp", "--output", "o\xff\xfe.png"};
    const CCommandLine clBad = ParseCommandLine(6, bad);
    ASSERT_EQ(clBad.mode, Mode::Error);
    EXPECT_TRUE(clBad.strError.contains(QStringLiteral("not a valid name"))) << clBad.strError.toStdString();

    const char* const good[] = {"tavro", "--run", "ID_SEG_SOBEL", "\xe5\x9b\xbe.bmp", "--output", "o.png"};
    const CCommandLine clGood = ParseCommandLine(6, good);
    ASSERT_EQ(clGood.mode, Mode::Run) << clGood.strError.toStdString();
    EXPECT_EQ(clGood.strFile, QStringLiteral("图.bmp"));
}
} // namespace
