#pragma once

// The help: what every gesture, shortcut and column of the window does, in one text shipped
// with the program (ui/help/hilfe.html) and shown in the owner's font. It is not modal, so
// that what it says can be tried beside it.

#include <QWidget>

class QTextBrowser;

namespace ui {

class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *owner = nullptr);

    QTextBrowser *browser() const { return browser_; }

private:
    QTextBrowser *browser_ = nullptr;
};

} // namespace ui
