// Every text the page shows, in German (the window's own language) and English, and the
// language the page speaks: the window's texts (ui/texts.h and its English translation) where
// the page shows the same thing, and the reader's problems said in German pattern by pattern, as
// the window's file messages say them.

const TEXTS = {
    de: {
        formCaption: 'Velmora',
        findPath: 'fP',
        findPathTip: 'Alle Routen suchen',
        clearTip: 'Zeichnung löschen',
        openNetwork: 'Netz öffnen',
        openTip: 'Netz öffnen (Strg+O)',
        save: 'Speichern',
        saveTip: 'Netz speichern (Strg+S)',
        savePage: 'Seite mit diesem Netz speichern',
        savePageTip: 'Die Seite als eine Datei, die dieses Netz zeigt, wenn sie geöffnet wird',
        undoTip: 'Rückgängig (Strg+Z)',
        redoTip: 'Wiederholen (Strg+Umschalt+Z)',
        undoStepTip: 'Rückgängig: %1',
        redoStepTip: 'Wiederholen: %1',
        // The steps, as the buttons name them.
        placeStep: 'Node %1 setzen',
        moveStep: 'Node %1 verschieben',
        joinStep: 'Nodes %1 und %2 verbinden',
        clearStep: 'Zeichnung leeren',
        fitStep: 'Einpassen',
        nodesGroup: 'Nodes einstellen',
        nodeHintCreate: 'linke Maustaste           : Node erstellen',
        nodeHintMove: 'drag/drop                  : verschieben',
        nodeHintConnect: 'drag/drop  + ALT  : Verbindung herstellen',
        nodeHintShift: 'oder + Shift, wo der Desktop ALT braucht',
        filesGroup: 'Netze',
        dropHint: 'Eine Datei (JSON oder GraphML) auf die Seite ziehen öffnet sie',
        dataGroup: 'Eigenschaften',
        deleteEntries: 'Einträge löschen',
        objectColumn: 'Objekt',
        propertyColumn: 'Eigenschaft',
        valueColumn: 'Wert',
        colourValue: 'Farbwert',
        unknownError: 'Unbekannter Fehler',
        cellsForAnotherPanel: '%1: graph.cells: %2 Farbwerte, die Zeichnung hat %3 Zellen',
        fittedToPanel: 'Koordinaten auf die Zeichenfläche eingepasst',
        laidOut: 'Nodes ohne Koordinaten: das Netz wurde ausgelegt',
        oneNodeOutside: '1 Node liegt außerhalb der Zeichenfläche',
        nodesOutside: '%1 Nodes liegen außerhalb der Zeichenfläche',
        fitNodes: 'Einpassen',
        leaveNodes: 'So lassen',
        oneDirectedEdge: '%1 gerichtete Kante als Verbindung gelesen',
        directedEdges: '%1 gerichtete Kanten als Verbindungen gelesen',
        route: 'Route %1 → %2: %3 (%4)',
        oneHop: '%1 Sprung',
        hops: '%1 Sprünge',
        noRoute: 'Keine Route von %1 nach %2',
        watchHint: 'Doppelklick: Suche Schritt für Schritt',
        copyHint: 'Strg+C: Tabelle kopieren',
        analysisRunning: 'Analyse läuft …',
        targetsDone: '%1 von %2 Zielen',
        timeLeft: 'noch etwa %1',
        timeLeftUnknown: 'Restzeit wird geschätzt …',
        cancel: 'Abbrechen',
        line: 'Zeile %1: ',
        // The watch.
        watchTitle: 'Suche %1 → %2',
        watchStep: 'Schritt',
        watchBack: 'Zurück',
        watchPlay: 'Abspielen',
        watchPause: 'Anhalten',
        watchToEnd: 'Zum Ende',
        watchPace: 'Tempo',
        watchIteration: 'Iteration %1 von %2',
        watchFound: 'Gefunden: %1',
        watchNotFound: 'Keine Route',
        watchFewestHops: 'Kürzeste Route: %1 (Umweg %2)',
        watchNextToExpand: 'wird als Nächstes erweitert',
        watchTie: 'gleiche TotalCost wie ein anderer Eintrag',
        watchNodeColumn: 'Knoten',
        watchPathCostColumn: 'PathCost',
        watchEstimateColumn: 'Estimate',
        watchTotalCostColumn: 'TotalCost',
    },
    en: {
        formCaption: 'Velmora',
        findPath: 'fP',
        findPathTip: 'Find all routes',
        clearTip: 'Clear the drawing',
        openNetwork: 'Open network',
        openTip: 'Open network (Ctrl+O)',
        save: 'Save',
        saveTip: 'Save network (Ctrl+S)',
        savePage: 'Save the page with this network',
        savePageTip: 'The page as one file that shows this network when it is opened',
        undoTip: 'Undo (Ctrl+Z)',
        redoTip: 'Redo (Ctrl+Shift+Z)',
        undoStepTip: 'Undo: %1',
        redoStepTip: 'Redo: %1',
        // The steps, as the buttons name them.
        placeStep: 'Place node %1',
        moveStep: 'Move node %1',
        joinStep: 'Join nodes %1 and %2',
        clearStep: 'Clear the drawing',
        fitStep: 'Fit',
        nodesGroup: 'Node settings',
        nodeHintCreate: 'left button                  : create node',
        nodeHintMove: 'drag/drop                  : move',
        nodeHintConnect: 'drag/drop  + ALT  : connect',
        nodeHintShift: 'or + Shift, where the desktop takes ALT',
        filesGroup: 'Networks',
        dropHint: 'Dropping a file (JSON or GraphML) on the page opens it',
        dataGroup: 'Properties',
        deleteEntries: 'Clear entries',
        objectColumn: 'Object',
        propertyColumn: 'Property',
        valueColumn: 'Value',
        colourValue: 'Colour value',
        unknownError: 'Unknown error',
        cellsForAnotherPanel: '%1: graph.cells: %2 colour values, the drawing has %3 cells',
        fittedToPanel: 'Coordinates fitted to the drawing area',
        laidOut: 'Nodes without coordinates: the network was laid out',
        oneNodeOutside: '1 node lies outside the drawing area',
        nodesOutside: '%1 nodes lie outside the drawing area',
        fitNodes: 'Fit',
        leaveNodes: 'Leave as is',
        oneDirectedEdge: '%1 directed edge read as a link',
        directedEdges: '%1 directed edges read as links',
        route: 'Route %1 → %2: %3 (%4)',
        oneHop: '%1 hop',
        hops: '%1 hops',
        noRoute: 'No route from %1 to %2',
        watchHint: 'Double click: watch the search step by step',
        copyHint: 'Ctrl+C: copy the table',
        analysisRunning: 'Analysis running …',
        targetsDone: '%1 of %2 targets',
        timeLeft: 'about %1 left',
        timeLeftUnknown: 'Estimating the time left …',
        cancel: 'Cancel',
        line: 'line %1: ',
        // The watch.
        watchTitle: 'Search %1 → %2',
        watchStep: 'Step',
        watchBack: 'Back',
        watchPlay: 'Play',
        watchPause: 'Pause',
        watchToEnd: 'To the end',
        watchPace: 'Speed',
        watchIteration: 'Iteration %1 of %2',
        watchFound: 'Found: %1',
        watchNotFound: 'No route',
        watchFewestHops: 'Fewest hops: %1 (detour %2)',
        watchNextToExpand: 'is expanded next',
        watchTie: 'same TotalCost as another entry',
        watchNodeColumn: 'Node',
        watchPathCostColumn: 'PathCost',
        watchEstimateColumn: 'Estimate',
        watchTotalCostColumn: 'TotalCost',
    },
};

// Between the numbers of a route in its tooltip, in both languages.
const ROUTE_DASH = ' – ';

// The reader's patterns, as it says them in English, and the window's German for each.
const GERMAN_PROBLEMS = new Map([
    ['the top level must be an object, found %1',
        'die oberste Ebene muss ein Objekt sein, gefunden: %1'],
    ['%1: expected an array, found %2', '%1: ein Array erwartet, gefunden: %2'],
    ['%1: expected true or false, found %2', '%1: true oder false erwartet, gefunden: %2'],
    ['%1: expected an object, found %2', '%1: ein Objekt erwartet, gefunden: %2'],
    ['%1: expected an integer, found %2', '%1: eine ganze Zahl erwartet, gefunden: %2'],
    ['the input nests arrays and objects deeper than the limit of %1 levels',
        'die Eingabe schachtelt Arrays und Objekte tiefer als die Grenze von %1 Ebenen'],
    ['graph.cells: more than the limit of %1 cells',
        'graph.cells: mehr als die Grenze von %1 Zellen'],
    ['%1: expected a colour value from 0 to %2 or null, found %3',
        '%1: ein Farbwert von 0 bis %2 oder null erwartet, gefunden: %3'],
    ['nodes: more than the limit of %1 nodes', 'nodes: mehr als die Grenze von %1 Nodes'],
    ['%1: more than the limit of %2 links', '%1: mehr als die Grenze von %2 Verbindungen'],
    ['%1: given twice', '%1: zweimal angegeben'],
    ['links and edges: only one of them may be given',
        'links und edges: nur eines von beiden ist erlaubt'],
    ['%1: %2 does not fit in 32 bits', '%1: %2 passt nicht in 32 Bit'],
    ["%1: %2 is below -%3, where the node's square or its total label would no longer fit in "
            + '32 bits',
        '%1: %2 liegt unter -%3, wo das Quadrat des Nodes oder seine Summe nicht mehr in 32 Bit '
            + 'passen würde'],
    ["%1: %2 is above %3, where the node's square or its total label would no longer fit in "
            + '32 bits',
        '%1: %2 liegt über %3, wo das Quadrat des Nodes oder seine Summe nicht mehr in 32 Bit '
            + 'passen würde'],
    ['%1: there is no node %2', '%1: es gibt keinen Node %2'],
    ['%1: missing', '%1: fehlt'],
    ['links: missing (edges is accepted in its place)',
        'links: fehlt (edges wird an seiner Stelle gelesen)'],
    ['at the end of the input: the number %1 is beyond the range of a double, which this '
            + 'reader cannot take',
        'am Ende der Eingabe: die Zahl %1 liegt außerhalb des Bereichs eines double, den dieses '
            + 'Programm nicht lesen kann'],
    ['at byte %1: the number %2 is beyond the range of a double, which this reader cannot take',
        'bei Byte %1: die Zahl %2 liegt außerhalb des Bereichs eines double, den dieses '
            + 'Programm nicht lesen kann'],
    ['text after the end of the top-level object at the end of the input',
        'Text nach dem Ende des Objekts am Ende der Eingabe'],
    ['text after the end of the top-level object at byte %1',
        'Text nach dem Ende des Objekts bei Byte %1'],
    ['not JSON at the end of the input: %1', 'kein JSON am Ende der Eingabe: %1'],
    ['not JSON at byte %1: %2', 'kein JSON bei Byte %1: %2'],
    ['the input is larger than the limit of %1 bytes',
        'die Eingabe ist größer als die Grenze von %1 Bytes'],
    ['not enough memory to read the network', 'nicht genug Speicher, um das Netz zu lesen'],
    ['cannot read the input: %1', 'die Eingabe kann nicht gelesen werden: %1'],
    ['cannot open %1: %2', '%1 kann nicht geöffnet werden: %2'],
    ['%1: expected a string or an integer, found %2',
        '%1: eine Zeichenkette oder eine ganze Zahl erwartet, gefunden: %2'],
    ['%1: %2 does not fit in 64 bits', '%1: %2 passt nicht in 64 Bit'],
    ['%1: %2 is also the id of %3', '%1: %2 ist auch die id von %3'],
    ['%1: %2 is not a whole number (velmora-analyze --fit W H brings such coordinates onto a '
            + 'panel)',
        '%1: %2 ist keine ganze Zahl (velmora-analyze --fit W H bringt solche Koordinaten auf '
            + 'eine Zeichenfläche)'],
    ['%1: expected a number, found %2', '%1: eine Zahl erwartet, gefunden: %2'],
    ['%1: %2 is not a finite number', '%1: %2 ist keine endliche Zahl'],
    ['%1: the number %2 is beyond the range of a double, which this reader cannot take',
        '%1: die Zahl %2 liegt außerhalb des Bereichs eines double, den dieses Programm nicht '
            + 'lesen kann'],
    ['not XML: %1', 'kein XML: %1'],
    ['not UTF-8, which this reader needs GraphML to be',
        'kein UTF-8, das dieses Programm für GraphML braucht'],
    ['the input nests elements deeper than the limit of %1 levels',
        'die Eingabe schachtelt Elemente tiefer als die Grenze von %1 Ebenen'],
    ['the top level must be a single <graphml> element, found <%1>',
        'die oberste Ebene muss ein einziges <graphml> sein, gefunden: <%1>'],
    ['<hyperedge> is not read: every link joins two nodes',
        '<hyperedge> wird nicht gelesen: jede Verbindung verbindet zwei Nodes'],
    ['a <graph> inside a node or an edge is not read: the network is one graph',
        'ein <graph> in einem Node oder einer Verbindung wird nicht gelesen: das Netz ist ein '
            + 'einziger Graph'],
    ['node %1 has no centre: neither <data> for keys named x and y nor a yEd y:Geometry or '
            + 'y:RectD (velmora-analyze --layout lays such a network out)',
        'Node %1 hat keine Mitte: weder <data> zu Schlüsseln namens x und y noch eine '
            + 'y:Geometry oder y:RectD von yEd (velmora-analyze --layout legt ein solches Netz '
            + 'aus)'],
    ['%1: no x and y (velmora-analyze --layout lays such a network out)',
        '%1: kein x und y (velmora-analyze --layout legt ein solches Netz aus)'],
    ['%1 and %2 are a longitude and a latitude (velmora-analyze --fit W H brings such '
            + 'coordinates onto a panel)',
        '%1 und %2 sind eine geographische Länge und Breite (velmora-analyze --fit W H bringt '
            + 'solche Koordinaten auf eine Zeichenfläche)'],
    ['%1 has x and y where %2 has a longitude and a latitude: the nodes of one file are placed '
            + 'one way',
        '%1 hat x und y, wo %2 eine geographische Länge und Breite hat: die Nodes einer Datei '
            + 'werden auf eine Weise platziert'],
    ['id %1 is also the id of the node at line %2',
        'die id %1 ist auch die des Nodes in Zeile %2'],
    ['%1: more than the limit of %2 cells', '%1: mehr als die Grenze von %2 Zellen'],
    ['the input is in %1, which this reader cannot take: save it as UTF-8',
        'die Eingabe ist in %1, das dieses Programm nicht lesen kann: speichern Sie sie als UTF-8'],
    ['a NUL character (U+0000), which XML forbids',
        'ein NUL-Zeichen (U+0000), das XML verbietet'],
    ['the attribute %1 is given twice in one element, which XML forbids',
        'das Attribut %1 steht zweimal in einem Element, was XML verbietet'],
    ['%1 is an entity reference, which this reader does not expand',
        '%1 ist eine Entity-Referenz, die dieses Programm nicht auflöst'],
]);

// What the reader says a value was found to be, in German.
const GERMAN_WORDS = new Map([
    ['a string', 'eine Zeichenkette'],
    ['binary data', 'Binärdaten'],
    ['null', 'null'],
    ['a boolean', 'ein Wahrheitswert'],
    ['a number', 'eine Zahl'],
    ['an object', 'ein Objekt'],
    ['an array', 'ein Array'],
]);

// "de" or "en": the first of the browser's languages that the page speaks, German otherwise.
function pageLanguage()
{
    for (const tag of navigator.languages || [navigator.language || '']) {
        const language = tag.split(/[-_]/)[0].toLowerCase();
        if (language in TEXTS)
            return language;
    }
    return 'de';
}

// A pattern with its %1, %2, ... filled in one pass, so that a part holding "%2" stays as it is.
function fillPattern(pattern, parts)
{
    return pattern.replace(/%([1-9])/g, (whole, digit) => {
        const part = parts[Number(digit) - 1];
        return part === undefined ? whole : String(part);
    });
}

// The page's text by its name, in the page's language, with %1, %2, ... filled in.
function text(name, ...parts)
{
    const said = TEXTS[pageLanguage()][name] ?? TEXTS.de[name];
    return fillPattern(said, parts);
}

// What is wrong with a file, as the window says it: in German the window's text for the reader's
// pattern, in English the reader's own line; after "NAME: " when the file has a name. answer is
// what the engine's read() returned.
function problemText(answer, fileName)
{
    const named = fileName ? fileName + ': ' : '';
    if (pageLanguage() !== 'de')
        return named + answer.error;
    const problem = answer.problem || {};
    if (!problem.pattern)
        return named + answer.error;
    // A pattern the table does not know is said as the reader says it, its words in German.
    const german = GERMAN_PROBLEMS.get(problem.pattern) ?? problem.pattern;
    // A problem in a GraphML file names its line.
    const parts = (problem.parts || []).map(
        part => (part.word ? GERMAN_WORDS.get(part.text) ?? part.text : part.text));
    return named + (problem.line > 0 ? text('line', problem.line) : '') + fillPattern(german, parts);
}
