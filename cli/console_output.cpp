#include "cli/console_output.h"

#include "lang/language.h"
#include "lang/res_string.h"
#include "platform/library_messages.h"
#include "res/resource.h"

void PrintLine(std::FILE* pOut, const QString& strText)
{
    if (pOut == stderr) {
        // Past the libraries' lines, which are caught while they decode.
        WriteStandardError((strText + QLatin1Char('\n')).toUtf8());
        return;
    }
    std::fprintf(pOut, "%s\n", strText.toUtf8().constData());
}

int UsageError(const QString& strReason)
{
    PrintLine(stderr, QStringLiteral("tavro: ") + UiText(QT_TRANSLATE_NOOP("Tavro", "%1（见 tavro --help）")).arg(strReason));
    return 2;
}

QString CannotWriteText(const QString& strOutput, const QString& strReason)
{
    // In the window's words for a save that failed.
    return ResString(IDS_CANNOT_SAVE).arg(strOutput, strReason);
}
