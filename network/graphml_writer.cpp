/*
 * Turns a node list, with optional terrain cells and ids, into GraphML text on a stream. The work
 * falls into two phases: first the ids are checked, the nodes converted to coordinates and links,
 * and each id turned into its final attribute text; only then does output begin. The refusals made
 * here all belong to the first phase. The escaped texts, held by node index, are shared by the
 * node and edge elements, so both spell an id identically.
 */
#include "network/graphml_writer.h"

#include "network/graphml_reader.h"
#include "network/network_data.h"
#include "network/node_index.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace network {

namespace {

    // Tab, line feed and carriage return as references, which an XML reader keeps in an
    // attribute where it would turn the characters themselves into spaces. U+FFFE and U+FFFF
    // are no characters of XML either (nor is any other control character), and no reference
    // can carry them.
    std::string escaped(const std::string &text, size_t node)
    {
        // Built as a separate string in one pass, so the ampersand of an inserted entity is not
        // escaped again: a<b& becomes a&lt;b&amp;.
        std::string out;
        for (size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            // Near the end compare takes only the bytes that are left, and these cannot equal
            // three; a match therefore also guarantees that at + 2 is inside the text.
            if (text.compare(at, 3, "\xEF\xBF\xBE") == 0
                || text.compare(at, 3, "\xEF\xBF\xBF") == 0)
                throw std::invalid_argument("the id of node " + std::to_string(node) + " holds U+"
                    + (text[at + 2] == '\xBE' ? "FFFE" : "FFFF") + ", which GraphML cannot carry");
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                // The cast matters where char is signed: bytes of multi-byte UTF-8 characters
                // would be negative there and be refused as control characters.
                if (static_cast<unsigned char>(c) < 0x20)
                    throw std::invalid_argument("the id of node " + std::to_string(node)
                        + " holds a control character, which GraphML cannot carry");
                out += c;
            }
        }
        return out;
    }

    // Without ids a node is named by its index. The lookup in ids is unchecked, so there must be
    // an entry for node. Digits and a minus sign need no escaping.
    std::string idText(const std::vector<NodeId> *ids, int32_t node)
    {
        if (ids == nullptr)
            return std::to_string(node);
        if (const auto *number = std::get_if<int64_t>(&(*ids)[node]))
            return std::to_string(*number);
        return escaped(std::get<std::string>((*ids)[node]), static_cast<size_t>(node));
    }

    void writeCells(std::ostream &out, const CellValues &cells)
    {
        out << R"(    <data key=")" << kCellsKeyName << R"(">)";
        for (size_t i = 0; i < cells.size(); ++i) {
            out << (i ? "," : "");
            // Tests whether the cell has a value, not what the value is: a cell painted 0 is
            // written as 0, not null.
            if (cells[i])
                out << *cells[i];
            else
                out << "null";
        }
        out << "</data>\n";
    }

} // namespace

void WriteGraphML(std::ostream &out, const graph::NodeList &nodes, const CellValues *cells,
    const std::vector<NodeId> *ids)
{
    // Must come before the loop below, which indexes ids by node.
    if (ids != nullptr)
        CheckWrittenIds(*ids, nodes.size());
    const NetworkData network = ToNetworkData(nodes);
    // Every id is escaped before anything is written, so that a refused network writes nothing.
    std::vector<std::string> names;
    std::unordered_map<std::string, size_t> named; // node by its written id
    // A clash can arise only when ids were given, since plain indices differ; that is why the
    // message may dereference ids.
    for (size_t i = 0; i < network.X.size(); ++i) {
        names.push_back(idText(ids, static_cast<int32_t>(i)));
        // GraphML's ids are strings: 7 and "7", two ids in node-link JSON, would be one.
        if (const auto [first, added] = named.emplace(names.back(), i); !added)
            throw std::invalid_argument("nodes " + std::to_string(first->second) + " and "
                + std::to_string(i) + " have the ids " + DescribeId((*ids)[first->second]) + " and "
                + DescribeId((*ids)[i])
                + ", which GraphML writes alike; save them as node-link JSON (.json), which "
                  "keeps them apart");
    }
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
           "  <key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>\n"
           "  <key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"int\"/>\n";
    // Declared under the same condition as the data element is written, whose key attribute refers
    // to this id.
    if (cells != nullptr)
        out << "  <key id=\"" << kCellsKeyName << "\" for=\"graph\" attr.name=\"" << kCellsKeyName
            << "\" attr.type=\"string\"/>\n";
    out << "  <graph edgedefault=\"undirected\">\n";
    if (cells != nullptr)
        writeCells(out, *cells);
    // The names go out as they are, being escaped already.
    for (size_t i = 0; i < names.size(); ++i)
        out << "    <node id=\"" << names[i] << "\"><data key=\"x\">" << network.X[i]
            << "</data><data key=\"y\">" << network.Y[i] << "</data></node>\n";
    // Link ends are node indices, so they select the names written above.
    for (const auto &[source, target] : network.Links)
        out << "    <edge source=\"" << names[source] << "\" target=\"" << names[target]
            << "\"/>\n";
    out << "  </graph>\n</graphml>\n";
}

} // namespace network
