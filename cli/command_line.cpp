/*
 * Turns the program's arguments into one CCommandLine, or into one of mode Error that carries the
 * first mistake met. Options are rows of kOptions: ScanArguments looks each argument up there and
 * lets the row's handler write its value into the command line held in CParseState. Whether
 * options fit together is judged only after the walk, by CheckPlaces and then CheckRun, because an
 * option may stand before the one it depends on. A request for help is answered between the walk
 * and those checks. The overload taking argv comes before all this: it decodes the raw bytes and
 * afterwards decides what to do about names that do not survive decoding.
 */
#include "cli/command_line.h"

#include "lang/language.h"
#include "output/image_export.h"
#include "output/lab_report.h"
#include "platform/file_uri.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {
// Where an option may stand on the command line.
enum class EOptionPlace {
    // Anywhere does not mean together: CheckPlaces refuses pairs of these by name.
    Anywhere,   // beside anything else (--run, --report)
    WithRun,    // only beside --run: it says something about the run (--output-dir)
    WithRunOrExplain,  // beside --run or --explain: the pane written or explained (--pane)
    WithExplain,       // only beside --explain (--at)
    WithReport, // only beside --report (--commands, --full-size)
    WithList,   // only beside --list-commands: how the list is written (--json)
    WithCommands,  // beside whatever runs commands: --run, --explain, --report (--threads)
    WithOutput, // beside --run or --report: where the result goes (--output)
    // Options placed Setting or WithList do not count as company, so "--list-commands --json
    // --lang en" passes.
    Alone,      // it is the whole command line (--version)
    Overrides,  // it wins over everything else given, even over mistakes (--help)
    Setting,    // it says how to do whatever else is asked, even what stands alone (--lang)
};

// Applies an option's value to the command line; false with a one-line reason if it is wrong.
using PfnApplyOption = bool (*)(CCommandLine& cl, const QString& strValue, QString& strError);

// One option of the command line. Adding an option is one entry in kOptions plus its handler.
struct COptionDesc {
    // Also the spelling HasOption looks for and CheckPlaces prints: a "-j 4" without --run is
    // reported as --jobs.
    const char* pszName;    // "--output"
    // An alias has to be a dash and one character, since ScanArguments cuts a single-dash argument
    // after its second character.
    const char* pszAlias;   // another spelling ("-h"), or nullptr
    // When false, the handler is called with an empty string, and a value attached with "=" is a
    // mistake.
    bool bTakesValue;       // the next argument is its value
    bool bRepeatable;       // may be given more than once (otherwise that is a mistake)
    EOptionPlace place;
    // A handler that returns false must fill strError: NoteError takes an empty reason for no
    // mistake at all, and the bad value would go unreported.
    PfnApplyOption pfnApply;
};

// What the parser has gathered so far: the command line being built, the options met, the
// pictures named and the first mistake found.
struct CParseState {
    // Handlers go on writing here after a mistake, so it may be half filled; ParseCommandLine
    // hands it out only when strError is empty.
    CCommandLine cl;
    // Points into kOptions, in the order given. An alias and its long name lead to the same row,
    // so comparing pointers is enough to find a repeat.
    QList<const COptionDesc*> options;
    // In the order given; a lone "-" (standard input) is among them.
    QStringList files;
    // Empty as long as nothing is wrong. Set through NoteError, which keeps the first reason.
    QString strError;
};

// "@N": result pane N becomes the picture the commands after it read.
bool ParsePaneAsPicture(const QString& strToken, CCommandCall& call, QString& strError)
{
    // What follows the "@" must be exactly one digit: "@" leaves an empty string and "@12" two
    // characters, and both are refused by the size test before strPane[0] is read.
    const QString strPane = strToken.mid(1);
    if (strPane.size() != 1 || strPane[0] < QLatin1Char('1') || strPane[0] > QLatin1Char('3')) {
        strError = UiText(QT_TRANSLATE_NOOP("Tavro", "%1 无效：@N 让结果窗格 N（1 到 3）成为后面命令读的图像")).arg(strToken);
        return false;
    }
    // Relies on the three pane commands having consecutive IDs from ID_EDIT_USE_PANE1: "@3"
    // becomes ID_EDIT_USE_PANE1 + 2.
    call = CCommandCall{ID_EDIT_USE_PANE1 + UINT(strPane[0].unicode() - '1'), {}};
    return true;
}

// Commands with their values: "CMD[:NAME=VALUE...]" or "@N" each, separated by commas.
bool ApplyCommands(CCommandLine& cl, const QString& strValue, QString& strError)
{
    // The split keeps empty parts, so "sobel," gives a second, empty entry that goes to
    // ParseCommandCall like any other. A comma always separates commands, so a parameter's value
    // cannot contain one.
    for (const QString& strEntry : strValue.split(QLatin1Char(','))) {
        const QString strCmd = strEntry.trimmed();
        CCommandCall call;
        if (!(strCmd.startsWith(QLatin1Char('@')) ? ParsePaneAsPicture(strCmd, call, strError)
                                                  : ParseCommandCall(strCmd, call, strError)))
            return false;
        // Appended in the order written, which is the order they run in: an "@N" acts on the
        // commands after it. Calls added before a bad entry stay in the list, but the mistake
        // makes the parser return a fresh command line without them.
        cl.commands.append(call);
    }
    return true;
}

bool ApplyRun(CCommandLine& cl, const QString& strValue, QString& strError)
{
    // Set before the commands are read, so the mode stands even if they are wrong. With two mode
    // options the later one's mode remains; CheckPlaces goes by the option names instead and
    // refuses the pair.
    cl.mode = CCommandLine::EMode::Run;
    return ApplyCommands(cl, strValue, strError);
}

// --explain runs its commands as --run does, then explains a pixel of what they left.
bool ApplyExplain(CCommandLine& cl, const QString& strValue, QString& strError)
{
    cl.mode = CCommandLine::EMode::Explain;
    return ApplyCommands(cl, strValue, strError);
}

// --stats runs its commands as --run does, then gives the numbers of the panes they left.
bool ApplyStats(CCommandLine& cl, const QString& strValue, QString& strError)
{
    cl.mode = CCommandLine::EMode::Stats;
    return ApplyCommands(cl, strValue, strError);
}

// "X,Y": two whole numbers of plain digits.
bool ApplyAt(CCommandLine& cl, const QString& strValue, QString& strError)
{
    const QStringList parts = strValue.split(QLatin1Char(','));
    // At most nine digits, so the largest value, 999999999, fits an int and toInt cannot overflow.
    // Spaces and signs are refused, so "3, 4" is no point.
    const auto number = [](const QString& str, int& n) {
        if (str.isEmpty() || str.size() > 9)
            return false;
        for (QChar c : str)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        n = str.toInt();
        return true;
    };
    // Only the form is checked here; the picture's size is not known yet. CheckRun takes a
    // negative xAt to mean that --at was not given, which plain digits can never produce.
    if (parts.size() != 2 || !number(parts[0], cl.xAt) || !number(parts[1], cl.yAt)) {
        strError = UiText(QT_TRANSLATE_NOOP("Tavro", "点 %1 无效（应为 X,Y，两个从 0 起的整数）")).arg(QuotedValue(strValue));
        return false;
    }
    return true;
}

// The report names its picture: "--report FILE".
bool ApplyReport(CCommandLine& cl, const QString& strValue, QString&)
{
    // The picture comes from the option's own value and not from the names on the line, which is
    // why CheckReport refuses any name left in the list of files.
    cl.mode = CCommandLine::EMode::Report;
    cl.strFile = strValue;
    return true;
}

bool ApplyOutputDir(CCommandLine& cl, const QString& strValue, QString& strError)
{
    // CheckRun recognises a batch by a folder name that is not empty; an empty one let through
    // here would be handled as a run over a single picture.
    if (strValue.isEmpty()) {
        strError = UiText(QT_TRANSLATE_NOOP("Tavro", "--output-dir 需要一个文件夹"));
        return false;
    }
    cl.strOutputDir = strValue;
    return true;
}

// Plain digits only: "+3", " 3" and "3.0" are not counts a user means.
bool PlainDigits(const QString& strValue, int nMaxDigits)
{
    // The length limit is what lets the callers convert without overflow. Leading zeros pass: with
    // a limit of 4, "0012" is accepted and means 12.
    if (strValue.isEmpty() || strValue.size() > nMaxDigits)
        return false;
    for (QChar ch : strValue)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

bool ApplyJobs(CCommandLine& cl, const QString& strValue, QString& strError)
{
    // Text that is not a number becomes 0 and so fails the range test below, which gives one
    // message for both mistakes. "9999" gets through the digit test and is stopped by the limit of
    // 1024; "99999" is already too long.
    const int nJobs = PlainDigits(strValue, 4) ? strValue.toInt() : 0;
    if (nJobs < 1 || nJobs > 1024) {
        strError = UiText(QT_TRANSLATE_NOOP("Tavro", "任务数 %1 无效（1 到 1024）")).arg(QuotedValue(strValue));
        return false;
    }
    cl.nJobs = nJobs;
    return true;
}

bool ApplyThreads(CCommandLine& cl, const QString& strValue, QString& strError)
{
    // Plain digits, 1 to 1024.
    bool bOk = !strValue.isEmpty() && strValue.size() <= 4;
    // Once bOk is false it stays false, so a single wrong character, or a bad length found above,
    // decides the result.
    for (QChar ch : strValue)
        bOk = bOk && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    // As with the jobs, 0 stands for text that is not a number and falls below the range.
    const int nThreads = bOk ? strValue.toInt() : 0;
    if (nThreads < 1 || nThreads > 1024) {
        strError = UiText(QT_TRANSLATE_NOOP("Tavro", "线程数 %1 无效（1 到 1024）")).arg(QuotedValue(strValue));
        return false;
    }
    cl.nThreads = nThreads;
    return true;
}

bool ApplyFormat(CCommandLine& cl, const QString& strValue, QString& strError)
{
    // Compared exactly, so "PNG" is refused. The value is later used as it stands:
    // BatchOutputNames makes it the suffix of the files written.
    if (strValue != QLatin1String("png") && strValue != QLatin1String("bmp")) {
        strError = UiText(QT_TRANSLATE_NOOP("Tavro", "格式 %1 无效（png 或 bmp）")).arg(QuotedValue(strValue));
        return false;
    }
    cl.format = strValue.toLatin1();
    return true;
}

bool ApplyFullSize(CCommandLine& cl, const QString&, QString&)
{
    cl.bFullSize = true;
    return true;
}

// The field to fill is a template argument, so each instance is a plain function that fits
// PfnApplyOption and one body serves --student, --number and --class. Any text is accepted, also
// an empty one.
template <QString CCommandLine::*kpField>
bool ApplyText(CCommandLine& cl, const QString& strValue, QString&)
{
    cl.*kpField = strValue;
    return true;
}

// ApplyExercises reads at most two digits, so a limit above 99 needs a longer one there too.
// UsageText states the range in words and has to follow.
constexpr int kMaxExercises = 20;

bool ApplyExercises(CCommandLine& cl, const QString& strValue, QString& strError)
{
    // 0 stands for text that is not a number; a typed "0" or "00" is refused by the same test.
    const int n = PlainDigits(strValue, 2) ? strValue.toInt() : 0;
    if (n < 1 || n > kMaxExercises) {
        strError = QStringLiteral("bad number of exercises %1 (1 to %2)").arg(strValue).arg(kMaxExercises);
        return false;
    }
    cl.nExercises = n;
    return true;
}

bool ApplySeed(CCommandLine& cl, const QString& strValue, QString& strError)
{
    // Eighteen digits stay below 10^18, well inside 64 bits, so the conversion cannot overflow.
    // Unlike the counts, 0 is a valid seed, so the text itself is tested and no value is set aside
    // to mean a mistake.
    if (!PlainDigits(strValue, 18)) {
        strError = QStringLiteral("bad seed %1 (a whole number from 0, at most 18 digits)").arg(strValue);
        return false;
    }
    cl.nSeed = strValue.toULongLong();
    return true;
}

bool ApplyOutput(CCommandLine& cl, const QString& strValue, QString&)
{
    // Taken unchecked, because what is valid depends on the mode, which a later option may still
    // set: a run wants .png, .bmp or "-", a report .html or .pdf. CheckRun and CheckReport decide.
    cl.strOutput = strValue;
    return true;
}

bool ApplyPane(CCommandLine& cl, const QString& strValue, QString& strError)
{
    // One plain digit: " 2", "+3" and "02" are not pane numbers a user means.
    if (strValue.size() != 1 || strValue[0] < QLatin1Char('0') || strValue[0] > QLatin1Char('3')) {
        strError = UiText(QT_TRANSLATE_NOOP("Tavro", "窗格 %1 无效（0 到 3）")).arg(QuotedValue(strValue));
        return false;
    }
    // The result is 0 to 3. A negative nPane means no pane was chosen: a batch then writes the
    // whole grid, while --explain reports that --pane is missing.
    cl.nPane = strValue[0].unicode() - '0';
    return true;
}

bool ApplyLanguage(CCommandLine& cl, const QString& strValue, QString& strError)
{
    // Stored only once it is recognised, so the copy ParseCommandLine puts into an error result is
    // either a known language or the untouched default.
    if (!ParseLanguageName(strValue)) {
        strError = UiText(QT_TRANSLATE_NOOP("Tavro", "未知的语言 %1（zh 或 en）")).arg(strValue);
        return false;
    }
    cl.strLanguage = strValue;
    return true;
}

bool ApplyJson(CCommandLine& cl, const QString&, QString&)
{
    cl.bJson = true;
    return true;
}

// The mode is a template argument, so options that do nothing but choose a mode share this body.
template <CCommandLine::EMode kMode>
bool ApplyMode(CCommandLine& cl, const QString&, QString&)
{
    cl.mode = kMode;
    return true;
}

// CParseState keeps pointers to these rows. FindOption returns the first match, so names and
// aliases must be unique. CheckPlaces, CheckReport and CheckRun ask for some options by their
// literal names; renaming a row without changing those strings would silently switch off the
// checks.
constexpr COptionDesc kOptions[] = {
    // name              alias    value  repeat place                     handler
    {"--run",            nullptr, true,  false, EOptionPlace::Anywhere,  ApplyRun},
    {"--explain",        nullptr, true,  false, EOptionPlace::Anywhere,  ApplyExplain},
    {"--stats",          nullptr, true,  false, EOptionPlace::Anywhere,  ApplyStats},
    {"--report",         nullptr, true,  false, EOptionPlace::Anywhere,  ApplyReport},
    {"--output",         nullptr, true,  false, EOptionPlace::WithOutput, ApplyOutput},
    {"--pane",           nullptr, true,  false, EOptionPlace::WithRunOrExplain, ApplyPane},
    {"--at",             nullptr, true,  false, EOptionPlace::WithExplain, ApplyAt},
    {"--output-dir",     nullptr, true,  false, EOptionPlace::WithRun,   ApplyOutputDir},
    {"--jobs",           "-j",    true,  false, EOptionPlace::WithRun,   ApplyJobs},
    {"--format",         nullptr, true,  false, EOptionPlace::WithRun,   ApplyFormat},
    {"--threads",        nullptr, true,  false, EOptionPlace::WithCommands, ApplyThreads},
    {"--commands",       nullptr, true,  false, EOptionPlace::WithReport, ApplyCommands},
    {"--full-size",      nullptr, false, false, EOptionPlace::WithReport, ApplyFullSize},
    {"--student",        nullptr, true,  false, EOptionPlace::WithReport, ApplyText<&CCommandLine::strStudent>},
    {"--number",         nullptr, true,  false, EOptionPlace::WithReport, ApplyText<&CCommandLine::strNumber>},
    {"--class",          nullptr, true,  false, EOptionPlace::WithReport, ApplyText<&CCommandLine::strClass>},
    {"--exercises",      nullptr, true,  false, EOptionPlace::WithReport, ApplyExercises},
    {"--seed",           nullptr, true,  false, EOptionPlace::WithReport, ApplySeed},
    {"--list-commands",  nullptr, false, false, EOptionPlace::Alone,     ApplyMode<CCommandLine::EMode::ListCommands>},
    {"--json",           nullptr, false, false, EOptionPlace::WithList,  ApplyJson},
    {"--version",        nullptr, false, false, EOptionPlace::Alone,     ApplyMode<CCommandLine::EMode::Version>},
    {"--help",           "-h",    false, false, EOptionPlace::Overrides, ApplyMode<CCommandLine::EMode::Help>},
    {"--lang",           nullptr, true,  false, EOptionPlace::Setting,   ApplyLanguage},
};

// Returns nullptr for an unknown name. Only the full spelling matches: "--out" is not taken as
// short for --output.
const COptionDesc* FindOption(const QString& strArg)
{
    for (const COptionDesc& opt : kOptions)
        if (strArg == QLatin1String(opt.pszName) || (opt.pszAlias && strArg == QLatin1String(opt.pszAlias)))
            return &opt;
    return nullptr;
}

bool LooksLikeOption(const QString& strArg)
{
    // A lone "-" is not an option but the picture on standard input, hence the test for more than
    // one character.
    return strArg.size() > 1 && strArg.startsWith(QLatin1Char('-'));
}

void NoteError(CParseState& state, const QString& strReason)
{
    // The first reason wins, so the order of the checks decides which message the user sees:
    // mistakes of the walk come before those of CheckPlaces, and these before those of CheckRun.
    if (state.strError.isEmpty())
        state.strError = strReason;
}

// Walks the arguments once: options with their values, and the pictures named. "--" ends the
// options, so that a picture whose name starts with a dash can still be named. The walk goes on
// past a mistake, so that a --help further on still wins.
void ScanArguments(const QStringList& args, CParseState& state)
{
    bool bOptionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Only the first "--" is dropped; a second one is a picture's name. One that stands where
        // an option expects its value is taken as that value further down and does not end the
        // options.
        if (!bOptionsEnded && arg == QLatin1String("--")) {
            bOptionsEnded = true;
            continue;
        }
        if (bOptionsEnded || !LooksLikeOption(arg)) {
            state.files.append(arg);
            continue;
        }
        // GNU's forms besides "--output o.png": "--output=o.png", and "-j4" for a short option
        // that takes a value.
        QString strName = arg;
        // Tells "--output=", whose value is attached but empty, from "--output", whose value is
        // the next argument.
        std::optional<QString> attached;
        if (arg.startsWith(QLatin1String("--"))) {
            // Only the first "=" separates, so "--run=sobel:T1=25" gives the name "--run" and the
            // value "sobel:T1=25". A position above 2 asks for at least one character of name;
            // "--=x" stays whole and is reported as unknown.
            if (const qsizetype nEquals = arg.indexOf(QLatin1Char('=')); nEquals > 2) {
                strName = arg.left(nEquals);
                attached = arg.mid(nEquals + 1);
            }
        } else if (arg.size() > 2) {
            // "-j4" becomes "-j" and "4". Everything after the letter is the value, so "-j=4"
            // hands over "=4", which ApplyJobs refuses.
            strName = arg.left(2);
            attached = arg.mid(2);
        }
        const COptionDesc* pOpt = FindOption(strName);
        if (pOpt && attached && !pOpt->bTakesValue && !arg.startsWith(QLatin1String("--")))
            pOpt = nullptr;  // "-hx" is no option of this program
        if (!pOpt) {
            // For "--foo=1" the message names only "--foo"; a short form such as "-x1" is shown
            // whole, since where its name ends is uncertain.
            const bool bLongWithValue = attached && arg.startsWith(QLatin1String("--"));
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "未知的选项 %1")).arg(bLongWithValue ? strName : arg));
            continue;
        }
        // Left before the option is recorded, so "--help=x" is a mistake and not a request for
        // help.
        if (attached && !pOpt->bTakesValue) {
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 不带值")).arg(strName));
            continue;
        }
        // "--jobs 2 -j 4" counts as a repeat because both spellings lead to one row. The second
        // value is still applied, but the noted mistake already decides the outcome.
        if (!pOpt->bRepeatable && state.options.contains(pOpt))
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 给了两次")).arg(QLatin1String(pOpt->pszName)));
        // Recorded before its value is fetched or judged, so the test for repeats and the later
        // checks count an option whose value is missing or wrong.
        state.options.append(pOpt);
        QString strValue;
        if (attached) {
            strValue = *attached;
        } else if (pOpt->bTakesValue) {
            if (i + 1 >= args.size()) {
                NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 需要一个值")).arg(arg));
                continue;
            }
            // Moves the walk past the value, whatever it looks like. That is how "--output -"
            // works; it also means that in "--output --help" the second word is a file name and no
            // request for help.
            strValue = args[++i];
        }
        QString strReason;
        // Called even after an earlier mistake; NoteError then keeps the earlier reason.
        if (!pOpt->pfnApply(state.cl, strValue, strReason))
            NoteError(state, strReason);
    }
}

bool HasOption(const CParseState& state, EOptionPlace place)
{
    for (const COptionDesc* pOpt : state.options)
        if (pOpt->place == place)
            return true;
    return false;
}

bool HasOption(const CParseState& state, const char* pszName)
{
    // Compares with the row's long name, so an option given by its alias is found too: "-j4"
    // answers to "--jobs".
    for (const COptionDesc* pOpt : state.options)
        if (qstrcmp(pOpt->pszName, pszName) == 0)
            return true;
    return false;
}

// Each option where it may stand: an option that is the whole command line stands alone, and
// the run's options need a run.
void CheckPlaces(CParseState& state)
{
    // The options that choose what to do with a picture exclude one another. These tests come
    // before the loop over places so that a clash is what gets reported.
    if (HasOption(state, "--run") && HasOption(state, "--report"))
        NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "--run 与 --report 不能同用")));
    for (const char* pszOther : {"--run", "--report"})
        if (HasOption(state, "--explain") && HasOption(state, pszOther))
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 与 --explain 不能同用")).arg(QLatin1String(pszOther)));
    // With the tests above, this covers all six pairs of --run, --report, --explain and --stats. A
    // further option of this kind needs a test against each of them.
    for (const char* pszOther : {"--run", "--report", "--explain"})
        if (HasOption(state, "--stats") && HasOption(state, pszOther))
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 与 --stats 不能同用")).arg(QLatin1String(pszOther)));
    const bool bRun = HasOption(state, "--run");
    const bool bReport = HasOption(state, "--report");
    const bool bExplain = HasOption(state, "--explain");
    // Counts the options an Alone option tolerates. "--list-commands --json --lang en" has three
    // options, two of them counted here, which leaves 1 and passes; "--version --list-commands"
    // leaves 2 and is refused.
    const qsizetype nSettings = std::count_if(state.options.begin(), state.options.end(), [](const COptionDesc* pOpt) {
        return pOpt->place == EOptionPlace::Setting || pOpt->place == EOptionPlace::WithList;
    });
    // The tests form one chain, so an option gives at most one message, and the first misplaced
    // option on the line is the one reported. "--version --json" passes the Alone test, since
    // --json is not counted, and is caught by the WithList test.
    for (const COptionDesc* pOpt : state.options) {
        const QLatin1String name(pOpt->pszName);
        if (pOpt->place == EOptionPlace::Alone &&
            (state.options.size() - nSettings > 1 || !state.files.isEmpty()))
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 不能与其他参数同用")).arg(name));
        else if (pOpt->place == EOptionPlace::WithRun && !bRun)
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 只能与 --run 同用")).arg(name));
        else if (pOpt->place == EOptionPlace::WithRunOrExplain && !bRun && !bExplain)
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 只能与 --run 或 --explain 同用")).arg(name));
        else if (pOpt->place == EOptionPlace::WithExplain && !bExplain)
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 只能与 --explain 同用")).arg(name));
        else if (pOpt->place == EOptionPlace::WithList && !HasOption(state, "--list-commands"))
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 只能与 --list-commands 同用")).arg(name));
        else if (pOpt->place == EOptionPlace::WithReport && !bReport)
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 只能与 --report 同用")).arg(name));
        else if (pOpt->place == EOptionPlace::WithCommands && !bRun && !bReport && !bExplain)
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 只能与 --run、--explain 或 --report 同用")).arg(name));
        else if (pOpt->place == EOptionPlace::WithOutput && !bRun && !bReport)
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "%1 只能与 --run 或 --report 同用")).arg(name));
    }
}

// A run over many pictures: its folder instead of one output.
void CheckBatch(CParseState& state)
{
    CCommandLine& cl = state.cl;
    if (!cl.strOutput.isEmpty())
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "--output 与 --output-dir 不能同用")));
    if (state.files.isEmpty())
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "没有给出图像")));
    // Refused even when it is the only name.
    if (state.files.contains(QLatin1String("-")))
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "标准输入（-）只有一幅图像：请用 --output 写出它的结果")));
    // No option's handler sets this mode: it is a run that turned out to have a folder. It is set
    // only once the checks above have passed, together with the list that RunBatch works through.
    cl.mode = CCommandLine::EMode::Batch;
    cl.files = state.files;
}

// The report: its picture is --report's, the output an HTML or PDF file.
void CheckReport(CParseState& state)
{
    const CCommandLine& cl = state.cl;
    if (!state.files.isEmpty())
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "给出了不止一幅图像")));
    // The report opens its picture afresh for every command.
    if (cl.strFile == QLatin1String("-"))
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "报告只从文件读取图像，不读标准输入")));
    if (cl.strOutput.isEmpty())
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "缺少 --output")));
    // No return here, so the seed is tested too; if both are wrong, this reason is the one kept.
    if (!ReportFormatOf(cl.strOutput))
        NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "报告的文件名必须以 .html 或 .pdf 结尾")));
    // The table's places express only that --seed needs --report; that it also needs --exercises
    // has to be tested by hand.
    if (HasOption(state, "--seed") && !HasOption(state, "--exercises"))
        NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "--seed 只能与 --exercises 同用")));
}

// The pictures named and the output of a run.
void CheckRun(CParseState& state)
{
    // Called for every mode that gets this far, opening the window and --version included. Reports
    // and batches have rules of their own and leave first; the tests after them rely on that.
    CCommandLine& cl = state.cl;
    if (cl.mode == CCommandLine::EMode::Report)
        return CheckReport(state);
    if (cl.mode == CCommandLine::EMode::Run && !cl.strOutputDir.isEmpty())
        return CheckBatch(state);
    // "-" means standard output only for a plain run.
    const bool bToStandardOutput = cl.mode == CCommandLine::EMode::Run && cl.strOutput == QLatin1String("-");
    // A batch has already left above, so here --jobs has nothing to spread over several files.
    if (HasOption(state, "--jobs"))
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "--jobs 只能与 --output-dir 同用")));
    // With a file name the ending tells the format, so "--output o.png --format bmp" is refused,
    // not settled in favour of one.
    if (HasOption(state, "--format") && !bToStandardOutput)
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "--format 只能与 --output-dir 或 --output - 同用")));
    // The window opens the first of several, as a drop does: a desktop hands over every file
    // chosen to be opened with it.
    if (state.files.size() > 1 && cl.mode != CCommandLine::EMode::Window)
        return NoteError(state, cl.mode == CCommandLine::EMode::Run
                                    ? UiText(QT_TRANSLATE_NOOP("Tavro", "给出了不止一幅图像（--output-dir 可以处理多幅）"))
                                    : UiText(QT_TRANSLATE_NOOP("Tavro", "给出了不止一幅图像")));
    // For a run, an explanation or statistics this is the only name, since more than one was
    // refused above; for the window it is the first of possibly several.
    if (!state.files.isEmpty())
        cl.strFile = state.files.first();
    if (cl.mode == CCommandLine::EMode::Window && cl.strFile == QLatin1String("-"))
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "窗口只打开文件，不读标准输入（--run 可以读）")));
    // The remaining modes need nothing more; the window in particular may open without a picture.
    // What follows applies to the three modes that run commands on one.
    if (cl.mode != CCommandLine::EMode::Run && cl.mode != CCommandLine::EMode::Explain &&
        cl.mode != CCommandLine::EMode::Stats)
        return;
    if (cl.strFile.isEmpty())
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "没有给出图像")));
    if (cl.mode == CCommandLine::EMode::Stats)
        return;
    if (cl.mode == CCommandLine::EMode::Explain) {
        // Negative means not given, as neither handler can store a negative number.
        if (cl.xAt < 0)
            return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "缺少 --at")));
        if (cl.nPane < 0)
            NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "缺少 --pane")));
        // An explanation writes no picture, so it leaves before the tests of --output.
        return;
    }
    if (cl.strOutput.isEmpty())
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "缺少 --output")));
    // Standard output has no name to tell the format by.
    if (bToStandardOutput && !HasOption(state, "--format"))
        return NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "--output - 需要 --format png 或 --format bmp")));
    if (!bToStandardOutput && ImageFormatOf(cl.strOutput).isEmpty())
        NoteError(state, UiText(QT_TRANSLATE_NOOP("Tavro", "输出的文件名必须以 .png 或 .bmp 结尾")));
}

CCommandLine Fail(const QString& strReason)
{
    // Starts from a fresh command line, so nothing half parsed leaves with the mistake. Callers
    // that want the language kept copy it over themselves.
    CCommandLine cl;
    cl.mode = CCommandLine::EMode::Error;
    cl.strError = strReason;
    return cl;
}
} // namespace

// Expects the arguments without the program's own name.
CCommandLine ParseCommandLine(const QStringList& args)
{
    // A desktop starts the program with file: URIs; each stands for the local file it names.
    QStringList names;
    QString strUriError;
    for (const QString& strArg : args) {
        QString strName;
        const EFileUri uri = LocalFileOfUri(strArg, strName);
        // A refused URI stays in the list as it was typed, so the walk still sees every argument
        // and a --help elsewhere on the line is found.
        names.append(uri == EFileUri::Local ? strName : strArg);
        // For a refused URI, strName holds the reason and not a name. Only the first is kept.
        if (uri == EFileUri::Refused && strUriError.isEmpty())
            strUriError = strName;
    }
    CParseState state;
    // Placed before the walk starts, so a refused URI is reported ahead of any other mistake.
    state.strError = strUriError;
    ScanArguments(names, state);
    // Someone who asks for help gets it, whatever else the line holds.
    if (HasOption(state, EOptionPlace::Overrides)) {
        // A fresh one, so mistakes noted during the walk do not reach the caller.
        CCommandLine cl;
        cl.mode = CCommandLine::EMode::Help;
        return cl;
    }
    // Places come first: a misplaced option is reported before a missing picture or output that
    // may only follow from it.
    CheckPlaces(state);
    CheckRun(state);
    if (!state.strError.isEmpty()) {
        // A mistake is still told in the language asked for.
        CCommandLine cl = Fail(state.strError);
        cl.strLanguage = state.cl.strLanguage;
        return cl;
    }
    return state.cl;
}

QString BadNameText(const QString& strName)
{
    // RunBatch uses the same text as the reason for a picture it skips, so a bad name reads alike
    // whether it stops the run or not.
    return UiText(QT_TRANSLATE_NOOP("Tavro", "%1 不是本系统编码（UTF-8）下的有效文件名：请改名后再打开或写入")).arg(strName);
}

CCommandLine ParseCommandLine(int argc, const char* const argv[])
{
    QStringList args, badNames;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        const QString strArg = QFile::decodeName(raw);
        // A name that does not encode back to the same bytes can no longer reach its file. Under
        // UTF-8 a stray byte FF, for instance, decodes to the replacement character, which encodes
        // as the three bytes EF BF BD.
        if (QFile::encodeName(strArg) != raw)
            badNames.append(strArg);
        args.append(strArg);
    }
    CCommandLine cl = ParseCommandLine(args);
    // An earlier mistake is kept as the one to report, and help needs no file.
    if (badNames.isEmpty() || cl.mode == CCommandLine::EMode::Error || cl.mode == CCommandLine::EMode::Help)
        return cl;
    for (const QString& strBad : badNames) {
        // Only a picture among many is skipped; any other name the run needs is a mistake.
        if (cl.mode != CCommandLine::EMode::Batch || !cl.files.contains(strBad)) {
            // The first such name ends the parse. The folder of a batch is a case: it is not among
            // the pictures, and without it no result could be written.
            CCommandLine bad = Fail(BadNameText(strBad));
            bad.strLanguage = cl.strLanguage;
            return bad;
        }
        // The name also stays in cl.files, so it keeps its place in the count and in the list of
        // outputs. RunBatch looks it up here, gives it a cost of 0 and reports it as failed
        // without trying to open it.
        cl.badNames.append(strBad);
    }
    return cl;
}

QString UsageText()
{
    // Plain English whatever --lang says, and written by hand: nothing ties it to kOptions, so a
    // new option, a changed limit such as the 20 exercises or another accepted format has to be
    // entered here as well. The pieces join into one string, so each line needs its own \n.
    return QStringLiteral(
        "Usage:\n"
        "  tavro [FILE]                                       open the program, with FILE if given\n"
        "  tavro --run CMD[:NAME=VALUE...][,CMD...] FILE --output OUT [--pane N]\n"
        "                                                     run commands without a window and write\n"
        "                                                     OUT (.png or .bmp): pane N (0 to 3) at the\n"
        "                                                     picture's size, or the whole 2x2 grid\n"
        "  tavro --run CMD[,CMD...] --output-dir DIR [--pane N] [--format png|bmp] [--jobs N] FILE...\n"
        "                                                     the same on every FILE, writing DIR/NAME.png\n"
        "                                                     (or .bmp), N files at once (default: one a\n"
        "                                                     core); a file that cannot be loaded is\n"
        "                                                     reported and skipped\n"
        "  tavro --report FILE --output REPORT.html|REPORT.pdf [--commands CMD,...] [--full-size]\n"
        "        [--student NAME] [--number NUMBER] [--class CLASS] [--exercises N [--seed S]]\n"
        "                                                     a lab report: every command (or those\n"
        "                                                     listed, in that order) on FILE, each grid\n"
        "                                                     with its parameters, a note, what to look\n"
        "                                                     for and the panes' statistics, as one HTML\n"
        "                                                     page or an A4 PDF; grids wider than 1600\n"
        "                                                     pixels are reduced unless --full-size; with\n"
        "                                                     --exercises, N pixels of each command to\n"
        "                                                     work out by hand (1 to 20; the same seed,\n"
        "                                                     the same pixels) and their answers at the end\n"
        "  tavro --explain CMD[:NAME=VALUE...][,CMD...] FILE --at X,Y --pane N\n"
        "                                                     run the commands as --run does and explain\n"
        "                                                     how pixel (X, Y) of pane N came to be; the\n"
        "                                                     last line is \"result: R G B\"\n"
        "  tavro --stats CMD[:NAME=VALUE...][,CMD...] FILE    run the commands as --run does and print\n"
        "                                                     each pane's min, max, mean, standard\n"
        "                                                     deviation, distinct levels, PSNR against\n"
        "                                                     the picture and histogram (tab-separated)\n"
        "  tavro --list-commands [--json]                     number, short name, ID, menu text and\n"
        "                                                     parameters (NAME=DEFAULT[MIN..MAX]) of each\n"
        "                                                     command; with --json as JSON, both languages\n"
        "  tavro --help | --version\n"
        "  --threads N                                        with --run, --explain or --report: run up to N\n"
        "                                                     of a command's steps at once (the three\n"
        "                                                     thresholds of an edge detection, say); the\n"
        "                                                     results are the same for any N (default: one\n"
        "                                                     a core for one picture, 1 where several\n"
        "                                                     pictures or commands already run at once)\n"
        "  --lang zh|en                                       the interface's language for this run\n"
        "                                                     (window, captions, messages)\n"
        "FILE is a picture: BMP, PNG, JPEG, TIFF, GIF, WebP or PBM/PGM/PPM, told by its content.\n"
        "CMD is a command's short name such as sobel, its ID (ID_SEG_SOBEL) or its number (32794);\n"
        "NAME=VALUE sets one of its parameters (sobel:T1=25:T3=90), the others keep their defaults.\n"
        "@N between commands\n"
        "makes result pane N (1 to 3) the picture the commands after it read\n"
        "(ID_OTHER_SALTPEPPER,@1,ID_SMOOTH_MEDIAN_RECT). A FILE whose name starts\n"
        "with a dash goes after --; a file: URI stands for the file it names.\n"
        "FILE - is the picture on standard input; --output - writes to standard output, in the format\n"
        "--format png|bmp names. Values also follow an option after = (--output=grid.png, -j4).\n"
        "Exit status: 0 success, 1 the picture could not be loaded or the output not written (with\n"
        "--output-dir: some of the pictures), 2 a usage error.\n");
}
