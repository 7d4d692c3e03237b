#pragma once

// The language the window speaks, named by its code: "de", "en", ... Its texts are German; a
// translation, one .qm file a language, gives them in another. Which languages there are is
// said once, by the translations the build makes (VELMORA_TRANSLATED_LANGUAGES). The choice is
// made once, as the application starts.

#include <QString>
#include <QStringList>

#include <string>

namespace ui {

inline constexpr char kGerman[] = "de";

// German, then every language the build has a translation for.
QStringList OfferedLanguages();

// "de or en": the offered languages, as a message names them.
std::string OfferedLanguagesText();

// setting: VELMORA_LANGUAGE's value, which decides where it is set ("en", "en_GB", "de").
// Otherwise the desktop's languages in the order the user prefers them (QLocale::uiLanguages:
// "en-GB", "de", "C", ...): the first that is offered. Any other language, C and no language
// at all give German.
QString ChooseLanguage(
    const QString &setting, const QStringList &uiLanguages, const QStringList &offered);

// Where the translations are looked for: beside the program, in ../share/velmora/translations,
// which is where they are installed and where the build puts them.
QStringList TranslationFolders();

// Makes the language the one text() gives, in place of the one before. German needs no file; a
// translation that none of the folders holds leaves the German texts, and returns false.
bool UseLanguage(const QString &language, const QStringList &folders = TranslationFolders());

// The language text() gives now.
QString CurrentLanguage();

} // namespace ui
