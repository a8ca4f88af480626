#include "lang/language.h"

#include "platform/settings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
const char* const kLanguageKey = "Settings/Language";

// The translators stay installed for the rest of the program's run.
QTranslator& AppTranslator()
{
    static QTranslator s_translator;
    return s_translator;
}

QTranslator& QtTranslator()
{
    static QTranslator s_translator;
    return s_translator;
}

EUiLanguage s_eCurrent = EUiLanguage::Chinese;
} // namespace

std::optional<EUiLanguage> ParseLanguageName(const QString& strName)
{
    if (strName == QLatin1String("zh"))
        return EUiLanguage::Chinese;
    if (strName == QLatin1String("en"))
        return EUiLanguage::English;
    return std::nullopt;
}

QString LanguageName(EUiLanguage eLanguage)
{
    return eLanguage == EUiLanguage::English ? QStringLiteral("en") : QStringLiteral("zh");
}

EUiLanguage StoredLanguage()
{
    const QString strName = OpenSettings()->value(QLatin1String(kLanguageKey)).toString();
    return ParseLanguageName(strName).value_or(EUiLanguage::Chinese);
}

void StoreLanguage(EUiLanguage eLanguage)
{
    OpenSettings()->setValue(QLatin1String(kLanguageKey), LanguageName(eLanguage));
}

void SetUiLanguage(EUiLanguage eLanguage)
{
    QTranslator& app = AppTranslator();
    QTranslator& qt = QtTranslator();
    QCoreApplication::removeTranslator(&app);
    QCoreApplication::removeTranslator(&qt);
    s_eCurrent = eLanguage;
    if (eLanguage == EUiLanguage::English) {
        // Qt's own texts are English already; the program's come from its resources.
        if (app.isEmpty())
            (void)app.load(QStringLiteral(":/tavro/i18n/tavro_en.qm"));
        if (!app.isEmpty())
            QCoreApplication::installTranslator(&app);
    } else {
        // Qt's own dialogs (file choice, page set-up) speak the program's language where the
        // system has their Chinese texts.
        if (qt.isEmpty())
            (void)qt.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!qt.isEmpty())
            QCoreApplication::installTranslator(&qt);
    }
}

EUiLanguage CurrentUiLanguage()
{
    return s_eCurrent;
}

void StartUiLanguage(const QString& strCommandLine)
{
    SetUiLanguage(ParseLanguageName(strCommandLine).value_or(StoredLanguage()));
}

QString UiText(const char* pszSource)
{
    return QCoreApplication::translate("Tavro", pszSource);
}

QString TextIn(EUiLanguage eLanguage, const char* pszSource)
{
    if (eLanguage == EUiLanguage::Chinese)
        return QString::fromUtf8(pszSource);
    // A translator of its own, so that the one the interface uses stays as it is.
    static QTranslator s_english;
    if (s_english.isEmpty())
        (void)s_english.load(QStringLiteral(":/tavro/i18n/tavro_en.qm"));
    const QString strText = s_english.translate("Tavro", pszSource);
    return strText.isEmpty() ? QString::fromUtf8(pszSource) : strText;
}
