#pragma once

// Every text the window shows, in one place and to the letter: the runs of spaces in the
// hint labels belong to them and line up the labels' colons. The texts are German, the
// window's own language; translations/velmora_*.ts give them in other languages, and text()
// gives each in the language chosen at the start.

#include <QCoreApplication>
#include <QString>

namespace ui {

// The text in the language the application chose; German where it has no translation.
inline QString text(const char *source) { return QCoreApplication::translate("velmora", source); }

} // namespace ui

namespace ui::texts {

inline constexpr char kFormCaption[] = QT_TRANSLATE_NOOP("velmora", "Velmora");
inline constexpr char kFindPath[] = QT_TRANSLATE_NOOP("velmora", "fP");

// The toolbar buttons' tooltips, each naming its shortcut as the German keyboard labels it.
inline constexpr char kFindPathTip[] = QT_TRANSLATE_NOOP("velmora", "Alle Routen suchen");
inline constexpr char kClearTip[] = QT_TRANSLATE_NOOP("velmora", "Zeichnung löschen");
inline constexpr char kOpenTip[] = QT_TRANSLATE_NOOP("velmora", "Netz öffnen (Strg+O)");
inline constexpr char kSaveTip[] = QT_TRANSLATE_NOOP("velmora", "Netz speichern (Strg+S)");
inline constexpr char kHelpTip[] = QT_TRANSLATE_NOOP("velmora", "Hilfe (F1)");
inline constexpr char kPictureTip[] = QT_TRANSLATE_NOOP("velmora", "Bild speichern (Strg+E)");
inline constexpr char kMatrixTip[] = QT_TRANSLATE_NOOP("velmora", "Matrix als Bild");

inline constexpr char kCellsGroup[] = QT_TRANSLATE_NOOP("velmora", "Zellen einstellen");
inline constexpr char kCellHintShift[]
    = QT_TRANSLATE_NOOP("velmora", "Shift-Taste gedrückt halten");
inline constexpr char kCellHintRight[]
    = QT_TRANSLATE_NOOP("velmora", "rechte Maustaste : abfragen");

inline constexpr char kDataGroup[] = QT_TRANSLATE_NOOP("velmora", "Eigenschaften");
inline constexpr char kDeleteEntries[] = QT_TRANSLATE_NOOP("velmora", "Einträge löschen");

inline constexpr char kNodesGroup[] = QT_TRANSLATE_NOOP("velmora", "Nodes einstellen");
inline constexpr char kNodeHintCreate[]
    = QT_TRANSLATE_NOOP("velmora", "linke Maustaste           : Node erstellen");
inline constexpr char kNodeHintMove[]
    = QT_TRANSLATE_NOOP("velmora", "drag/drop                  : verschieben");
inline constexpr char kNodeHintConnect[]
    = QT_TRANSLATE_NOOP("velmora", "drag/drop  + ALT  : Verbindung herstellen");

inline constexpr char kObjectColumn[] = QT_TRANSLATE_NOOP("velmora", "Objekt");
inline constexpr char kPropertyColumn[] = QT_TRANSLATE_NOOP("velmora", "Eigenschaft");
inline constexpr char kValueColumn[] = QT_TRANSLATE_NOOP("velmora", "Wert");
inline constexpr char kColourValue[] = QT_TRANSLATE_NOOP("velmora", "Farbwert");

inline constexpr char kUnknownError[] = QT_TRANSLATE_NOOP("velmora", "Unbekannter Fehler");

inline constexpr char kOpenNetwork[] = QT_TRANSLATE_NOOP("velmora", "Netz öffnen");
inline constexpr char kSaveNetwork[] = QT_TRANSLATE_NOOP("velmora", "Netz speichern");
inline constexpr char kNetworkFilter[] = QT_TRANSLATE_NOOP("velmora", "Netze (*.json *.graphml)");
// What is wrong with a file the reader took; what the reader itself finds is said in
// ui/file_messages.cpp.
inline constexpr char kCellsForAnotherPanel[]
    = QT_TRANSLATE_NOOP("velmora", "%1: graph.cells: %2 Farbwerte, die Zeichnung hat %3 Zellen");
// Said once a file whose centres are not all whole numbers has been fitted to the panel.
inline constexpr char kFittedToPanel[]
    = QT_TRANSLATE_NOOP("velmora", "Koordinaten auf die Zeichenfläche eingepasst");
inline constexpr char kLaidOut[]
    = QT_TRANSLATE_NOOP("velmora", "Nodes ohne Koordinaten: das Netz wurde ausgelegt");
// A file's whole-number centres are taken as they are, but nodes outside the panel are never
// seen: the window says how many and offers to fit them, with these two buttons.
inline constexpr char kOneNodeOutside[]
    = QT_TRANSLATE_NOOP("velmora", "1 Node liegt außerhalb der Zeichenfläche");
inline constexpr char kNodesOutside[]
    = QT_TRANSLATE_NOOP("velmora", "%1 Nodes liegen außerhalb der Zeichenfläche");
inline constexpr char kFitNodes[] = QT_TRANSLATE_NOOP("velmora", "Einpassen");
inline constexpr char kLeaveNodes[] = QT_TRANSLATE_NOOP("velmora", "So lassen");
// The drawing's history: the two buttons as they are when there is no step, then naming it, and
// the steps.
inline constexpr char kUndoTip[] = QT_TRANSLATE_NOOP("velmora", "Rückgängig (Strg+Z)");
inline constexpr char kRedoTip[] = QT_TRANSLATE_NOOP("velmora", "Wiederholen (Strg+Umschalt+Z)");
inline constexpr char kUndoStepTip[] = QT_TRANSLATE_NOOP("velmora", "Rückgängig: %1");
inline constexpr char kRedoStepTip[] = QT_TRANSLATE_NOOP("velmora", "Wiederholen: %1");
inline constexpr char kPlaceStep[] = QT_TRANSLATE_NOOP("velmora", "Node %1 setzen");
inline constexpr char kMoveStep[] = QT_TRANSLATE_NOOP("velmora", "Node %1 verschieben");
inline constexpr char kJoinStep[] = QT_TRANSLATE_NOOP("velmora", "Nodes %1 und %2 verbinden");
inline constexpr char kPaintStep[] = QT_TRANSLATE_NOOP("velmora", "Zellen malen");
inline constexpr char kClearStep[] = QT_TRANSLATE_NOOP("velmora", "Zeichnung leeren");
inline constexpr char kRestoreStep[]
    = QT_TRANSLATE_NOOP("velmora", "Ungesicherte Zeichnung zurückholen");
// Said once a file's directed edges (as yEd marks every edge) have been read as links, which
// join both ways; with their number.
inline constexpr char kOneDirectedEdge[]
    = QT_TRANSLATE_NOOP("velmora", "%1 gerichtete Kante als Verbindung gelesen");
inline constexpr char kDirectedEdges[]
    = QT_TRANSLATE_NOOP("velmora", "%1 gerichtete Kanten als Verbindungen gelesen");
// The reason after the colon is the system's.
inline constexpr char kCannotSave[]
    = QT_TRANSLATE_NOOP("velmora", "%1 kann nicht gespeichert werden: %2");
// Why a save did not follow a symbolic link (after kCannotSave's colon): someone else may have
// put it in a shared folder such as /tmp to have another file written over.
inline constexpr char kLinkNotFollowed[] = QT_TRANSLATE_NOOP("velmora",
    "die Verknüpfung %1 liegt in einem Ordner, in den alle schreiben dürfen, und gehört einem "
    "anderen: ihr wird nicht gefolgt");
// A picture of the drawing, or of the matrix: the button, its dialog, and why a file of
// another kind is not written (after kCannotSave's colon).
inline constexpr char kSavePicture[] = QT_TRANSLATE_NOOP("velmora", "Bild speichern");
inline constexpr char kSvgFilter[] = QT_TRANSLATE_NOOP("velmora", "SVG-Bild (*.svg)");
inline constexpr char kPngFilter[] = QT_TRANSLATE_NOOP("velmora", "PNG-Bild (*.png)");
inline constexpr char kPictureTypes[]
    = QT_TRANSLATE_NOOP("velmora", "nur SVG- und PNG-Bilder werden unterstützt");
// The drawing as a web page: the button's tooltip and its dialog, and why the page that the
// drawing goes into cannot be used (the reason after the colon is the system's).
inline constexpr char kSaveWebPage[] = QT_TRANSLATE_NOOP("velmora", "Als Webseite speichern");
inline constexpr char kWebPageFilter[] = QT_TRANSLATE_NOOP("velmora", "Webseite (*.html)");
inline constexpr char kWebPageUnreadable[]
    = QT_TRANSLATE_NOOP("velmora", "Die Webseite %1 kann nicht gelesen werden: %2");
inline constexpr char kNotAWebPage[] = QT_TRANSLATE_NOOP(
    "velmora", "%1 ist keine Webseite von Velmora: ihr fehlt der Block für das Netz");
inline constexpr char kOpenUnsaved[]
    = QT_TRANSLATE_NOOP("velmora", "Letzte ungesicherte Zeichnung öffnen");
// The window's title while a file is open; Qt puts "*" for "[*]" while it has changes.
inline constexpr char kFileCaption[] = QT_TRANSLATE_NOOP("velmora", "%1[*] – Velmora");
inline constexpr char kSaveChanges[] = QT_TRANSLATE_NOOP("velmora", "Änderungen an %1 speichern?");
inline constexpr char kSave[] = QT_TRANSLATE_NOOP("velmora", "Speichern");
inline constexpr char kDiscard[] = QT_TRANSLATE_NOOP("velmora", "Verwerfen");

// The tooltip of a hop count: start, target, the route's numbers, the hops.
inline constexpr char kRoute[] = QT_TRANSLATE_NOOP("velmora", "Route %1 → %2: %3 (%4)");
inline constexpr char kRouteDash[] = " – ";
inline constexpr char kOneHop[] = QT_TRANSLATE_NOOP("velmora", "%1 Sprung");
inline constexpr char kHops[] = QT_TRANSLATE_NOOP("velmora", "%1 Sprünge");
inline constexpr char kNoRoute[] = QT_TRANSLATE_NOOP("velmora", "Keine Route von %1 nach %2");
// The hop count's second tooltip line, and the table's own tooltip elsewhere.
inline constexpr char kWatchHint[]
    = QT_TRANSLATE_NOOP("velmora", "Doppelklick: Suche Schritt für Schritt");
inline constexpr char kCopyHint[] = QT_TRANSLATE_NOOP("velmora", "Strg+C: Tabelle kopieren");

// The help window; each language has its own page of help.
inline constexpr char kHelpTitle[] = QT_TRANSLATE_NOOP("velmora", "Hilfe – Velmora");
inline constexpr char kHelpPage[] = QT_TRANSLATE_NOOP("velmora", "qrc:/help/hilfe.html");

// The window that replays one search step by step.
inline constexpr char kWatchTitle[] = QT_TRANSLATE_NOOP("velmora", "Suche %1 → %2");
inline constexpr char kStep[] = QT_TRANSLATE_NOOP("velmora", "Schritt");
inline constexpr char kBack[] = QT_TRANSLATE_NOOP("velmora", "Zurück");
inline constexpr char kPlay[] = QT_TRANSLATE_NOOP("velmora", "Abspielen");
inline constexpr char kPause[] = QT_TRANSLATE_NOOP("velmora", "Anhalten");
inline constexpr char kToEnd[] = QT_TRANSLATE_NOOP("velmora", "Zum Ende");
inline constexpr char kPace[] = QT_TRANSLATE_NOOP("velmora", "Tempo");
inline constexpr char kNodeColumn[] = QT_TRANSLATE_NOOP("velmora", "Knoten");
inline constexpr char kPathCostColumn[] = QT_TRANSLATE_NOOP("velmora", "PathCost");
inline constexpr char kEstimateColumn[] = QT_TRANSLATE_NOOP("velmora", "Estimate");
inline constexpr char kTotalCostColumn[] = QT_TRANSLATE_NOOP("velmora", "TotalCost");
inline constexpr char kIteration[] = QT_TRANSLATE_NOOP("velmora", "Iteration %1 von %2");
inline constexpr char kFound[] = QT_TRANSLATE_NOOP("velmora", "Gefunden: %1");
inline constexpr char kNotFound[] = QT_TRANSLATE_NOOP("velmora", "Keine Route");
inline constexpr char kFewestHops[] = QT_TRANSLATE_NOOP("velmora", "Kürzeste Route: %1 (Umweg %2)");
inline constexpr char kNextToExpand[] = QT_TRANSLATE_NOOP("velmora", "wird als Nächstes erweitert");
inline constexpr char kTie[]
    = QT_TRANSLATE_NOOP("velmora", "gleiche TotalCost wie ein anderer Eintrag");

// The dialog over a long analysis.
inline constexpr char kAnalysisRunning[] = QT_TRANSLATE_NOOP("velmora", "Analyse läuft …");
inline constexpr char kTargetsDone[] = QT_TRANSLATE_NOOP("velmora", "%1 von %2 Zielen");
inline constexpr char kTimeLeft[] = QT_TRANSLATE_NOOP("velmora", "noch etwa %1");
inline constexpr char kTimeLeftUnknown[]
    = QT_TRANSLATE_NOOP("velmora", "Restzeit wird geschätzt …");
inline constexpr char kCancel[] = QT_TRANSLATE_NOOP("velmora", "Abbrechen");
inline constexpr char kCancelling[] = QT_TRANSLATE_NOOP("velmora", "Wird abgebrochen …");

} // namespace ui::texts
