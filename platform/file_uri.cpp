#include "platform/file_uri.h"

#include <QByteArray>
#include <QFile>
#include <QSysInfo>

namespace {
int HexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

bool IsThisMachine(const QString& strHost)
{
    return strHost.isEmpty() || strHost.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           strHost.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

EFileUri Refuse(QString& strResult, const QString& strReason)
{
    strResult = strReason;
    return EFileUri::Refused;
}
} // namespace

EFileUri LocalFileOfUri(const QString& strArg, QString& strResult)
{
    const QLatin1String scheme("file:/");
    if (!strArg.startsWith(scheme, Qt::CaseInsensitive))
        return EFileUri::NotAUri;
    QString strPath = strArg.mid(scheme.size() - 1);
    if (strPath.startsWith(QLatin1String("//"))) {
        const qsizetype nSlash = strPath.indexOf(QLatin1Char('/'), 2);
        const QString strHost = strPath.mid(2, nSlash < 0 ? -1 : nSlash - 2);
        if (!IsThisMachine(strHost))
            return Refuse(strResult, QStringLiteral("%1 is a file on another machine (%2)").arg(strArg, strHost));
        if (nSlash < 0)
            return Refuse(strResult, QStringLiteral("%1 names no file").arg(strArg));
        strPath = strPath.mid(nSlash);
    }
    // In a URI these start a query and a fragment; a name that holds them has them escaped.
    if (strPath.contains(QLatin1Char('?')) || strPath.contains(QLatin1Char('#')))
        return Refuse(strResult, QStringLiteral("%1 holds a ? or a # (in a file's name they are written %3F and %23)")
                                     .arg(strArg));

    QByteArray name;
    for (qsizetype i = 0; i < strPath.size(); ++i) {
        if (strPath[i] != QLatin1Char('%')) {
            // The text up to the next escape, whole, so that no character is cut in two.
            qsizetype nEnd = strPath.indexOf(QLatin1Char('%'), i);
            if (nEnd < 0)
                nEnd = strPath.size();
            name += QStringView(strPath).mid(i, nEnd - i).toUtf8();
            i = nEnd - 1;
            continue;
        }
        const int nHigh = i + 2 < strPath.size() ? HexDigit(strPath[i + 1]) : -1;
        const int nLow = nHigh >= 0 ? HexDigit(strPath[i + 2]) : -1;
        if (nLow < 0)
            return Refuse(strResult, QStringLiteral("%1 has a % not followed by two hexadecimal digits").arg(strArg));
        name += char(nHigh * 16 + nLow);
        i += 2;
    }
    if (name.contains('\0'))
        return Refuse(strResult, QStringLiteral("%1 names a file with a NUL byte, which no name can hold").arg(strArg));
    // The bytes must come back from the string the program works with, as a name given outright must.
    strResult = QFile::decodeName(name);
    if (QFile::encodeName(strResult) != name)
        return Refuse(strResult, QStringLiteral("%1 is not a valid name in this system's encoding (UTF-8): "
                                                "rename it to open it")
                                     .arg(strArg));
    return EFileUri::Local;
}
