#include "ui/velmora_application.h"

#include "ui/texts.h"

#include <QMessageBox>

#include <exception>

namespace ui {

namespace {

    void showErrorBox(const QString &message)
    {
        QMessageBox::critical(
            QApplication::activeWindow(), QString::fromUtf8(texts::kFormCaption), message);
    }

} // namespace

VelmoraApplication::VelmoraApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , reporter_(showErrorBox)
{ }

void VelmoraApplication::setErrorReporter(ErrorReporter reporter)
{
    reporter_ = reporter ? std::move(reporter) : ErrorReporter(showErrorBox);
}

void ReportError(const QString &message)
{
    if (auto *app = qobject_cast<VelmoraApplication *>(QCoreApplication::instance()))
        app->report(message);
    else
        showErrorBox(message);
}

bool VelmoraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reporter_(QString::fromUtf8(error.what()));
    } catch (...) {
        reporter_(QString::fromUtf8(texts::kUnknownError));
    }
    return false;
}

} // namespace ui
