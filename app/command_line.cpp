/*
 * Two separate scans of the raw argv, run before any application object exists: one picks a ready
 * text for help or version, the other builds an error line for a bad --language value. main calls
 * CommandLineAnswer first and CommandLineRefusal only when that gave nullptr, so "--language fr
 * --help" prints the help and exits with 0. Neither scan changes argv or keeps state between
 * calls, so the application object later receives the arguments as they were given.
 */
#include "app/command_line.h"

#include "ui/language.h"

#include <string_view>

namespace app {

namespace {

    // The manual page is made from this text by help2man: "Options:", "Files:" and
    // "Environment:" become its sections, an indented line its entries.
    const char *const kHelpText = R"(Usage: velmora [--language de|en] [QT-OPTION...] [FILE]
  or:  velmora --export OUT.svg|OUT.png [--scale 2] [--route S T | --watch S T [--pass K]] FILE
  or:  velmora --export-matrix OUT.svg|OUT.png [--detours] FILE

Velmora draws a small network by hand and studies its reachability: a left click on the panel
places a node, a drag moves it, an Alt-drag joins two nodes, and Shift-moves paint the terrain
cells under the pointer. The toolbar button "fP" runs a best-first route search for every
ordered pair of nodes and fills the table with the hop counts, each node's total and the
average route lengths. The window speaks German or English, as the desktop's language is;
velmora-analyze prints the same table at the command line.

FILE, when given, is opened at the start: a drawing saved with Ctrl+S, or any network in
NetworkX's node-link JSON or in GraphML, as NetworkX, Gephi and yEd write it (velmora-analyze
--help describes both). A file that cannot be read is reported in a message box and the window
opens empty.

With --export, nothing is shown: FILE is opened as the window opens it and the drawing panel
is written as a picture, as Ctrl+E saves it, and the program exits. SVG is vector: cells,
links, nodes and numbers are shapes and text. --export-matrix writes the picture of the
analysed hop matrix, or of its detours, as the window's "Matrix als Bild" shows it. Neither
needs a display: the offscreen platform serves unless QT_QPA_PLATFORM names another.

Keys:
  Ctrl+O                 open a drawing file in place of the drawing ("Netz öffnen").
  Ctrl+S                 save the drawing and its painted cells to a file ("Netz speichern").
  Ctrl+Shift+O           open the drawing last kept unsaved, still a drawing of no file.
  Ctrl+Z                 take back the last change of the drawing: a node placed, a drag, a
                         join, a stroke of painted cells, the cross, a fit ("Rückgängig").
  Ctrl+Shift+Z, Ctrl+Y   make the change taken back again ("Wiederholen").
  Ctrl+C                 with the table focused, copy it whole as tab-separated text, the
                         bytes velmora-analyze prints.
  Ctrl+E                 save the drawing panel as it is shown, route and marks included, as
                         an SVG or PNG picture ("Bild speichern"); a PNG whose name ends in
                         @2x.png is twice the panel's size.
  F1                     show the help window.

Options:
  -h, --help             show this text and exit.
  --version              print the version and exit.
  --export OUT           write the drawing as a picture, OUT.svg or OUT.png, and exit.
  --scale 1|2            with --export to a PNG: its pixels per panel pixel (default 1, or 2
                         for a name ending in @2x.png).
  --route S T            with --export: analyse, and draw the route from node S to node T as
                         the pointer on its hop count draws it.
  --watch S T            with --export: analyse, and draw the marks of the search from S to T
                         as the watch window shows them after pass K.
  --pass K               with --watch: the pass, 0 to the last (the default).
  --export-matrix OUT    analyse, write the picture of the hop matrix, OUT.svg or OUT.png,
                         and exit.
  --detours              with --export-matrix: colour each pair by its detour, the hops the
                         route found takes beyond the fewest.
  --language de|en       the window's language for this run: German or English, in place of
                         the one VELMORA_LANGUAGE or the desktop chooses. The table stays as
                         it is in both: its captions and numbers are the analyser's.
  -platform NAME         Qt's platform plugin, as QT_QPA_PLATFORM below.
  -display DISPLAY       the X display to show the window on.
Qt's other options are taken as well; -style is not, since the window sets its own style
(QT_STYLE_OVERRIDE chooses another).

Exit status:
  0 when the window was closed, for --help and --version, and when a picture was written; 2
  when more than one FILE is given, --language names another language, or a picture cannot
  be made (bad arguments, a file that cannot be read, a pair or pass that is not there, a
  picture that cannot be written), with a line on standard error and no picture written.

Files:
  FILE                   the drawing: read when given here or opened with Ctrl+O, written
                         only by a save, and then whole or not at all (a save that fails
                         leaves the old file as it was).
  $XDG_STATE_HOME/velmora/unsaved.json
                         a drawing of no file with at least one node, kept there when the
                         window closes or the cross clears it, each time in place of the one
                         before; Ctrl+Shift+O opens it again.
  ~/.local/state/velmora/unsaved.json
                         the same when XDG_STATE_HOME is not set, empty or not an absolute
                         path.
  ../share/velmora/web/velmora.html
                         from the program's folder: the web page that "Als Webseite
                         speichern" writes with the drawing in it.

Environment:
  VELMORA_LANGUAGE       de or en: the window's language, whatever the desktop's is.
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                         the desktop's language, the first of them that is set: English for
                         English, German for German and for any other language or none.
  QT_STYLE_OVERRIDE      a Qt widget style, such as fusion, in place of the window's own
                         Windows style.
  XDG_STATE_HOME         the folder under which the unsaved drawing is kept.
  VELMORA_WEB_PAGE       the web page to write the drawing into, in place of the installed
                         one.
  QT_QPA_PLATFORM        Qt's platform plugin: xcb or wayland for a desktop, offscreen to run
                         without a display. Without a display and without this variable the
                         window cannot start.
)";

    // The first line as help2man reads it for the manual page, then the licence.
    const char *const kVersionText
        = "velmora " VELMORA_VERSION "\n"
          "Copyright (c) 2026 the Velmora authors\n"
          "This is free software, under the MIT License: <https://opensource.org/license/mit>.\n";

} // namespace

// Takes both spellings, "--language de" and "--language=de", and stops at the first bad one. Every
// --language up to there is checked, not just the last: "--language fr --language de" is refused
// for its fr. The value is only checked here; setting the language is left to others.
std::string CommandLineRefusal(int argc, const char *const *argv)
{
    // The length of this text, 10, also serves below to find the "=" and the start of the value.
    constexpr std::string_view kOption = "--language";
    // Fetched once for the whole loop. The list that is checked and the wording of the messages
    // both come from ui/language.h, so a change of the languages has to keep the two in step
    // there.
    const QStringList offered = ui::OfferedLanguages();
    // argv[0] is the program's name. With no arguments the loop does not run and the result is
    // empty.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string_view name;
        if (argument == kOption) {
            // Must come before the read below: for "a.json --language" the next entry is
            // argv[argc], a null pointer, from which no string_view may be made.
            if (i + 1 == argc)
                return "velmora: --language needs a language: " + ui::OfferedLanguagesText() + "\n";
            // The increment also steps over the value, so it is not looked at again as an argument
            // of its own.
            name = argv[++i];
        } else if (argument.starts_with(kOption) && argument[kOption.size()] == '=') {
            // The equal case was taken above, so the argument is longer than 10 characters here
            // and the test of character 10 stays within it. For "--language=de" character 10 is
            // "=" and the value starts at 11; "--language=" gives an empty name, which is refused
            // as well. "--languages" fails the "=" test and is passed over.
            name = argument.substr(kOption.size() + 1);
        } else {
            // Files and other options are no concern of this scan; the application object,
            // ParsePictureExport or main deals with them.
            continue;
        }
        // The whole name is compared, case included, so "DE" or "de_DE" does not pass for "de".
        if (!offered.contains(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))))
            return "velmora: --language takes " + ui::OfferedLanguagesText() + "\n";
    }
    // main takes the empty string as leave to go on, so a refusal must never be empty.
    return {};
}

// Returns one of the two constant texts above, so the caller has nothing to free and can print it
// before Qt is up. Arguments before the match are passed over unchecked and later ones are not
// read: "--version a.json b.json" prints the version, though two files alone would end with status
// 2.
const char *CommandLineAnswer(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        // As a string_view the argument is compared by its characters; two plain char pointers
        // would be compared by address.
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h")
            return kHelpText;
        if (argument == "--version")
            return kVersionText;
    }
    // Sends main on to CommandLineRefusal.
    return nullptr;
}

} // namespace app
