#pragma once

// What is wrong with an input, kept as a pattern and the parts that fill its %1, %2, ...: the
// analyser prints the English text as it stands, and the window says the same in the language
// it speaks, pattern by pattern.

#include <string>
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

    bool empty() const { return Pattern == nullptr; }
    // The pattern with its parts, after "FILE: " where a file is named.
    std::string Text() const;
};

namespace problems {

    inline constexpr char kTopLevel[] = "the top level must be an object, found %1";
    inline constexpr char kExpectedArray[] = "%1: expected an array, found %2";
    inline constexpr char kExpectedBoolean[] = "%1: expected true or false, found %2";
    inline constexpr char kExpectedObject[] = "%1: expected an object, found %2";
    inline constexpr char kExpectedInteger[] = "%1: expected an integer, found %2";
    inline constexpr char kDirected[]
        = "directed: true is not read: every link joins its two nodes both ways";
    inline constexpr char kTooDeep[]
        = "the input nests arrays and objects deeper than the limit of %1 levels";
    inline constexpr char kTooManyCells[] = "graph.cells: more than the limit of %1 cells";
    inline constexpr char kBadCell[] = "%1: expected a colour value from 0 to %2 or null, found %3";
    inline constexpr char kTooManyNodes[] = "nodes: more than the limit of %1 nodes";
    inline constexpr char kTooManyLinks[] = "%1: more than the limit of %2 links";
    inline constexpr char kGivenTwice[] = "%1: given twice";
    inline constexpr char kLinksAndEdges[] = "links and edges: only one of them may be given";
    inline constexpr char kUnexpectedId[]
        = "%1: expected %2, found %3 (ids count 0, 1, 2, ... in list order)";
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

    // Every pattern above, for a translation to be checked against.
    inline constexpr const char *kAll[] = { kTopLevel, kExpectedArray, kExpectedBoolean,
        kExpectedObject, kExpectedInteger, kDirected, kTooDeep, kTooManyCells, kBadCell,
        kTooManyNodes, kTooManyLinks, kGivenTwice, kLinksAndEdges, kUnexpectedId, kBeyond32Bits,
        kBelowBound, kAboveBound, kNoSuchNode, kMissing, kLinksMissing, kBeyondDoubleAtEnd,
        kBeyondDoubleAtByte, kTextAfterEnd, kTextAfterEndAtByte, kNotJsonAtEnd, kNotJsonAtByte,
        kTooLarge, kOutOfMemory, kCannotRead, kCannotOpen };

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
