/*
 * Builds the message for a network::ReadProblem in the window's language. ProblemText looks the
 * problem's English pattern up in kProblems, puts the file name and line in front where there are
 * any, and then copies the pattern, replacing each numbered place with the matching part. Parts
 * marked as words, such as the kind of value found, go through kWords by the same lookup. Both
 * tables hold German source texts, which are passed to text() at each call, so no translated text
 * is kept here.
 */
#include "ui/file_messages.h"

#include "ui/texts.h"

namespace ui {

namespace {

    namespace problems = network::problems;
    namespace words = network::words;

    // One row of a lookup table, with English as the key and Text as the result. Both point at
    // constant strings, so a table owns nothing and can be constexpr.
    struct Said
    {
        const char *English; // as the reader says it
        const char *Text; // the window's own, German
    };

    // A place's number is tied to the order of the problem's parts, not to its position in the
    // sentence: a text may move %2 before %1 but must not renumber them. Variants of one problem
    // can number differently: kNotJsonAtEnd has the detail as %1, while kNotJsonAtByte has the
    // byte as %1 and the detail as %2. In kBelowBound the minus sign stands in the text, so a
    // third part of "100" reads as -100. QT_TRANSLATE_NOOP only marks a text for the translation
    // tools; said() does the translating.
    constexpr Said kProblems[] = {
        { problems::kTopLevel,
            QT_TRANSLATE_NOOP("velmora", "die oberste Ebene muss ein Objekt sein, gefunden: %1") },
        { problems::kExpectedArray,
            QT_TRANSLATE_NOOP("velmora", "%1: ein Array erwartet, gefunden: %2") },
        { problems::kExpectedBoolean,
            QT_TRANSLATE_NOOP("velmora", "%1: true oder false erwartet, gefunden: %2") },
        { problems::kExpectedObject,
            QT_TRANSLATE_NOOP("velmora", "%1: ein Objekt erwartet, gefunden: %2") },
        { problems::kExpectedInteger,
            QT_TRANSLATE_NOOP("velmora", "%1: eine ganze Zahl erwartet, gefunden: %2") },
        { problems::kTooDeep,
            QT_TRANSLATE_NOOP("velmora",
                "die Eingabe schachtelt Arrays und Objekte tiefer als die Grenze von %1 Ebenen") },
        { problems::kTooManyCells,
            QT_TRANSLATE_NOOP("velmora", "graph.cells: mehr als die Grenze von %1 Zellen") },
        { problems::kBadCell,
            QT_TRANSLATE_NOOP(
                "velmora", "%1: ein Farbwert von 0 bis %2 oder null erwartet, gefunden: %3") },
        { problems::kTooManyNodes,
            QT_TRANSLATE_NOOP("velmora", "nodes: mehr als die Grenze von %1 Nodes") },
        { problems::kTooManyLinks,
            QT_TRANSLATE_NOOP("velmora", "%1: mehr als die Grenze von %2 Verbindungen") },
        { problems::kGivenTwice, QT_TRANSLATE_NOOP("velmora", "%1: zweimal angegeben") },
        { problems::kLinksAndEdges,
            QT_TRANSLATE_NOOP("velmora", "links und edges: nur eines von beiden ist erlaubt") },
        { problems::kBeyond32Bits, QT_TRANSLATE_NOOP("velmora", "%1: %2 passt nicht in 32 Bit") },
        { problems::kBelowBound,
            QT_TRANSLATE_NOOP("velmora",
                "%1: %2 liegt unter -%3, wo das Quadrat des Nodes oder seine Summe nicht mehr "
                "in 32 Bit passen würde") },
        { problems::kAboveBound,
            QT_TRANSLATE_NOOP("velmora",
                "%1: %2 liegt über %3, wo das Quadrat des Nodes oder seine Summe nicht mehr in "
                "32 Bit passen würde") },
        { problems::kNoSuchNode, QT_TRANSLATE_NOOP("velmora", "%1: es gibt keinen Node %2") },
        { problems::kMissing, QT_TRANSLATE_NOOP("velmora", "%1: fehlt") },
        { problems::kLinksMissing,
            QT_TRANSLATE_NOOP("velmora", "links: fehlt (edges wird an seiner Stelle gelesen)") },
        { problems::kBeyondDoubleAtEnd,
            QT_TRANSLATE_NOOP("velmora",
                "am Ende der Eingabe: die Zahl %1 liegt außerhalb des Bereichs eines double, "
                "den dieses Programm nicht lesen kann") },
        { problems::kBeyondDoubleAtByte,
            QT_TRANSLATE_NOOP("velmora",
                "bei Byte %1: die Zahl %2 liegt außerhalb des Bereichs eines double, den dieses "
                "Programm nicht lesen kann") },
        { problems::kTextAfterEnd,
            QT_TRANSLATE_NOOP("velmora", "Text nach dem Ende des Objekts am Ende der Eingabe") },
        { problems::kTextAfterEndAtByte,
            QT_TRANSLATE_NOOP("velmora", "Text nach dem Ende des Objekts bei Byte %1") },
        { problems::kNotJsonAtEnd,
            QT_TRANSLATE_NOOP("velmora", "kein JSON am Ende der Eingabe: %1") },
        { problems::kNotJsonAtByte, QT_TRANSLATE_NOOP("velmora", "kein JSON bei Byte %1: %2") },
        { problems::kTooLarge,
            QT_TRANSLATE_NOOP("velmora", "die Eingabe ist größer als die Grenze von %1 Bytes") },
        { problems::kOutOfMemory,
            QT_TRANSLATE_NOOP("velmora", "nicht genug Speicher, um das Netz zu lesen") },
        { problems::kCannotRead,
            QT_TRANSLATE_NOOP("velmora", "die Eingabe kann nicht gelesen werden: %1") },
        { problems::kCannotOpen,
            QT_TRANSLATE_NOOP("velmora", "%1 kann nicht geöffnet werden: %2") },
        { problems::kExpectedId,
            QT_TRANSLATE_NOOP(
                "velmora", "%1: eine Zeichenkette oder eine ganze Zahl erwartet, gefunden: %2") },
        { problems::kBeyond64Bits, QT_TRANSLATE_NOOP("velmora", "%1: %2 passt nicht in 64 Bit") },
        { problems::kDuplicateId, QT_TRANSLATE_NOOP("velmora", "%1: %2 ist auch die id von %3") },
        { problems::kNotWholeNumber,
            QT_TRANSLATE_NOOP("velmora",
                "%1: %2 ist keine ganze Zahl (velmora-analyze --fit W H bringt solche "
                "Koordinaten auf eine Zeichenfläche)") },
        { problems::kExpectedNumber,
            QT_TRANSLATE_NOOP("velmora", "%1: eine Zahl erwartet, gefunden: %2") },
        { problems::kNotFinite, QT_TRANSLATE_NOOP("velmora", "%1: %2 ist keine endliche Zahl") },
        { problems::kBeyondDouble,
            QT_TRANSLATE_NOOP("velmora",
                "%1: die Zahl %2 liegt außerhalb des Bereichs eines double, den dieses Programm "
                "nicht lesen kann") },
        { problems::kNotXml, QT_TRANSLATE_NOOP("velmora", "kein XML: %1") },
        { problems::kNotUtf8,
            QT_TRANSLATE_NOOP("velmora", "kein UTF-8, das dieses Programm für GraphML braucht") },
        { problems::kTooDeepElements,
            QT_TRANSLATE_NOOP(
                "velmora", "die Eingabe schachtelt Elemente tiefer als die Grenze von %1 Ebenen") },
        { problems::kNotGraphml,
            QT_TRANSLATE_NOOP(
                "velmora", "die oberste Ebene muss ein einziges <graphml> sein, gefunden: <%1>") },
        { problems::kHyperedge,
            QT_TRANSLATE_NOOP("velmora",
                "<hyperedge> wird nicht gelesen: jede Verbindung verbindet zwei Nodes") },
        { problems::kNestedGraph,
            QT_TRANSLATE_NOOP("velmora",
                "ein <graph> in einem Node oder einer Verbindung wird nicht gelesen: das Netz ist "
                "ein einziger Graph") },
        { problems::kNoCentre,
            QT_TRANSLATE_NOOP("velmora",
                "Node %1 hat keine Mitte: weder <data> zu Schlüsseln namens x und y noch eine "
                "y:Geometry oder y:RectD von yEd (velmora-analyze --layout legt ein solches Netz "
                "aus)") },
        { problems::kNoCentreJson,
            QT_TRANSLATE_NOOP("velmora",
                "%1: kein x und y (velmora-analyze --layout legt ein solches Netz aus)") },
        { problems::kLongitudes,
            QT_TRANSLATE_NOOP("velmora",
                "%1 und %2 sind eine geographische Länge und Breite (velmora-analyze --fit W H "
                "bringt solche Koordinaten auf eine Zeichenfläche)") },
        { problems::kMixedCentres,
            QT_TRANSLATE_NOOP("velmora",
                "%1 hat x und y, wo %2 eine geographische Länge und Breite hat: die Nodes einer "
                "Datei werden auf eine Weise platziert") },
        { problems::kIdAlsoAtLine,
            QT_TRANSLATE_NOOP("velmora", "die id %1 ist auch die des Nodes in Zeile %2") },
        { problems::kTooManyCellsIn,
            QT_TRANSLATE_NOOP("velmora", "%1: mehr als die Grenze von %2 Zellen") },
        { problems::kWideEncoding,
            QT_TRANSLATE_NOOP("velmora",
                "die Eingabe ist in %1, das dieses Programm nicht lesen kann: speichern Sie sie "
                "als UTF-8") },
        { problems::kNulCharacter,
            QT_TRANSLATE_NOOP("velmora", "ein NUL-Zeichen (U+0000), das XML verbietet") },
        { problems::kRepeatedAttribute,
            QT_TRANSLATE_NOOP(
                "velmora", "das Attribut %1 steht zweimal in einem Element, was XML verbietet") },
        { problems::kUnexpandedEntity,
            QT_TRANSLATE_NOOP(
                "velmora", "%1 ist eine Entity-Referenz, die dieses Programm nicht auflöst") },
    };

    // A problem in a GraphML file names its line.
    constexpr char kLine[] = QT_TRANSLATE_NOOP("velmora", "Zeile %1: ");

    // These fill a place inside a problem text. They carry their article where German needs one,
    // in the form that follows "gefunden: ", so kArray gives "gefunden: ein Array". A pattern that
    // needs another case of the noun cannot use them as they are.
    constexpr Said kWords[] = {
        { words::kString, QT_TRANSLATE_NOOP("velmora", "eine Zeichenkette") },
        { words::kBinary, QT_TRANSLATE_NOOP("velmora", "Binärdaten") },
        { words::kNull, QT_TRANSLATE_NOOP("velmora", "null") },
        { words::kBoolean, QT_TRANSLATE_NOOP("velmora", "ein Wahrheitswert") },
        { words::kNumber, QT_TRANSLATE_NOOP("velmora", "eine Zahl") },
        { words::kObject, QT_TRANSLATE_NOOP("velmora", "ein Objekt") },
        { words::kArray, QT_TRANSLATE_NOOP("velmora", "ein Array") },
    };

    // The window's text for what the reader says in English; the English itself where this
    // table does not know it.
    template <size_t N> QString said(const Said (&table)[N], const std::string &english)
    {
        // The table is taken by reference to an array, so N follows from it and one function
        // serves both lengths. The first equal row wins, which makes a second row with the same
        // key unreachable.
        for (const Said &entry : table) {
            if (english == entry.English)
                return text(entry.Text);
        }
        // A pattern without a row comes back with its places unfilled, and ProblemText fills them
        // as it does the German ones. A new problem is therefore still reported in full, only in
        // English.
        return QString::fromStdString(english);
    }

} // namespace

QString ProblemText(const network::ReadProblem &problem)
{
    // Returns before File and Line are looked at, so an empty problem never yields a bare file
    // name.
    if (problem.empty())
        return {};
    const QString pattern = said(kProblems, problem.Pattern);
    // Filled in one pass, so that a part holding "%2" stays as it is.
    QString filled = problem.File.empty() ? QString() : QString::fromStdString(problem.File + ": ");
    if (problem.Line > 0)
        filled += text(kLine).arg(problem.Line);
    // Only the pattern is scanned, never what has been added to filled. With parts "x" and "7",
    // "%1: es gibt keinen Node %2" becomes "x: es gibt keinen Node 7".
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        // After the last character a null character is used, which fails the digit test, so a
        // closing "%" is copied like any other character.
        const QChar digit = at + 1 < pattern.size() ? pattern[at + 1] : QChar();
        // Place %1 is part 0. A character below "1" gives a negative difference, which the cast
        // makes huge, but index is used only once the digit and size tests have passed.
        const auto index = static_cast<size_t>(digit.unicode() - u'1');
        // One digit is read, so a pattern can have nine places, and "%12" is place 1 followed by a
        // "2". A place without a part fails the size test and stays in the message as written.
        if (pattern[at] == u'%' && digit >= u'1' && digit <= u'9' && index < problem.Parts.size()) {
            const network::ReadProblem::Part &part = problem.Parts[index];
            // Word marks a part to be translated through kWords. A part without it is put in
            // unchanged, even when it reads like one of those words.
            filled += part.Word ? said(kWords, part.Text) : QString::fromStdString(part.Text);
            // Moves on to the digit, and the loop's own step then moves past it; without this "%1"
            // would leave a stray "1" behind its part.
            ++at;
        } else {
            filled += pattern[at];
        }
    }
    return filled;
}

} // namespace ui
