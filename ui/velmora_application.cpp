/*
 * Sets the window's language at start-up and carries errors, notices and questions to the user
 * through handlers that can be replaced. ReportError(), ReportNotice() and AskUser() look up the
 * running application and use its handler, or open the default box themselves when it is not a
 * VelmoraApplication. notify() sends exceptions from event handlers down the same error path. The
 * setters turn an empty function into the default box, so the stored handlers can be called
 * without a check.
 */
#include "ui/velmora_application.h"

#include "ui/language.h"
#include "ui/texts.h"

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <cstring>
#include <exception>

namespace ui {

namespace {

    void showErrorBox(const QString &message)
    {
        // With no active window the parent is null and the box stands on its own. The call returns
        // only once the box is dismissed.
        QMessageBox::critical(QApplication::activeWindow(), text(texts::kFormCaption), message);
    }

    void showNoticeBox(const QString &message)
    {
        QMessageBox::information(QApplication::activeWindow(), text(texts::kFormCaption), message);
    }

    bool askInBox(const QString &message, const QString &accept, const QString &reject)
    {
        QMessageBox box(QMessageBox::Question, text(texts::kFormCaption), message,
            QMessageBox::NoButton, QApplication::activeWindow());
        QPushButton *yes = box.addButton(accept, QMessageBox::AcceptRole);
        QPushButton *no = box.addButton(reject, QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        // Escape and closing the box count as the rejecting answer, while Enter takes the
        // accepting one set as default.
        box.setEscapeButton(no);
        box.exec();
        // The buttons are compared because exec() returns no standard button code for buttons
        // added with their own text.
        return box.clickedButton() == yes;
    }

    // Takes "--language NAME" or "--language=NAME" out of the arguments and returns NAME, or
    // an empty text where the arguments hold neither.
    QString takeLanguageArgument(int &argc, char **argv)
    {
        constexpr char kOption[] = "--language";
        // sizeof counts the closing NUL, so one is taken off: 10 characters for "--language".
        constexpr size_t kLength = sizeof kOption - 1;
        for (int i = 1; i < argc; ++i) {
            int taken = 0;
            const char *name = nullptr;
            // A last "--language" with no name after it fails this test and, having no '=', the
            // next one too, so it stays among the arguments.
            if (std::strcmp(argv[i], kOption) == 0 && i + 1 < argc) {
                taken = 2;
                name = argv[i + 1];
            } else if (std::strncmp(argv[i], kOption, kLength) == 0 && argv[i][kLength] == '=') {
                taken = 1;
                name = argv[i] + kLength + 1;
            } else {
                continue;
            }
            const QString language = QString::fromLocal8Bit(name);
            // For {prog, --language, de, file} argc is 4, i is 1 and taken is 2: file moves to
            // slot 1, the null pointer to slot 2, and argc becomes 2. Only the first match is
            // taken out.
            for (int j = i; j + taken <= argc; ++j)
                argv[j] = argv[j + taken]; // argv[argc] is the null pointer, and moves too
            argc -= taken;
            return language;
        }
        return {};
    }

} // namespace

VelmoraApplication::VelmoraApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , reporter_(showErrorBox)
    , noticeReporter_(showNoticeBox)
    , asker_(askInBox)
{
    // QApplication has already removed its own options here. argc is the caller's variable, so the
    // caller sees the shortened list as well.
    QString asked = takeLanguageArgument(argc, argv);
    // "--language=" with nothing behind it is taken out too, but counts as not given.
    if (asked.isEmpty())
        asked = qEnvironmentVariable("VELMORA_LANGUAGE");
    UseLanguage(ChooseLanguage(asked, QLocale::system().uiLanguages(), OfferedLanguages()));
}

void VelmoraApplication::setErrorReporter(ErrorReporter reporter)
{
    reporter_ = reporter ? std::move(reporter) : ErrorReporter(showErrorBox);
}

void VelmoraApplication::setNoticeReporter(ErrorReporter reporter)
{
    noticeReporter_ = reporter ? std::move(reporter) : ErrorReporter(showNoticeBox);
}

void ReportNotice(const QString &message)
{
    if (auto *app = qobject_cast<VelmoraApplication *>(QCoreApplication::instance()))
        app->notice(message);
    else
        showNoticeBox(message);
}

void VelmoraApplication::setAsker(Asker asker)
{
    asker_ = asker ? std::move(asker) : Asker(askInBox);
}

bool AskUser(const QString &message, const QString &accept, const QString &reject)
{
    if (auto *app = qobject_cast<VelmoraApplication *>(QCoreApplication::instance()))
        return app->ask(message, accept, reject);
    return askInBox(message, accept, reject);
}

void ReportError(const QString &message)
{
    if (auto *app = qobject_cast<VelmoraApplication *>(QCoreApplication::instance()))
        app->report(message);
    else
        showErrorBox(message);
}

// Qt delivers events through here, so an exception stops at the innermost delivery under way and
// does not unwind through Qt's event loop. The event is then returned as not handled.
bool VelmoraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reporter_(QString::fromUtf8(error.what()));
    } catch (...) {
        reporter_(text(texts::kUnknownError));
    }
    return false;
}

} // namespace ui
