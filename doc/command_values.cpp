/*
 * Turns the parameter values of a command into text and reads them back. ParseCommandCall splits a
 * token at its colons, finds the command, starts from its defaults and hands each name and value
 * to SetParamFromText, which checks the spelling, converts the number and asks IsValidParamValue
 * about the range. FormatParamValue writes the numbers for captions, tokens and range texts alike,
 * so that they read the same everywhere. Failures come back as false with a message in strError,
 * and the caller's values or call are written only once everything has passed.
 */
#include "doc/command_values.h"

#include "res/translate_mark.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <utility>

namespace {
// A message in the interface's language (the English is installed by whoever starts the program).
QString Tr(const char* pszText)
{
    return QCoreApplication::translate("Tavro", pszText);
}

QString CommandName(const CCommandDesc& cmd)
{
    return QLatin1String(cmd.pszIdName);
}

// Plain digits, a minus before a negative number and, for a real one, a point and digits
// after it: what "5 ", "+5", "0x10" or "1e1" mean is not asked.
bool IsPlainNumber(const QString& str, bool bWhole)
{
    // Anchoring makes the pattern cover the whole string, so "5 " fails instead of matching at its
    // 5. The real pattern wants digits on both sides of the point: "5." and ".5" fail.
    static const QRegularExpression s_reWhole(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+")));
    static const QRegularExpression s_reReal(
        QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+(\\.[0-9]+)?")));
    if (!(bWhole ? s_reWhole : s_reReal).match(str).hasMatch())
        return false;
    // A minus before nothing but zeros is a sign the number does not have.
    if (str.startsWith(QLatin1Char('-'))) {
        // One digit from 1 to 9 is enough: "-0.5" passes at its 5, while "-0" and "-0.0" run
        // through to the false below.
        for (const QChar ch : str)
            if (ch >= QLatin1Char('1') && ch <= QLatin1Char('9'))
                return true;
        return false;
    }
    return true;
}

QString ParamNames(const CCommandDesc& cmd)
{
    QStringList names;
    for (const CParamDesc& param : cmd.Params())
        names.append(QLatin1String(param.pszName));
    return names.isEmpty() ? Tr(QT_TRANSLATE_NOOP("Tavro", "无")) : names.join(QLatin1Char(' '));
}
} // namespace

QString FormatParamValue(const CParamDesc& param, double dValue)
{
    // Written as an integer, a whole number never takes the exponent form that 'g' switches to for
    // large values.
    if (param.type == EParamType::Int)
        return QString::number(qint64(dValue));
    // Ten significant digits: a value set in steps of 0.05 reads 0.35, not 0.35000000000000003.
    return QString::number(dValue, 'g', 10);
}

QString ParamRangeText(const CParamDesc& param)
{
    QString str = Tr(QT_TRANSLATE_NOOP("Tavro", "%1 到 %2")).arg(FormatParamValue(param, param.dMin), FormatParamValue(param, param.dMax));
    // Only whole numbers are held to their step by IsValidParamValue, so a real parameter's step
    // is not mentioned.
    if (param.type == EParamType::Int && param.dStep != 1)
        str += Tr(QT_TRANSLATE_NOOP("Tavro", "，步长 %1")).arg(FormatParamValue(param, param.dStep));
    return str;
}

bool IsValidParamValue(const CParamDesc& param, double dValue)
{
    // NaN compares false with both bounds and would slip through without the isfinite test.
    if (!std::isfinite(dValue) || dValue < param.dMin || dValue > param.dMax)
        return false;
    // Steps count from dMin, not from zero: with a minimum of 1 and a step of 2, 3 passes (fmod(2,
    // 2) is 0) and 4 does not (fmod(3, 2) is 1). dStep must not be 0, as fmod would then give NaN
    // and refuse every value.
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

namespace {
// The slot after the parameters'.
int MeasureSlot(const CCaptionDesc& caption)
{
    // Parameters fill the slots from the front and a negative entry ends them: {2, 0, -1, ...}
    // gives 2, so the measure is written where the text says %3.
    int n = 0;
    while (n < kMaxCaptionValues && caption.anParam[n] >= 0)
        ++n;
    return n;
}
} // namespace

QString FormatCaption(const CCommandDesc& cmd, const CCaptionDesc& caption, const CParamValues& values,
                      const QString& strMeasure)
{
    if (!caption.pszText)
        return QString();
    // Only parameters the caption refers to count; changing another one leaves the fixed text in
    // place.
    bool bChanged = false;
    for (int nParam : caption.anParam)
        if (nParam >= 0 && values[nParam] != cmd.aParam[nParam].dDefault)
            bChanged = true;
    const char* pszTemplate = bChanged && caption.pszChanged ? caption.pszChanged : caption.pszText;
    // %1 .. %4 stand for the values shown; a text at its defaults may show none of them.
    const QString strTemplate = QCoreApplication::translate("Tavro", pszTemplate);
    QString str;
    // One pass over the template: inserted text is not scanned again, so a percent sign in
    // strMeasure stays as it is. A percent sign without a usable slot is copied literally.
    for (qsizetype i = 0; i < strTemplate.size(); ++i) {
        // The slot counts from 0, so "%1" gives 0; "%0", a non-digit or a percent sign at the very
        // end gives a negative number.
        const int nSlot = i + 1 < strTemplate.size() && strTemplate[i] == QLatin1Char('%')
                              ? strTemplate[i + 1].digitValue() - 1
                              : -1;
        if (nSlot >= 0 && nSlot < kMaxCaptionValues && caption.anParam[nSlot] >= 0) {
            const int nParam = caption.anParam[nSlot];
            str += FormatParamValue(cmd.aParam[nParam], values[nParam]);
            ++i;
        } else if (caption.bMeasured && nSlot >= 0 && nSlot == MeasureSlot(caption)) {
            str += strMeasure;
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
        // One arg call with all the strings fills the places together, so a "%1" typed by the user
        // is not taken for a place.
        strError = Tr(QT_TRANSLATE_NOOP("Tavro", "%1 没有参数 %2（它的参数：%3）"))
                       .arg(CommandName(cmd), QuotedValue(strName), ParamNames(cmd));
        return false;
    }
    const CParamDesc& param = cmd.aParam[nParam];
    const bool bWhole = param.type == EParamType::Int;
    bool bNumber = IsPlainNumber(strValue, bWhole);
    // The conversion sets bNumber again: digits too many for 64 bits are well spelled but still
    // fail here.
    const double dValue = !bNumber ? 0 : bWhole ? double(strValue.toLongLong(&bNumber)) : strValue.toDouble(&bNumber);
    if (!bNumber || !std::isfinite(dValue)) {
        strError = (bWhole ? Tr(QT_TRANSLATE_NOOP("Tavro", "%1：%2=%3 不是整数（%2 取 %4）"))
                           : Tr(QT_TRANSLATE_NOOP("Tavro", "%1：%2=%3 不是数（%2 取 %4）")))
                       .arg(CommandName(cmd), strName, QuotedValue(strValue), ParamRangeText(param));
        return false;
    }
    if (!IsValidParamValue(param, dValue)) {
        strError = Tr(QT_TRANSLATE_NOOP("Tavro", "%1：%2=%3 超出范围（%2 取 %4）"))
                       .arg(CommandName(cmd), strName, QuotedValue(strValue), ParamRangeText(param));
        return false;
    }
    values[nParam] = dValue;
    return true;
}

bool ParseCommandCall(const QString& strToken, CCommandCall& call, QString& strError)
{
    // split returns at least one part even for an empty token, so parts[0] exists.
    const QStringList parts = strToken.split(QLatin1Char(':'));
    const QString strCmd = parts[0].trimmed();
    bool bNumber = false;
    const uint nNumber = strCmd.toUInt(&bNumber);
    const CCommandDesc* pCmd = bNumber ? FindCommandDesc(nNumber) : FindCommandDescByName(strCmd.toUtf8().constData());
    if (!pCmd) {
        strError = Tr(QT_TRANSLATE_NOOP("Tavro", "未知的命令 %1")).arg(QuotedValue(strCmd));
        return false;
    }
    CCommandCall result{pCmd->nID, DefaultValues(*pCmd)};
    bool abNamed[kMaxParams] = {};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // The first equals sign divides name from value: "T1=2=3" leaves "2=3", which is then
        // refused as a number. Position 0 means an empty name and -1 no sign at all, as after a
        // trailing colon.
        const qsizetype nEquals = parts[i].indexOf(QLatin1Char('='));
        if (nEquals <= 0) {
            strError = Tr(QT_TRANSLATE_NOOP("Tavro", "%1：“%2” 不是 名称=值 的形式（它的参数：%3）"))
                           .arg(CommandName(*pCmd), QuotedValue(parts[i]), ParamNames(*pCmd));
            return false;
        }
        const QString strName = parts[i].left(nEquals);
        // Which of two values was meant is not for the program to guess.
        const int nParam = pCmd->FindParam(strName.toLatin1().constData());
        // exchange marks the parameter as named and tells whether it already was. An unknown name
        // has no index to mark and is left for SetParamFromText to report.
        if (nParam >= 0 && std::exchange(abNamed[nParam], true)) {
            strError = Tr(QT_TRANSLATE_NOOP("Tavro", "%1：%2 给了两次")).arg(CommandName(*pCmd), strName);
            return false;
        }
        if (!SetParamFromText(*pCmd, strName, parts[i].mid(nEquals + 1), result.values, strError))
            return false;
    }
    call = result;
    return true;
}

QString QuotedValue(const QString& strValue)
{
    constexpr qsizetype kMostQuoted = 40;
    QString str;
    for (const QChar ch : strValue.left(kMostQuoted)) {
        // A message is one line: a control character shows as its code.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            str += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        else
            str += ch;
    }
    // The limit counts characters before escaping, so 40 tabs come out as 160 characters without
    // the dots.
    return strValue.size() <= kMostQuoted ? str : str + QStringLiteral("...");
}

QString PlainMenuText(const QString& strText)
{
    static const QRegularExpression s_reMnemonic(QStringLiteral("\\(&.\\)$"));
    // The shortcut after the tab goes first, since the mnemonic pattern matches only at the end.
    // "(&S)" must go before the lone ampersands, or "(S)" would remain.
    QString strPlain = strText.section(QLatin1Char('\t'), 0, 0);
    strPlain.remove(s_reMnemonic);
    strPlain.remove(QLatin1Char('&'));
    return strPlain.trimmed();
}
