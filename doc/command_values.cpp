#include "doc/command_values.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {
QString CommandName(const CCommandDesc& cmd)
{
    return QLatin1String(cmd.pszIdName);
}

QString ParamNames(const CCommandDesc& cmd)
{
    QStringList names;
    for (const CParamDesc& param : cmd.Params())
        names.append(QLatin1String(param.pszName));
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(' '));
}
} // namespace

QString FormatParamValue(const CParamDesc& param, double dValue)
{
    if (param.type == EParamType::Int)
        return QString::number(qint64(dValue));
    // Ten significant digits: a value set in steps of 0.05 reads 0.35, not 0.35000000000000003.
    return QString::number(dValue, 'g', 10);
}

QString ParamRangeText(const CParamDesc& param)
{
    QString str = QStringLiteral("%1 to %2").arg(FormatParamValue(param, param.dMin), FormatParamValue(param, param.dMax));
    if (param.type == EParamType::Int && param.dStep != 1)
        str += QStringLiteral(" in steps of %1").arg(FormatParamValue(param, param.dStep));
    return str;
}

bool IsValidParamValue(const CParamDesc& param, double dValue)
{
    if (!std::isfinite(dValue) || dValue < param.dMin || dValue > param.dMax)
        return false;
    if (param.type == EParamType::Int)
        return dValue == std::floor(dValue) && std::fmod(dValue - param.dMin, param.dStep) == 0;
    return true;
}

QString ParamTokens(const CCommandDesc& cmd, const CParamValues& values)
{
    QStringList tokens;
    for (int i = 0; i < cmd.ParamCount(); ++i)
        tokens.append(QStringLiteral("%1=%2").arg(QLatin1String(cmd.aParam[i].pszName),
                                                  FormatParamValue(cmd.aParam[i], values[i])));
    return tokens.join(QLatin1Char(' '));
}

QString FormatCaption(const CCommandDesc& cmd, const CCaptionDesc& caption, const CParamValues& values)
{
    if (!caption.pszText)
        return QString();
    bool bChanged = false;
    for (int nParam : caption.anParam)
        if (nParam >= 0 && values[nParam] != cmd.aParam[nParam].dDefault)
            bChanged = true;
    const char* pszTemplate = bChanged && caption.pszChanged ? caption.pszChanged : caption.pszText;
    // %1 .. %4 stand for the values shown; a text at its defaults may show none of them.
    const QString strTemplate = QCoreApplication::translate("Tavro", pszTemplate);
    QString str;
    for (qsizetype i = 0; i < strTemplate.size(); ++i) {
        const int nSlot = i + 1 < strTemplate.size() && strTemplate[i] == QLatin1Char('%')
                              ? strTemplate[i + 1].digitValue() - 1
                              : -1;
        if (nSlot >= 0 && nSlot < kMaxCaptionValues && caption.anParam[nSlot] >= 0) {
            const int nParam = caption.anParam[nSlot];
            str += FormatParamValue(cmd.aParam[nParam], values[nParam]);
            ++i;
        } else {
            str += strTemplate[i];
        }
    }
    return str;
}

bool SetParamFromText(const CCommandDesc& cmd, const QString& strName, const QString& strValue,
                      CParamValues& values, QString& strError)
{
    const int nParam = cmd.FindParam(strName.toLatin1().constData());
    if (nParam < 0) {
        strError = QStringLiteral("%1 has no parameter %2 (its parameters: %3)")
                       .arg(CommandName(cmd), strName, ParamNames(cmd));
        return false;
    }
    const CParamDesc& param = cmd.aParam[nParam];
    bool bNumber = false;
    const double dValue = param.type == EParamType::Int ? double(strValue.toLongLong(&bNumber))
                                                        : strValue.toDouble(&bNumber);
    if (!bNumber || !std::isfinite(dValue)) {
        strError = QStringLiteral("%1: %2=%3 is not a %4 (%2 takes %5)")
                       .arg(CommandName(cmd), strName, strValue,
                            param.type == EParamType::Int ? QStringLiteral("whole number") : QStringLiteral("number"),
                            ParamRangeText(param));
        return false;
    }
    if (!IsValidParamValue(param, dValue)) {
        strError = QStringLiteral("%1: %2=%3 is out of range (%2 takes %4)")
                       .arg(CommandName(cmd), strName, strValue, ParamRangeText(param));
        return false;
    }
    values[nParam] = dValue;
    return true;
}

bool ParseCommandCall(const QString& strToken, CCommandCall& call, QString& strError)
{
    const QStringList parts = strToken.split(QLatin1Char(':'));
    const QString strCmd = parts[0].trimmed();
    bool bNumber = false;
    const uint nNumber = strCmd.toUInt(&bNumber);
    const CCommandDesc* pCmd = bNumber ? FindCommandDesc(nNumber) : FindCommandDescByName(strCmd.toUtf8().constData());
    if (!pCmd) {
        strError = QStringLiteral("unknown command %1").arg(strCmd);
        return false;
    }
    CCommandCall result{pCmd->nID, DefaultValues(*pCmd)};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype nEquals = parts[i].indexOf(QLatin1Char('='));
        if (nEquals <= 0) {
            strError = QStringLiteral("%1: \"%2\" is not NAME=VALUE (its parameters: %3)")
                           .arg(CommandName(*pCmd), parts[i], ParamNames(*pCmd));
            return false;
        }
        if (!SetParamFromText(*pCmd, parts[i].left(nEquals).trimmed(), parts[i].mid(nEquals + 1).trimmed(),
                              result.values, strError))
            return false;
    }
    call = result;
    return true;
}

QString PlainMenuText(const QString& strText)
{
    static const QRegularExpression s_reMnemonic(QStringLiteral("\\(&.\\)$"));
    QString strPlain = strText.section(QLatin1Char('\t'), 0, 0);
    strPlain.remove(s_reMnemonic);
    strPlain.remove(QLatin1Char('&'));
    return strPlain.trimmed();
}
