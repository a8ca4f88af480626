#include "cli/console_output.h"

#include "platform/library_messages.h"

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
    PrintLine(stderr, QStringLiteral("tavro: %1 (see tavro --help)").arg(strReason));
    return 2;
}

QString CannotWriteText(const QString& strOutput, const QString& strReason)
{
    return QStringLiteral("cannot write %1: %2").arg(strOutput, strReason);
}
