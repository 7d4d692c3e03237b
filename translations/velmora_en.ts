<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>velmora</name>
    <message>
        <source>die oberste Ebene muss ein Objekt sein, gefunden: %1</source>
        <translation>the top level must be an object, found %1</translation>
    </message>
    <message>
        <source>%1: ein Array erwartet, gefunden: %2</source>
        <translation>%1: expected an array, found %2</translation>
    </message>
    <message>
        <source>%1: true oder false erwartet, gefunden: %2</source>
        <translation>%1: expected true or false, found %2</translation>
    </message>
    <message>
        <source>%1: ein Objekt erwartet, gefunden: %2</source>
        <translation>%1: expected an object, found %2</translation>
    </message>
    <message>
        <source>%1: eine ganze Zahl erwartet, gefunden: %2</source>
        <translation>%1: expected an integer, found %2</translation>
    </message>
    <message>
        <source>die Eingabe schachtelt Arrays und Objekte tiefer als die Grenze von %1 Ebenen</source>
        <translation>the input nests arrays and objects deeper than the limit of %1 levels</translation>
    </message>
    <message>
        <source>graph.cells: mehr als die Grenze von %1 Zellen</source>
        <translation>graph.cells: more than the limit of %1 cells</translation>
    </message>
    <message>
        <source>%1: ein Farbwert von 0 bis %2 oder null erwartet, gefunden: %3</source>
        <translation>%1: expected a colour value from 0 to %2 or null, found %3</translation>
    </message>
    <message>
        <source>nodes: mehr als die Grenze von %1 Nodes</source>
        <translation>nodes: more than the limit of %1 nodes</translation>
    </message>
    <message>
        <source>%1: mehr als die Grenze von %2 Verbindungen</source>
        <translation>%1: more than the limit of %2 links</translation>
    </message>
    <message>
        <source>%1: zweimal angegeben</source>
        <translation>%1: given twice</translation>
    </message>
    <message>
        <source>links und edges: nur eines von beiden ist erlaubt</source>
        <translation>links and edges: only one of them may be given</translation>
    </message>
    <message>
        <source>%1: %2 passt nicht in 32 Bit</source>
        <translation>%1: %2 does not fit in 32 bits</translation>
    </message>
    <message>
        <source>%1: %2 liegt unter -%3, wo das Quadrat des Nodes oder seine Summe nicht mehr in 32 Bit passen würde</source>
        <translation>%1: %2 is below -%3, where the node&apos;s square or its total label would no longer fit in 32 bits</translation>
    </message>
    <message>
        <source>%1: %2 liegt über %3, wo das Quadrat des Nodes oder seine Summe nicht mehr in 32 Bit passen würde</source>
        <translation>%1: %2 is above %3, where the node&apos;s square or its total label would no longer fit in 32 bits</translation>
    </message>
    <message>
        <source>%1: es gibt keinen Node %2</source>
        <translation>%1: there is no node %2</translation>
    </message>
    <message>
        <source>%1: fehlt</source>
        <translation>%1: missing</translation>
    </message>
    <message>
        <source>links: fehlt (edges wird an seiner Stelle gelesen)</source>
        <translation>links: missing (edges is accepted in its place)</translation>
    </message>
    <message>
        <source>am Ende der Eingabe: die Zahl %1 liegt außerhalb des Bereichs eines double, den dieses Programm nicht lesen kann</source>
        <translation>at the end of the input: the number %1 is beyond the range of a double, which this reader cannot take</translation>
    </message>
    <message>
        <source>bei Byte %1: die Zahl %2 liegt außerhalb des Bereichs eines double, den dieses Programm nicht lesen kann</source>
        <translation>at byte %1: the number %2 is beyond the range of a double, which this reader cannot take</translation>
    </message>
    <message>
        <source>Text nach dem Ende des Objekts am Ende der Eingabe</source>
        <translation>text after the end of the top-level object at the end of the input</translation>
    </message>
    <message>
        <source>Text nach dem Ende des Objekts bei Byte %1</source>
        <translation>text after the end of the top-level object at byte %1</translation>
    </message>
    <message>
        <source>kein JSON am Ende der Eingabe: %1</source>
        <translation>not JSON at the end of the input: %1</translation>
    </message>
    <message>
        <source>kein JSON bei Byte %1: %2</source>
        <translation>not JSON at byte %1: %2</translation>
    </message>
    <message>
        <source>die Eingabe ist größer als die Grenze von %1 Bytes</source>
        <translation>the input is larger than the limit of %1 bytes</translation>
    </message>
    <message>
        <source>nicht genug Speicher, um das Netz zu lesen</source>
        <translation>not enough memory to read the network</translation>
    </message>
    <message>
        <source>die Eingabe kann nicht gelesen werden: %1</source>
        <translation>cannot read the input: %1</translation>
    </message>
    <message>
        <source>%1 kann nicht geöffnet werden: %2</source>
        <translation>cannot open %1: %2</translation>
    </message>
    <message>
        <source>eine Zeichenkette</source>
        <translation>a string</translation>
    </message>
    <message>
        <source>Binärdaten</source>
        <translation>binary data</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>ein Wahrheitswert</source>
        <translation>a boolean</translation>
    </message>
    <message>
        <source>eine Zahl</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>ein Objekt</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>ein Array</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>fP</source>
        <translation>fP</translation>
    </message>
    <message>
        <source>Alle Routen suchen</source>
        <translation>Find all routes</translation>
    </message>
    <message>
        <source>Zeichnung löschen</source>
        <translation>Clear the drawing</translation>
    </message>
    <message>
        <source>Netz öffnen (Strg+O)</source>
        <translation>Open network (Ctrl+O)</translation>
    </message>
    <message>
        <source>Netz speichern (Strg+S)</source>
        <translation>Save network (Ctrl+S)</translation>
    </message>
    <message>
        <source>Hilfe (F1)</source>
        <translation>Help (F1)</translation>
    </message>
    <message>
        <source>Zellen einstellen</source>
        <translation>Cell settings</translation>
    </message>
    <message>
        <source>Shift-Taste gedrückt halten</source>
        <translation>Hold down the Shift key</translation>
    </message>
    <message>
        <source>rechte Maustaste : abfragen</source>
        <translation>right button : inspect</translation>
    </message>
    <message>
        <source>Eigenschaften</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Einträge löschen</source>
        <translation>Clear entries</translation>
    </message>
    <message>
        <source>Nodes einstellen</source>
        <translation>Node settings</translation>
    </message>
    <message>
        <source>linke Maustaste           : Node erstellen</source>
        <translation>left button                  : create node</translation>
    </message>
    <message>
        <source>drag/drop                  : verschieben</source>
        <translation>drag/drop                  : move</translation>
    </message>
    <message>
        <source>drag/drop  + ALT  : Verbindung herstellen</source>
        <translation>drag/drop  + ALT  : connect</translation>
    </message>
    <message>
        <source>Objekt</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Eigenschaft</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Farbwert</source>
        <translation>Colour value</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Netz öffnen</source>
        <translation>Open network</translation>
    </message>
    <message>
        <source>Netz speichern</source>
        <translation>Save network</translation>
    </message>
    <message>
        <source>%1: graph.cells: %2 Farbwerte, die Zeichnung hat %3 Zellen</source>
        <translation>%1: graph.cells: %2 colour values, the drawing has %3 cells</translation>
    </message>
    <message>
        <source>%1 kann nicht gespeichert werden: %2</source>
        <translation>cannot save %1: %2</translation>
    </message>
    <message>
        <source>die Verknüpfung %1 liegt in einem Ordner, in den alle schreiben dürfen, und gehört einem anderen: ihr wird nicht gefolgt</source>
        <translation>the link %1 lies in a folder anyone may write and belongs to someone else: not followed</translation>
    </message>
    <message>
        <source>Letzte ungesicherte Zeichnung öffnen</source>
        <translation>Open the last unsaved drawing</translation>
    </message>
    <message>
        <source>%1[*] – Velmora</source>
        <translation>%1[*] – Velmora</translation>
    </message>
    <message>
        <source>Änderungen an %1 speichern?</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Route %1 → %2: %3 (%4)</source>
        <translation>Route %1 → %2: %3 (%4)</translation>
    </message>
    <message>
        <source>%1 Sprung</source>
        <translation>%1 hop</translation>
    </message>
    <message>
        <source>%1 Sprünge</source>
        <translation>%1 hops</translation>
    </message>
    <message>
        <source>Keine Route von %1 nach %2</source>
        <translation>No route from %1 to %2</translation>
    </message>
    <message>
        <source>Doppelklick: Suche Schritt für Schritt</source>
        <translation>Double click: watch the search step by step</translation>
    </message>
    <message>
        <source>Strg+C: Tabelle kopieren</source>
        <translation>Ctrl+C: copy the table</translation>
    </message>
    <message>
        <source>Hilfe – Velmora</source>
        <translation>Help – Velmora</translation>
    </message>
    <message>
        <source>qrc:/help/hilfe.html</source>
        <translation>qrc:/help/help.html</translation>
    </message>
    <message>
        <source>Suche %1 → %2</source>
        <translation>Search %1 → %2</translation>
    </message>
    <message>
        <source>Schritt</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Abspielen</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Zum Ende</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Knoten</source>
        <translation>Node</translation>
    </message>
    <message>
        <source>PathCost</source>
        <translation>PathCost</translation>
    </message>
    <message>
        <source>Estimate</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>TotalCost</source>
        <translation>TotalCost</translation>
    </message>
    <message>
        <source>Iteration %1 von %2</source>
        <translation>Iteration %1 of %2</translation>
    </message>
    <message>
        <source>Gefunden: %1</source>
        <translation>Found: %1</translation>
    </message>
    <message>
        <source>Keine Route</source>
        <translation>No route</translation>
    </message>
    <message>
        <source>Kürzeste Route: %1 (Umweg %2)</source>
        <translation>Fewest hops: %1 (detour %2)</translation>
    </message>
    <message>
        <source>wird als Nächstes erweitert</source>
        <translation>is expanded next</translation>
    </message>
    <message>
        <source>gleiche TotalCost wie ein anderer Eintrag</source>
        <translation>same TotalCost as another entry</translation>
    </message>
    <message>
        <source>Analyse läuft …</source>
        <translation>Analysis running …</translation>
    </message>
    <message>
        <source>%1 von %2 Zielen</source>
        <translation>%1 of %2 targets</translation>
    </message>
    <message>
        <source>noch etwa %1</source>
        <translation>about %1 left</translation>
    </message>
    <message>
        <source>Restzeit wird geschätzt …</source>
        <translation>Estimating the time left …</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Wird abgebrochen …</source>
        <translation>Cancelling …</translation>
    </message>
    <message>
        <source>Umweg %1</source>
        <translation>Detour %1</translation>
    </message>
    <message>
        <source>Matrix als Bild</source>
        <translation>Matrix as a picture</translation>
    </message>
    <message>
        <source>Umwege zeigen</source>
        <translation>Show detours</translation>
    </message>
    <message>
        <source>Route %1 → %2: %3</source>
        <translation>Route %1 → %2: %3</translation>
    </message>
    <message>
        <source>Umweg %1 → %2: %3</source>
        <translation>Detour %1 → %2: %3</translation>
    </message>
    <message>
        <source>Bild speichern (Strg+E)</source>
        <translation>Save picture (Ctrl+E)</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>SVG-Bild (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>nur SVG- und PNG-Bilder werden unterstützt</source>
        <translation>only SVG and PNG pictures are written</translation>
    </message>
    <message>
        <source>%1: eine Zeichenkette oder eine ganze Zahl erwartet, gefunden: %2</source>
        <translation>%1: expected a string or an integer, found %2</translation>
    </message>
    <message>
        <source>%1: %2 passt nicht in 64 Bit</source>
        <translation>%1: %2 does not fit in 64 bits</translation>
    </message>
    <message>
        <source>%1: %2 ist auch die id von %3</source>
        <translation>%1: %2 is also the id of %3</translation>
    </message>
    <message>
        <source>%1: %2 ist keine ganze Zahl (velmora-analyze --fit W H bringt solche Koordinaten auf eine Zeichenfläche)</source>
        <translation>%1: %2 is not a whole number (velmora-analyze --fit W H brings such coordinates onto a panel)</translation>
    </message>
    <message>
        <source>%1: eine Zahl erwartet, gefunden: %2</source>
        <translation>%1: expected a number, found %2</translation>
    </message>
    <message>
        <source>%1: %2 ist keine endliche Zahl</source>
        <translation>%1: %2 is not a finite number</translation>
    </message>
    <message>
        <source>%1: die Zahl %2 liegt außerhalb des Bereichs eines double, den dieses Programm nicht lesen kann</source>
        <translation>%1: the number %2 is beyond the range of a double, which this reader cannot take</translation>
    </message>
    <message>
        <source>kein XML: %1</source>
        <translation>not XML: %1</translation>
    </message>
    <message>
        <source>kein UTF-8, das dieses Programm für GraphML braucht</source>
        <translation>not UTF-8, which this reader needs GraphML to be</translation>
    </message>
    <message>
        <source>die Eingabe schachtelt Elemente tiefer als die Grenze von %1 Ebenen</source>
        <translation>the input nests elements deeper than the limit of %1 levels</translation>
    </message>
    <message>
        <source>die oberste Ebene muss ein einziges &lt;graphml&gt; sein, gefunden: &lt;%1&gt;</source>
        <translation>the top level must be a single &lt;graphml&gt; element, found &lt;%1&gt;</translation>
    </message>
    <message>
        <source>&lt;hyperedge&gt; wird nicht gelesen: jede Verbindung verbindet zwei Nodes</source>
        <translation>&lt;hyperedge&gt; is not read: every link joins two nodes</translation>
    </message>
    <message>
        <source>ein &lt;graph&gt; in einem Node oder einer Verbindung wird nicht gelesen: das Netz ist ein einziger Graph</source>
        <translation>a &lt;graph&gt; inside a node or an edge is not read: the network is one graph</translation>
    </message>
    <message>
        <source>Node %1 hat keine Mitte: weder &lt;data&gt; zu Schlüsseln namens x und y noch eine y:Geometry oder y:RectD von yEd (velmora-analyze --layout legt ein solches Netz aus)</source>
        <translation>node %1 has no centre: neither &lt;data&gt; for keys named x and y nor a yEd y:Geometry or y:RectD (velmora-analyze --layout lays such a network out)</translation>
    </message>
    <message>
        <source>%1: kein x und y (velmora-analyze --layout legt ein solches Netz aus)</source>
        <translation>%1: no x and y (velmora-analyze --layout lays such a network out)</translation>
    </message>
    <message>
        <source>%1 und %2 sind eine geographische Länge und Breite (velmora-analyze --fit W H bringt solche Koordinaten auf eine Zeichenfläche)</source>
        <translation>%1 and %2 are a longitude and a latitude (velmora-analyze --fit W H brings such coordinates onto a panel)</translation>
    </message>
    <message>
        <source>%1 hat x und y, wo %2 eine geographische Länge und Breite hat: die Nodes einer Datei werden auf eine Weise platziert</source>
        <translation>%1 has x and y where %2 has a longitude and a latitude: the nodes of one file are placed one way</translation>
    </message>
    <message>
        <source>die id %1 ist auch die des Nodes in Zeile %2</source>
        <translation>id %1 is also the id of the node at line %2</translation>
    </message>
    <message>
        <source>%1: mehr als die Grenze von %2 Zellen</source>
        <translation>%1: more than the limit of %2 cells</translation>
    </message>
    <message>
        <source>die Eingabe ist in %1, das dieses Programm nicht lesen kann: speichern Sie sie als UTF-8</source>
        <translation>the input is in %1, which this reader cannot take: save it as UTF-8</translation>
    </message>
    <message>
        <source>ein NUL-Zeichen (U+0000), das XML verbietet</source>
        <translation>a NUL character (U+0000), which XML forbids</translation>
    </message>
    <message>
        <source>das Attribut %1 steht zweimal in einem Element, was XML verbietet</source>
        <translation>the attribute %1 is given twice in one element, which XML forbids</translation>
    </message>
    <message>
        <source>%1 ist eine Entity-Referenz, die dieses Programm nicht auflöst</source>
        <translation>%1 is an entity reference, which this reader does not expand</translation>
    </message>
    <message>
        <source>Zeile %1: </source>
        <translation>line %1: </translation>
    </message>
    <message>
        <source>Netze (*.json *.graphml)</source>
        <translation>Networks (*.json *.graphml)</translation>
    </message>
    <message>
        <source>Koordinaten auf die Zeichenfläche eingepasst</source>
        <translation>Coordinates fitted to the drawing area</translation>
    </message>
    <message>
        <source>Rückgängig (Strg+Z)</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Wiederholen (Strg+Umschalt+Z)</source>
        <translation>Redo (Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>Rückgängig: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Wiederholen: %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>Node %1 setzen</source>
        <translation>Place node %1</translation>
    </message>
    <message>
        <source>Node %1 verschieben</source>
        <translation>Move node %1</translation>
    </message>
    <message>
        <source>Nodes %1 und %2 verbinden</source>
        <translation>Join nodes %1 and %2</translation>
    </message>
    <message>
        <source>Zellen malen</source>
        <translation>Paint cells</translation>
    </message>
    <message>
        <source>Zeichnung leeren</source>
        <translation>Clear the drawing</translation>
    </message>
    <message>
        <source>Ungesicherte Zeichnung zurückholen</source>
        <translation>Bring back the unsaved drawing</translation>
    </message>
    <message>
        <source>Nodes ohne Koordinaten: das Netz wurde ausgelegt</source>
        <translation>Nodes without coordinates: the network was laid out</translation>
    </message>
    <message>
        <source>1 Node liegt außerhalb der Zeichenfläche</source>
        <translation>1 node lies outside the drawing area</translation>
    </message>
    <message>
        <source>%1 Nodes liegen außerhalb der Zeichenfläche</source>
        <translation>%1 nodes lie outside the drawing area</translation>
    </message>
    <message>
        <source>Einpassen</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>So lassen</source>
        <translation>Leave as is</translation>
    </message>
    <message>
        <source>%1 gerichtete Kante als Verbindung gelesen</source>
        <translation>%1 directed edge read as a link</translation>
    </message>
    <message>
        <source>%1 gerichtete Kanten als Verbindungen gelesen</source>
        <translation>%1 directed edges read as links</translation>
    </message>
    <message>
        <source>Als Webseite speichern</source>
        <translation>Save as web page</translation>
    </message>
    <message>
        <source>Webseite (*.html)</source>
        <translation>Web page (*.html)</translation>
    </message>
    <message>
        <source>Die Webseite %1 kann nicht gelesen werden: %2</source>
        <translation>cannot read the web page %1: %2</translation>
    </message>
    <message>
        <source>%1 ist keine Webseite von Velmora: ihr fehlt der Block für das Netz</source>
        <translation>%1: not a web page of Velmora: it has no network block</translation>
    </message>
</context>
</TS>
