// The interface's language: Simplified Chinese, the texts as the sources hold them, or English,
// from res/translations/tavro_en.ts, built into the program. The choice made in the View menu is
// kept in the settings; without one the program speaks Chinese, whatever the system's locale.
#pragma once

#include <QString>

#include <optional>

enum class EUiLanguage { Chinese, English };

// "zh" and "en", as the command line and the settings name them.
std::optional<EUiLanguage> ParseLanguageName(const QString& strName);
QString LanguageName(EUiLanguage eLanguage);

// The choice kept in the settings: Chinese when there is none (or it names no language).
EUiLanguage StoredLanguage();
void StoreLanguage(EUiLanguage eLanguage);

// Puts the application's texts, and those of Qt's own dialogs, in eLanguage from now on.
// Needs the application object. Widgets get a LanguageChange event when the language changes.
void SetUiLanguage(EUiLanguage eLanguage);
EUiLanguage CurrentUiLanguage();

// At start-up: the language named on the command line ("zh", "en"), or else the stored choice.
void StartUiLanguage(const QString& strCommandLine);

// The text that stands for the Chinese text pszSource in the current language.
QString UiText(const char* pszSource);
// The same text in eLanguage, whichever language the interface is in.
QString TextIn(EUiLanguage eLanguage, const char* pszSource);
