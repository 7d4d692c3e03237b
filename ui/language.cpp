/*
 * Chooses the window's language and installs its translation. ChooseLanguage decides on a code
 * from the setting or the desktop's list, and UseLanguage loads the matching file. One shared
 * Installed state holds the translator in use; while there is none, the language counts as German.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTranslator>

namespace ui {

namespace {

    struct Installed
    {
        // Means something only while Translator is set.
        QString Language;
        // Owned by the application, so that it goes with it; none for German.
        QPointer<QTranslator> Translator;
    };

    Installed &installed()
    {
        static Installed state;
        return state;
    }

    // "en", "en-US", "en_GB": the language is what comes before the region.
    QString languageOf(const QString &tag)
    {
        return tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    }

} // namespace

QStringList OfferedLanguages()
{
    QStringList offered { QString::fromLatin1(kGerman) };
    offered << QString::fromLatin1(VELMORA_TRANSLATED_LANGUAGES)
                   .split(QLatin1Char(','), Qt::SkipEmptyParts);
    return offered;
}

std::string OfferedLanguagesText()
{
    // German is in the list at least, so takeLast has an entry to take. Three languages would read
    // as "de, en or fr".
    QStringList offered = OfferedLanguages();
    const QString last = offered.takeLast();
    return (offered.isEmpty() ? last : offered.join(QStringLiteral(", ")) + " or " + last)
        .toStdString();
}

QString ChooseLanguage(
    const QString &setting, const QStringList &uiLanguages, const QStringList &offered)
{
    // A setting that is not offered gives German at once; the desktop's languages are not tried.
    if (!setting.isEmpty()) {
        const QString asked = languageOf(setting);
        return offered.contains(asked) ? asked : QString::fromLatin1(kGerman);
    }
    for (const QString &tag : uiLanguages) {
        if (offered.contains(languageOf(tag)))
            return languageOf(tag);
    }
    return QString::fromLatin1(kGerman);
}

QStringList TranslationFolders()
{
    return { QDir(QCoreApplication::applicationDirPath())
                 .filePath(QStringLiteral("../share/velmora/translations")) };
}

bool UseLanguage(const QString &language, const QStringList &folders)
{
    Installed &state = installed();
    // The QPointer turns null with this, so German and a failed load both leave CurrentLanguage at
    // "de", not at the language before.
    delete state.Translator; // which takes it out of the application's translators
    if (language == QLatin1String(kGerman))
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    for (const QString &folder : folders) {
        // The first folder that holds the translation wins.
        if (translator->load(QStringLiteral("velmora_") + language, folder)) {
            QCoreApplication::installTranslator(translator);
            state.Translator = translator;
            state.Language = language;
            return true;
        }
    }
    delete translator;
    return false;
}

QString CurrentLanguage()
{
    const Installed &state = installed();
    return state.Translator ? state.Language : QString::fromLatin1(kGerman);
}

} // namespace ui
