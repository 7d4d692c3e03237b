#pragma once

// The QtTest main of every window test, the cell's and the window's: without a display a
// QApplication aborts, so the offscreen platform is chosen unless the caller asked for
// another. What the window keeps in the user's state folder goes to a temporary one. The
// window speaks German, whatever the desktop's language, unless VELMORA_TEST_LANGUAGE names
// another: the tests read its texts.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// How long a test waits for a window to be shown or activated: only a guard against a hang, far
// beyond what the first painting of a window takes on a loaded machine under the sanitizers.
inline constexpr int kWindowPatienceMs = 60000;

template <typename Test, typename Application = QApplication>
int runOffscreenTest(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    qputenv("VELMORA_LANGUAGE", qEnvironmentVariable("VELMORA_TEST_LANGUAGE", "de").toLatin1());
    Application app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
