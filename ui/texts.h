#pragma once

// Every text the window shows, in one place and to the letter: the runs of spaces in the
// hint labels belong to them and line up the labels' colons.

namespace ui::texts {

inline constexpr char kFormCaption[] = "Velmora";
inline constexpr char kFindPath[] = "fP";

// The toolbar buttons' tooltips, each naming its shortcut as the German keyboard labels it.
inline constexpr char kFindPathTip[] = "Alle Routen suchen";
inline constexpr char kClearTip[] = "Zeichnung löschen";
inline constexpr char kOpenTip[] = "Netz öffnen (Strg+O)";
inline constexpr char kSaveTip[] = "Netz speichern (Strg+S)";
inline constexpr char kHelpTip[] = "Hilfe (F1)";

inline constexpr char kCellsGroup[] = "Zellen einstellen";
inline constexpr char kCellHintShift[] = "Shift-Taste gedrückt halten";
inline constexpr char kCellHintRight[] = "rechte Maustaste : abfragen";

inline constexpr char kDataGroup[] = "Eigenschaften";
inline constexpr char kDeleteEntries[] = "Einträge löschen";

inline constexpr char kNodesGroup[] = "Nodes einstellen";
inline constexpr char kNodeHintCreate[] = "linke Maustaste           : Node erstellen";
inline constexpr char kNodeHintMove[] = "drag/drop                  : verschieben";
inline constexpr char kNodeHintConnect[] = "drag/drop  + ALT  : Verbindung herstellen";

inline constexpr char kObjectColumn[] = "Objekt";
inline constexpr char kPropertyColumn[] = "Eigenschaft";
inline constexpr char kValueColumn[] = "Wert";
inline constexpr char kColourValue[] = "Farbwert";

inline constexpr char kUnknownError[] = "Unbekannter Fehler";

inline constexpr char kOpenNetwork[] = "Netz öffnen";
inline constexpr char kSaveNetwork[] = "Netz speichern";
inline constexpr char kNetworkFilter[] = "Netze (*.json)";
inline constexpr char kOpenUnsaved[] = "Letzte ungesicherte Zeichnung öffnen";
// The window's title while a file is open; Qt puts "*" for "[*]" while it has changes.
inline constexpr char kFileCaption[] = "%1[*] – Velmora";
inline constexpr char kSaveChanges[] = "Änderungen an %1 speichern?";
inline constexpr char kSave[] = "Speichern";
inline constexpr char kDiscard[] = "Verwerfen";

// The tooltip of a hop count: start, target, the route's numbers, the hops.
inline constexpr char kRoute[] = "Route %1 → %2: %3 (%4)";
inline constexpr char kRouteDash[] = " – ";
inline constexpr char kOneHop[] = "%1 Sprung";
inline constexpr char kHops[] = "%1 Sprünge";
inline constexpr char kNoRoute[] = "Keine Route von %1 nach %2";
// The hop count's second tooltip line, and the table's own tooltip elsewhere.
inline constexpr char kWatchHint[] = "Doppelklick: Suche Schritt für Schritt";
inline constexpr char kCopyHint[] = "Strg+C: Tabelle kopieren";

// The help window; its text is ui/help/hilfe.html.
inline constexpr char kHelpTitle[] = "Hilfe – Velmora";

// The window that replays one search step by step.
inline constexpr char kWatchTitle[] = "Suche %1 → %2";
inline constexpr char kStep[] = "Schritt";
inline constexpr char kBack[] = "Zurück";
inline constexpr char kPlay[] = "Abspielen";
inline constexpr char kPause[] = "Anhalten";
inline constexpr char kToEnd[] = "Zum Ende";
inline constexpr char kPace[] = "Tempo";
inline constexpr char kNodeColumn[] = "Knoten";
inline constexpr char kPathCostColumn[] = "PathCost";
inline constexpr char kEstimateColumn[] = "Estimate";
inline constexpr char kTotalCostColumn[] = "TotalCost";
inline constexpr char kIteration[] = "Iteration %1 von %2";
inline constexpr char kFound[] = "Gefunden: %1";
inline constexpr char kNotFound[] = "Keine Route";
inline constexpr char kFewestHops[] = "Kürzeste Route: %1 (Umweg %2)";
inline constexpr char kNextToExpand[] = "wird als Nächstes erweitert";
inline constexpr char kTie[] = "gleiche TotalCost wie ein anderer Eintrag";

// The dialog over a long analysis.
inline constexpr char kAnalysisRunning[] = "Analyse läuft …";
inline constexpr char kTargetsDone[] = "%1 von %2 Zielen";
inline constexpr char kTimeLeft[] = "noch etwa %1";
inline constexpr char kTimeLeftUnknown[] = "Restzeit wird geschätzt …";
inline constexpr char kCancel[] = "Abbrechen";
inline constexpr char kCancelling[] = "Wird abgebrochen …";

} // namespace ui::texts
