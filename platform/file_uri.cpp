/*
 * Turns a file: URI into a local file name in stages: match the scheme, check and cut off the
 * host, reject a bare ? or #, decode the escapes to bytes, and test that the bytes survive the
 * trip through QString. After the scheme matches, a failing stage returns at once through Refuse,
 * which puts the reason where the name would have gone.
 */
#include "platform/file_uri.h"

#include <QByteArray>
#include <QCoreApplication>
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
            return Refuse(strResult, QCoreApplication::translate("Tavro", "%1 是另一台机器（%2）上的文件").arg(strArg, strHost));
        if (nSlash < 0)
            return Refuse(strResult, QCoreApplication::translate("Tavro", "%1 没有指明文件").arg(strArg));
        strPath = strPath.mid(nSlash);
    }
    // In a URI these start a query and a fragment; a name that holds them has them escaped.
    if (strPath.contains(QLatin1Char('?')) || strPath.contains(QLatin1Char('#')))
        return Refuse(strResult, QCoreApplication::translate("Tavro", "%1 含有 ? 或 #（文件名中的这两个字符写作 %3F 和 %23）")
                                     .arg(strArg));

    // Collected as bytes because one character may take several escapes: %C3%A9 is two bytes but a
    // single letter in UTF-8.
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
        // The bounds test covers both digits, as nLow is looked up only when nHigh was valid. %2F
        // gives 2 * 16 + 15 = 47, a slash; a name ending in %2 is refused.
        const int nHigh = i + 2 < strPath.size() ? HexDigit(strPath[i + 1]) : -1;
        const int nLow = nHigh >= 0 ? HexDigit(strPath[i + 2]) : -1;
        if (nLow < 0)
            return Refuse(strResult, QCoreApplication::translate("Tavro", "%1 中的 % 后面不是两位十六进制数字").arg(strArg));
        name += char(nHigh * 16 + nLow);
        i += 2;
    }
    if (name.contains('\0'))
        return Refuse(strResult, QCoreApplication::translate("Tavro", "%1 指的文件名含有 NUL 字节，文件名不能含有它").arg(strArg));
    // The bytes must come back from the string the program works with, as a name given outright must.
    strResult = QFile::decodeName(name);
    // Decoding replaces bytes that are invalid in the encoding, such as a lone %FF in UTF-8, so
    // the string would name a different file.
    if (QFile::encodeName(strResult) != name)
        return Refuse(strResult, QCoreApplication::translate("Tavro", "%1 不是本系统编码（UTF-8）下的有效文件名：请改名后再打开")
                                     .arg(strArg));
    return EFileUri::Local;
}
