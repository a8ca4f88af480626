/*
 * Turns the program's arguments into a CCommandLine that says what to run. ParseCommandLine takes
 * --lang and its value out first, then ParseArguments reads the rest, looking up each command
 * through ParseCommand. The first problem found ends the parse, and Fail wraps its reason in an
 * Error result. Nothing is opened or run here: file names are passed on as text.
 */
#include "app/command_line.h"

#include "app/language.h"

#include "doc/image_document.h"
#include "res/menu_table.h"

namespace {
CCommandLine Fail(const QString& strReason)
{
    // Starts from a fresh object, so nothing parsed before the error reaches the caller.
    CCommandLine cl;
    cl.mode = CCommandLine::Mode::Error;
    cl.strError = strReason;
    return cl;
}

// A processing command by its ID ("ID_SEG_SOBEL") or its number ("32794").
bool ParseCommand(const QString& strCmd, UINT& nID)
{
    bool bNumber = false;
    // The number is tried first and read as decimal; text that is not wholly a number is looked up
    // as an ID name in the menu table.
    const uint nValue = strCmd.toUInt(&bNumber);
    if (bNumber)
        nID = nValue;
    else if (const MenuEntry* pItem = FindMenuItemByIdName(strCmd.toLatin1().constData()))
        nID = pItem->nID;
    else
        return false;
    // Both forms end here: a number or a menu ID that the document does not handle is refused,
    // though nID has already been set.
    return CTavroDoc::HandlesCommand(nID);
}
} // namespace

// Everything but --lang.
static CCommandLine ParseArguments(const QStringList& args)
{
    CCommandLine cl;
    // A lone argument without leading dashes is the picture to open; the mode keeps its default,
    // Window.
    if (args.size() == 1 && !args[0].startsWith(QLatin1String("--"))) {
        cl.strFile = args[0];
        return cl;
    }
    if (args.isEmpty())
        return cl;
    // These options count only when they stand alone. Next to another argument, --help or
    // --version falls through to the loop below and is refused there as unknown.
    if (args.size() == 1) {
        if (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))
            cl.mode = CCommandLine::Mode::Help;
        else if (args[0] == QLatin1String("--version"))
            cl.mode = CCommandLine::Mode::Version;
        else if (args[0] == QLatin1String("--list-commands"))
            cl.mode = CCommandLine::Mode::ListCommands;
        else
            return Fail(QStringLiteral("unknown option %1").arg(args[0]));
        return cl;
    }

    bool bRun = false, bPane = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool bHasValue = i + 1 < args.size();
        if (arg == QLatin1String("--run") || arg == QLatin1String("--output") ||
            arg == QLatin1String("--pane")) {
            if (!bHasValue)
                return Fail(QStringLiteral("%1 needs a value").arg(arg));
            // Stepping i past the value keeps the loop from reading it again as an option or a
            // picture. The value is taken whatever it looks like, even with leading dashes.
            const QString& value = args[++i];
            if (arg == QLatin1String("--run")) {
                if (bRun)
                    return Fail(QStringLiteral("--run given twice"));
                bRun = true;
                // The order of the list is the order the commands are stored in. Blanks around a
                // piece are trimmed, so "32794, ID_SEG_SOBEL" in quotes gives two commands.
                for (const QString& strCmd : value.split(QLatin1Char(','))) {
                    UINT nID = 0;
                    if (!ParseCommand(strCmd.trimmed(), nID))
                        return Fail(QStringLiteral("unknown command %1").arg(strCmd));
                    cl.commands.append(nID);
                }
            } else if (arg == QLatin1String("--output")) {
                cl.strOutput = value;
            } else {
                bool bOk = false;
                cl.nPane = value.toInt(&bOk);
                // The -1 that stands for the whole grid is refused as a value; it is had only by
                // leaving --pane out.
                if (!bOk || cl.nPane < 0 || cl.nPane > 3)
                    return Fail(QStringLiteral("bad pane %1 (0 to 3)").arg(value));
                bPane = true;
            }
        } else if (arg.startsWith(QLatin1String("--"))) {
            return Fail(QStringLiteral("unknown option %1").arg(arg));
        } else if (cl.strFile.isEmpty()) {
            cl.strFile = arg;
        } else {
            return Fail(QStringLiteral("more than one picture given"));
        }
    }
    // Two pictures without --run have normally been refused in the loop, so what arrives here
    // usually carries --output or --pane.
    if (!bRun)
        return Fail(bPane || !cl.strOutput.isEmpty() ? QStringLiteral("--output and --pane go with --run")
                                                     : QStringLiteral("more than one picture given"));
    if (cl.strFile.isEmpty())
        return Fail(QStringLiteral("no picture given"));
    if (cl.strOutput.isEmpty())
        return Fail(QStringLiteral("--output is missing"));
    // The text after the last dot decides, in either case: "out.v2.PNG" gives "png". A name
    // without a dot comes back whole, so "png" alone would pass as a suffix; the test for a dot
    // refuses it.
    const QString strSuffix = cl.strOutput.section(QLatin1Char('.'), -1).toLower();
    if (!cl.strOutput.contains(QLatin1Char('.')) ||
        (strSuffix != QLatin1String("png") && strSuffix != QLatin1String("bmp")))
        return Fail(QStringLiteral("the output must end in .png or .bmp"));
    // Set only after all the checks, so a Run result has a picture, at least one command and an
    // output name.
    cl.mode = CCommandLine::Mode::Run;
    return cl;
}

CCommandLine ParseCommandLine(const QStringList& argsGiven)
{
    // --lang goes with every way of running the program, so it is taken out first.
    QStringList args = argsGiven;
    QString strLanguage;
    // Searches again after each removal, so a second --lang is found and refused. With "--lang en
    // a.bmp" only "a.bmp" is left, which ParseArguments then sees as a lone picture.
    for (int i = args.indexOf(QLatin1String("--lang")); i >= 0; i = args.indexOf(QLatin1String("--lang"))) {
        if (i + 1 >= args.size())
            return Fail(QStringLiteral("--lang needs a value"));
        if (!strLanguage.isEmpty())
            return Fail(QStringLiteral("--lang given twice"));
        strLanguage = args[i + 1];
        if (!ParseLanguageName(strLanguage))
            return Fail(QStringLiteral("unknown language %1 (zh or en)").arg(strLanguage));
        args.remove(i, 2);
    }
    CCommandLine cl = ParseArguments(args);
    // Added last because ParseArguments builds its own result. Its errors carry the language too,
    // while the failures in the loop above leave it empty.
    cl.strLanguage = strLanguage;
    return cl;
}

QString UsageText()
{
    // The option names, the pane range and the output suffixes are written out here by hand and
    // must be kept in step with ParseArguments.
    return QStringLiteral(
        "Usage:\n"
        "  tavro [FILE.bmp]                                   open the program, with FILE if given\n"
        "  tavro --run CMD[,CMD...] FILE.bmp --output OUT [--pane N]\n"
        "                                                     run commands without a window and write\n"
        "                                                     OUT (.png or .bmp): pane N (0 to 3) at the\n"
        "                                                     picture's size, or the whole 2x2 grid\n"
        "  tavro --list-commands                              number, ID and menu text of each command\n"
        "  tavro --help | --version\n"
        "  --lang zh|en                                       the interface's language for this run\n"
        "                                                     (window, captions, messages)\n"
        "CMD is a command ID such as ID_SEG_SOBEL or its number, 32794.\n"
        "Exit status: 0 success, 1 the picture could not be loaded or the output not written,\n"
        "2 a usage error.\n");
}
