#pragma once

// The application object. It chooses the window's language: --language de|en among the
// arguments (taken out of them, as Qt takes its own), else VELMORA_LANGUAGE, else the desktop's
// language. Its default error handler: an exception that escapes any event handler is caught
// here, its message shown, and the program goes on with its state as the handler left it.

#include <QApplication>

#include <functional>

namespace ui {

class VelmoraApplication : public QApplication
{
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const QString &message)>;

    VelmoraApplication(int &argc, char **argv);

    // Shows the message in a critical message box unless another reporter is set.
    void setErrorReporter(ErrorReporter reporter);
    void report(const QString &message) const { reporter_(message); }
    // What the window says that is no failure, as a file fitted to the panel: an information
    // box unless another reporter is set.
    void setNoticeReporter(ErrorReporter reporter);
    void notice(const QString &message) const { noticeReporter_(message); }
    // What the window asks with two answers, as whether to fit nodes outside the panel: a
    // question box unless another asker is set. True for the first answer.
    using Asker
        = std::function<bool(const QString &message, const QString &accept, const QString &reject)>;
    void setAsker(Asker asker);
    bool ask(const QString &message, const QString &accept, const QString &reject) const
    {
        return asker_(message, accept, reject);
    }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    ErrorReporter reporter_;
    ErrorReporter noticeReporter_;
    Asker asker_;
};

// Reports a failure the way an error escaping a handler is reported: through the application's
// reporter, or in a message box where the application is a plain QApplication.
void ReportError(const QString &message);
// Says a notice the same way, through the application's notice reporter or in a box.
void ReportNotice(const QString &message);
// Asks the question the same way, through the application's asker or in a box; true for accept.
bool AskUser(const QString &message, const QString &accept, const QString &reject);

} // namespace ui
