#pragma once

// What is wrong with an input, kept as a pattern and the parts that fill its %1, %2, ...: the
// analyser prints the English text as it stands, and the window says the same in the language
// it speaks, pattern by pattern.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace network {

struct ReadProblem
{
    struct Part
    {
        std::string Text;
        // One of the words below, which a translation says in its own language; otherwise
        // the part is a name, a number or a text from the input, and stays as it is.
        bool Word = false;
    };

    const char *Pattern = nullptr; // one of the patterns below; null when nothing is wrong
    std::vector<Part> Parts;
    // The file the problem lies in, said before it as "FILE: "; empty for text read directly.
    std::string File;
    // The line the problem lies on, said after the file as "line N: "; 0 where the input has no
    // lines to speak of (node-link JSON names the member instead).
    int64_t Line = 0;

    bool empty() const { return Pattern == nullptr; }
    // The pattern with its parts, after "FILE: " and "line N: " where they are known.
    std::string Text() const;
};

// Texts taken from the input into a message are cut to this many bytes, so that a number of a
// million digits still gives a short line.
inline constexpr size_t kQuoteLength = 24;

// The text as a message shows it: cut after kQuoteLength bytes (at the start of a character)
// with "..." after it.
std::string QuoteInput(std::string_view text);
// The same in double quotes, with quotes, backslashes and control characters escaped as in
// JSON, so that any text from the input keeps the message on one line.
std::string QuoteText(std::string_view text);

namespace problems {

    inline constexpr char kTopLevel[] = "the top level must be an object, found %1";
    inline constexpr char kExpectedArray[] = "%1: expected an array, found %2";
    inline constexpr char kExpectedBoolean[] = "%1: expected true or false, found %2";
    inline constexpr char kExpectedObject[] = "%1: expected an object, found %2";
    inline constexpr char kExpectedInteger[] = "%1: expected an integer, found %2";
    inline constexpr char kTooDeep[]
        = "the input nests arrays and objects deeper than the limit of %1 levels";
    inline constexpr char kTooManyCells[] = "graph.cells: more than the limit of %1 cells";
    inline constexpr char kBadCell[] = "%1: expected a colour value from 0 to %2 or null, found %3";
    inline constexpr char kTooManyNodes[] = "nodes: more than the limit of %1 nodes";
    inline constexpr char kTooManyLinks[] = "%1: more than the limit of %2 links";
    inline constexpr char kGivenTwice[] = "%1: given twice";
    inline constexpr char kLinksAndEdges[] = "links and edges: only one of them may be given";
    inline constexpr char kBeyond32Bits[] = "%1: %2 does not fit in 32 bits";
    inline constexpr char kBelowBound[] = "%1: %2 is below -%3, where the node's square or its "
                                          "total label would no longer fit in 32 bits";
    inline constexpr char kAboveBound[] = "%1: %2 is above %3, where the node's square or its "
                                          "total label would no longer fit in 32 bits";
    inline constexpr char kNoSuchNode[] = "%1: there is no node %2";
    inline constexpr char kMissing[] = "%1: missing";
    inline constexpr char kLinksMissing[] = "links: missing (edges is accepted in its place)";
    inline constexpr char kBeyondDoubleAtEnd[] = "at the end of the input: the number %1 is "
                                                 "beyond the range of a double, which this "
                                                 "reader cannot take";
    inline constexpr char kBeyondDoubleAtByte[] = "at byte %1: the number %2 is beyond the range "
                                                  "of a double, which this reader cannot take";
    inline constexpr char kTextAfterEnd[]
        = "text after the end of the top-level object at the end of the input";
    inline constexpr char kTextAfterEndAtByte[]
        = "text after the end of the top-level object at byte %1";
    // The second part is the JSON library's own description of the fault, in English.
    inline constexpr char kNotJsonAtEnd[] = "not JSON at the end of the input: %1";
    inline constexpr char kNotJsonAtByte[] = "not JSON at byte %1: %2";
    inline constexpr char kTooLarge[] = "the input is larger than the limit of %1 bytes";
    inline constexpr char kOutOfMemory[] = "not enough memory to read the network";
    // The last part is the system's reason.
    inline constexpr char kCannotRead[] = "cannot read the input: %1";
    inline constexpr char kCannotOpen[] = "cannot open %1: %2";

    // Ids of any kind, in both formats.
    inline constexpr char kExpectedId[] = "%1: expected a string or an integer, found %2";
    inline constexpr char kBeyond64Bits[] = "%1: %2 does not fit in 64 bits";
    inline constexpr char kDuplicateId[] = "%1: %2 is also the id of %3";
    // Centres that are not integers, and numbers read from text.
    inline constexpr char kNotWholeNumber[] = "%1: %2 is not a whole number (velmora-analyze "
                                              "--fit W H brings such coordinates onto a panel)";
    inline constexpr char kExpectedNumber[] = "%1: expected a number, found %2";
    inline constexpr char kNotFinite[] = "%1: %2 is not a finite number";
    inline constexpr char kBeyondDouble[]
        = "%1: the number %2 is beyond the range of a double, which this reader cannot take";
    // GraphML; the line it is on comes first. The part of kNotXml is the XML library's own
    // description of the fault, in English.
    inline constexpr char kNotXml[] = "not XML: %1";
    inline constexpr char kNotUtf8[] = "not UTF-8, which this reader needs GraphML to be";
    inline constexpr char kTooDeepElements[]
        = "the input nests elements deeper than the limit of %1 levels";
    inline constexpr char kNotGraphml[]
        = "the top level must be a single <graphml> element, found <%1>";
    inline constexpr char kHyperedge[] = "<hyperedge> is not read: every link joins two nodes";
    inline constexpr char kNestedGraph[]
        = "a <graph> inside a node or an edge is not read: the network is one graph";
    inline constexpr char kNoCentre[]
        = "node %1 has no centre: neither <data> for keys named x and y nor a yEd y:Geometry or "
          "y:RectD (velmora-analyze --layout lays such a network out)";
    // Node-link JSON.
    inline constexpr char kNoCentreJson[]
        = "%1: no x and y (velmora-analyze --layout lays such a network out)";
    // Both formats: longitudes and latitudes.
    inline constexpr char kLongitudes[] = "%1 and %2 are a longitude and a latitude "
                                          "(velmora-analyze --fit W H brings such coordinates "
                                          "onto a panel)";
    inline constexpr char kMixedCentres[] = "%1 has x and y where %2 has a longitude and a "
                                            "latitude: the nodes of one file are placed one way";
    inline constexpr char kIdAlsoAtLine[] = "id %1 is also the id of the node at line %2";
    inline constexpr char kTooManyCellsIn[] = "%1: more than the limit of %2 cells";
    // Both formats: an input in UTF-16 or UTF-32, which the part names, is told apart from one
    // that is not JSON.
    inline constexpr char kWideEncoding[]
        = "the input is in %1, which this reader cannot take: save it as UTF-8";
    // GraphML that XML forbids but its library would take, and read wrong: a NUL cuts an id
    // short, a second attribute of one name goes unseen, and an entity the reader does not
    // expand would stand in an id as its own name.
    inline constexpr char kNulCharacter[] = "a NUL character (U+0000), which XML forbids";
    inline constexpr char kRepeatedAttribute[]
        = "the attribute %1 is given twice in one element, which XML forbids";
    inline constexpr char kUnexpandedEntity[]
        = "%1 is an entity reference, which this reader does not expand";

    // Every pattern above, for a translation to be checked against.
    inline constexpr const char *kAll[] = { kTopLevel, kExpectedArray, kExpectedBoolean,
        kExpectedObject, kExpectedInteger, kTooDeep, kTooManyCells, kBadCell, kTooManyNodes,
        kTooManyLinks, kGivenTwice, kLinksAndEdges, kBeyond32Bits, kBelowBound, kAboveBound,
        kNoSuchNode, kMissing, kLinksMissing, kBeyondDoubleAtEnd, kBeyondDoubleAtByte,
        kTextAfterEnd, kTextAfterEndAtByte, kNotJsonAtEnd, kNotJsonAtByte, kTooLarge, kOutOfMemory,
        kCannotRead, kCannotOpen, kExpectedId, kBeyond64Bits, kDuplicateId, kNotWholeNumber,
        kExpectedNumber, kNotFinite, kBeyondDouble, kNotXml, kNotUtf8, kTooDeepElements,
        kNotGraphml, kHyperedge, kNestedGraph, kNoCentre, kNoCentreJson, kLongitudes, kMixedCentres,
        kIdAlsoAtLine, kTooManyCellsIn, kWideEncoding, kNulCharacter, kRepeatedAttribute,
        kUnexpandedEntity };

} // namespace problems

// What a value was found to be, where it is not what the input should hold there.
namespace words {

    inline constexpr char kString[] = "a string";
    inline constexpr char kBinary[] = "binary data";
    inline constexpr char kNull[] = "null";
    inline constexpr char kBoolean[] = "a boolean";
    inline constexpr char kNumber[] = "a number";
    inline constexpr char kObject[] = "an object";
    inline constexpr char kArray[] = "an array";

    inline constexpr const char *kAll[]
        = { kString, kBinary, kNull, kBoolean, kNumber, kObject, kArray };

} // namespace words

} // namespace network
