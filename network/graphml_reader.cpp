#include "network/graphml_reader.h"

#include "graph/float_chars.h"

#include "network/centre_rule.h"
#include "network/node_index.h"
#include "network/utf8.h"
#include "network/whole_input.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace network {

namespace {

    constexpr char kYedNamespace[] = "http://www.yworks.com/xml/graphml";
    // yEd Live's, as yFiles for HTML writes it.
    constexpr char kYFilesNamespace[] = "http://www.yworks.com/xml/yfiles-common/3.0";
    constexpr std::string_view kSpace = " \t\r\n";

    std::string_view trimmed(std::string_view text)
    {
        const size_t first = text.find_first_not_of(kSpace);
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    }

    // Whether a number that a double cannot hold is too large for it rather than too small: the
    // power of ten of its first digit, above or below zero.
    bool aboveDoubleRange(std::string_view text)
    {
        size_t at = text.find_first_not_of("+-");
        while (at < text.size() && text[at] == '0')
            ++at;
        int64_t power = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            ++power;
        if (power == 0 && at < text.size() && text[at] == '.') {
            for (++at; at < text.size() && text[at] == '0'; ++at)
                --power;
        }
        const size_t e = text.find_first_of("eE", at);
        if (e == std::string_view::npos)
            return power > 0;
        std::string_view exponent = text.substr(e + 1);
        const bool negative = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
            exponent.remove_prefix(1);
        int64_t size = 0;
        for (const char digit : exponent)
            size = std::min<int64_t>(size * 10 + (digit - '0'), int64_t { 1 } << 40);
        return power + (negative ? -size : size) > 0;
    }

    enum class Parsed { Number, NotANumber, BeyondDouble };

    // A number as XML Schema writes one (its INF and NaN included, for the rule to refuse).
    Parsed parseNumber(std::string_view text, WrittenNumber &number)
    {
        text = trimmed(text);
        number = { 0, std::nullopt, false, std::string(text) };
        std::string_view digits = text;
        if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-' && digits[1] != '+')
            digits.remove_prefix(1);
        const char *const end = digits.data() + digits.size();
        int64_t integer = 0;
        const auto [integerEnd, integerError] = std::from_chars(digits.data(), end, integer);
        number.Literal = integerEnd == end && integerError != std::errc::invalid_argument;
        if (number.Literal && integerError == std::errc {})
            number.Integer = integer;
        const auto [realEnd, realError] = graph::FromChars(digits.data(), end, number.Value);
        if (digits.empty() || realEnd != end)
            return Parsed::NotANumber;
        if (realError == std::errc::result_out_of_range) {
            if (aboveDoubleRange(digits))
                return Parsed::BeyondDouble;
            number.Value = digits.front() == '-' ? -0.0 : 0.0;
            // Only a number other than zero can lose its digits so.
            number.Underflowed = digits.find_first_of("123456789") < digits.find_first_of("eE");
        }
        return Parsed::Number;
    }

    // The whole text of an element, as XML has it: all its text and CDATA pieces, wherever
    // comments or processing instructions part them.
    std::string wholeText(pugi::xml_node element)
    {
        std::string text;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                text += child.value();
        }
        return text;
    }

    bool isNameByte(char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        return std::isalnum(byte) || c == '_' || c == ':' || c == '-' || c == '.' || byte >= 0x80;
    }

    // A character of Unicode, surrogates not, as UTF-8.
    void appendUtf8(uint32_t code, std::string &text)
    {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | code >> 18);
            text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // What stands at a reference in a text: its length up to the semicolon, and the character
    // it stands for, or none for an entity that is not one of XML's five.
    struct Reference
    {
        size_t Length = 0; // 0 where the ampersand begins no reference, and stands for itself
        std::optional<uint32_t> Code;
    };

    Reference referenceAt(std::string_view text)
    {
        size_t at = 1;
        if (at < text.size() && text[at] == '#') {
            const bool hex = ++at < text.size() && text[at] == 'x';
            at += hex;
            const size_t first = at;
            uint32_t code = 0;
            for (; at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at]))
                 && (hex || std::isdigit(static_cast<unsigned char>(text[at])));
                 ++at) {
                const int digit = std::isdigit(static_cast<unsigned char>(text[at]))
                    ? text[at] - '0'
                    : std::tolower(static_cast<unsigned char>(text[at])) - 'a' + 10;
                code = std::min<uint32_t>(code * (hex ? 16 : 10) + digit, 0x110000);
            }
            if (at == first || at >= text.size() || text[at] != ';')
                return {};
            return { at + 1, code };
        }
        while (at < text.size() && isNameByte(text[at]))
            ++at;
        if (at == 1 || at >= text.size() || text[at] != ';')
            return {};
        const std::string_view name = text.substr(1, at - 1);
        constexpr std::pair<std::string_view, char> predefined[]
            = { { "lt", '<' }, { "gt", '>' }, { "amp", '&' }, { "apos", '\'' }, { "quot", '"' } };
        for (const auto &[entity, character] : predefined) {
            if (name == entity)
                return { at + 1, static_cast<uint32_t>(character) };
        }
        return { at + 1, std::nullopt };
    }

    enum class KeyRole { X, Y, Cells, Crs };

    struct PendingEdge
    {
        NodeId Source;
        NodeId Target;
        ptrdiff_t Offset;
        bool Directed;
    };

    class GraphMLReader
    {
    public:
        GraphMLReader(
            std::string_view text, const NetworkReadOptions &options, NetworkFile &network)
            : text_(text)
            , options_(options)
            , network_(network)
        { }

        ReadProblem Problem;
        int64_t DirectedEdges = 0; // read as links, once Read has succeeded

        bool Read();

    private:
        int64_t lineAt(ptrdiff_t offset) const;
        bool fail(ptrdiff_t offset, const char *pattern, std::vector<ReadProblem::Part> parts = {});
        bool fail(pugi::xml_node at, const char *pattern, std::vector<ReadProblem::Part> parts = {})
        {
            return fail(at.offset_debug(), pattern, std::move(parts));
        }

        bool parse();
        bool checkDepth();
        ptrdiff_t offsetOf(const char *parsed) const;
        bool checkMarkup();
        bool checkAttributes(pugi::xml_node element);
        bool expandReferences(const char *value, std::string &expanded);
        bool readRoot();
        void readKeys(pugi::xml_node graphml);
        void addKey(pugi::xml_node key, KeyRole role);
        bool hasCentreKeys() const;
        // The role of the data's key; none for data the network is not made of.
        std::optional<KeyRole> roleOf(pugi::xml_node data) const;
        bool readGraph(pugi::xml_node graph);
        bool readNode(pugi::xml_node node);
        bool readNodeData(
            pugi::xml_node data, pugi::xml_node &x, pugi::xml_node &y, pugi::xml_node &geometry);
        pugi::xml_node geometryIn(pugi::xml_node data) const;
        bool readCentre(
            pugi::xml_node node, pugi::xml_node x, pugi::xml_node y, pugi::xml_node geometry);
        bool readCoordinate(
            pugi::xml_node at, const char *name, const std::string &text, double &value);
        bool readGeometry(pugi::xml_node geometry);
        bool checkGeometryCentre(pugi::xml_node geometry, const char *const (&names)[4], int axis,
            const WrittenNumber (&box)[4]);
        bool readEdge(pugi::xml_node edge);
        bool readCells(pugi::xml_node data);
        void readCrs(pugi::xml_node data);
        bool finish();
        bool finishGeographic();

        const std::string_view text_;
        // The text parsed in place, so that every name and value the parser gives lies at the
        // offset it has in text_.
        std::string parsed_;
        std::vector<const char *> names_; // of an element's attributes, kept for the next
        const NetworkReadOptions &options_;
        NetworkFile &network_;

        pugi::xml_document document_;
        std::map<std::string, KeyRole, std::less<>> keys_; // by id
        // The <default> of the first keys for x and y that have one, for nodes without data.
        pugi::xml_node defaultX_, defaultY_;
        std::string yed_ = "y:"; // yEd's prefix, with its colon
        std::string rectD_ = "y:RectD"; // yEd Live's box of a node, under yFiles' prefix
        bool directedDefault_ = false; // the graph's edgedefault
        std::vector<ptrdiff_t> nodeOffsets_; // per node, for the lines of ids given twice
        std::vector<PendingEdge> edges_;
        double x_ = 0, y_ = 0; // the centre of the node being read
        // The names of the keys the centres are read from, as messages call them.
        std::string xName_ = "x", yName_ = "y";
        // The centres are longitudes and latitudes: read from keys named so, or x and y of a
        // graph whose crs is EPSG:4326, as OSMnx writes.
        bool lonLatKeys_ = false, crsLonLat_ = false;
        ptrdiff_t crsOffset_ = 0;
    };

    int64_t GraphMLReader::lineAt(ptrdiff_t offset) const
    {
        const auto end = static_cast<size_t>(
            std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text_.size())));
        return 1 + std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(end), '\n');
    }

    bool GraphMLReader::fail(
        ptrdiff_t offset, const char *pattern, std::vector<ReadProblem::Part> parts)
    {
        Problem = { pattern, std::move(parts), {}, lineAt(offset) };
        return false;
    }

    bool GraphMLReader::Read()
    {
        if (const size_t bad = FirstIllFormedUtf8(text_); bad != std::string_view::npos)
            return fail(static_cast<ptrdiff_t>(bad), problems::kNotUtf8);
        if (const size_t nul = text_.find('\0'); nul != std::string_view::npos)
            return fail(static_cast<ptrdiff_t>(nul), problems::kNulCharacter);
        if (!parse() || !checkDepth() || !checkMarkup() || !readRoot())
            return false;
        return finish();
    }

    bool GraphMLReader::parse()
    {
        // References are expanded here rather than by the parser, which would leave an entity
        // it does not know as its own name and make &#0; a NUL that ends the text. Text of
        // spaces alone is kept, as XML keeps it, for text that comments part to stay whole.
        parsed_.assign(text_);
        const unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_escapes;
        const pugi::xml_parse_result parsed = document_.load_buffer_inplace(
            parsed_.data(), parsed_.size(), flags, pugi::encoding_utf8);
        if (parsed.status == pugi::status_out_of_memory)
            throw std::bad_alloc();
        if (!parsed)
            return fail(parsed.offset, problems::kNotXml, { { parsed.description() } });
        return true;
    }

    // Walked without recursion, as pugixml parses, so that no nesting can exhaust the stack.
    bool GraphMLReader::checkDepth()
    {
        int32_t depth = 1;
        pugi::xml_node node = document_.first_child();
        while (node) {
            if (node.type() == pugi::node_element && depth > options_.Limits.MaxDepth)
                return fail(node, problems::kTooDeepElements,
                    { { std::to_string(options_.Limits.MaxDepth) } });
            if (node.first_child()) {
                node = node.first_child();
                ++depth;
                continue;
            }
            while (node && !node.next_sibling()) {
                node = node.parent();
                --depth;
            }
            node = node.next_sibling();
        }
        return true;
    }

    ptrdiff_t GraphMLReader::offsetOf(const char *parsed) const { return parsed - parsed_.data(); }

    // What XML forbids but the parser takes: an attribute given twice, and references that are
    // not to XML's five entities or to a character other than NUL. Walked without recursion,
    // as checkDepth walks.
    bool GraphMLReader::checkMarkup()
    {
        std::string expanded;
        pugi::xml_node node = document_.first_child();
        while (node) {
            if (node.type() == pugi::node_element) {
                if (!checkAttributes(node))
                    return false;
            } else if (node.type() == pugi::node_pcdata && std::strchr(node.value(), '&')) {
                if (!expandReferences(node.value(), expanded))
                    return false;
                node.set_value(expanded.c_str());
            }
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            while (node && !node.next_sibling())
                node = node.parent();
            node = node.next_sibling();
        }
        return true;
    }

    bool GraphMLReader::checkAttributes(pugi::xml_node element)
    {
        std::vector<const char *> &names = names_;
        names.clear();
        std::string expanded;
        for (pugi::xml_attribute attribute : element.attributes()) {
            names.push_back(attribute.name());
            if (!std::strchr(attribute.value(), '&'))
                continue;
            if (!expandReferences(attribute.value(), expanded))
                return false;
            attribute.set_value(expanded.c_str());
        }
        // Sorted by name and then by place, the second of two names alike is the one to name.
        std::sort(names.begin(), names.end(), [](const char *a, const char *b) {
            const int order = std::strcmp(a, b);
            return order < 0 || (order == 0 && a < b);
        });
        const auto twice = std::adjacent_find(names.begin(), names.end(),
            [](const char *a, const char *b) { return std::strcmp(a, b) == 0; });
        if (twice == names.end())
            return true;
        return fail(offsetOf(twice[1]), problems::kRepeatedAttribute, { { QuoteInput(*twice) } });
    }

    // The value with its references expanded; false at one that cannot be, on its own line.
    bool GraphMLReader::expandReferences(const char *value, std::string &expanded)
    {
        const std::string_view text = value;
        expanded.clear();
        // The parser changes line ends and spaces but never an ampersand, so the n-th of the
        // value is the n-th of the input from where the value begins.
        size_t ampersands = 0;
        const auto where = [&] {
            size_t at = static_cast<size_t>(offsetOf(value));
            for (size_t seen = 0; (at = text_.find('&', at)) != std::string_view::npos; ++at) {
                if (++seen == ampersands)
                    break;
            }
            return static_cast<ptrdiff_t>(std::min(at, text_.size()));
        };
        for (size_t at = 0; at < text.size();) {
            if (text[at] != '&') {
                const size_t next = std::min(text.find('&', at), text.size());
                expanded.append(text, at, next - at);
                at = next;
                continue;
            }
            ++ampersands;
            const Reference reference = referenceAt(text.substr(at));
            if (reference.Length == 0) {
                expanded += '&';
                ++at;
                continue;
            }
            if (!reference.Code)
                return fail(where(), problems::kUnexpandedEntity,
                    { { QuoteInput(text.substr(at, reference.Length)) } });
            if (*reference.Code == 0)
                return fail(where(), problems::kNulCharacter);
            // The input is UTF-8 throughout, but a reference to a surrogate or beyond Unicode
            // would make a text that is not, which no writer could write back.
            if (*reference.Code > 0x10FFFF
                || (*reference.Code >= 0xD800 && *reference.Code < 0xE000))
                return fail(where(), problems::kNotUtf8);
            appendUtf8(*reference.Code, expanded);
            at += reference.Length;
        }
        return true;
    }

    pugi::xml_node nextElement(pugi::xml_node node)
    {
        do
            node = node.next_sibling();
        while (node && node.type() != pugi::node_element);
        return node;
    }

    pugi::xml_node firstElement(pugi::xml_node parent)
    {
        pugi::xml_node node = parent.first_child();
        return node.type() == pugi::node_element ? node : nextElement(node);
    }

    bool GraphMLReader::readRoot()
    {
        const pugi::xml_node graphml = firstElement(document_);
        if (std::strcmp(graphml.name(), "graphml") != 0)
            return fail(graphml, problems::kNotGraphml, { { QuoteInput(graphml.name()) } });
        if (const pugi::xml_node second = nextElement(graphml))
            return fail(second, problems::kNotGraphml, { { QuoteInput(second.name()) } });
        for (const pugi::xml_attribute attribute : graphml.attributes()) {
            const std::string_view name = attribute.name();
            if (!name.starts_with("xmlns:"))
                continue;
            if (std::strcmp(attribute.value(), kYedNamespace) == 0)
                yed_ = std::string(name.substr(6)) + ":";
            else if (std::strcmp(attribute.value(), kYFilesNamespace) == 0)
                rectD_ = std::string(name.substr(6)) + ":RectD";
        }
        readKeys(graphml);
        const pugi::xml_node graph = graphml.child("graph");
        if (!graph)
            return fail(graphml, problems::kMissing, { { "<graph>" } });
        if (const pugi::xml_node second = graph.next_sibling("graph"))
            return fail(second, problems::kGivenTwice, { { "<graph>" } });
        return readGraph(graph);
    }

    // The keys whose data the network is made of; a key without "for" is for all, as GraphML
    // has it. Where no key for nodes is named x or y, the first named Longitude and Latitude
    // (lon, lng and lat, in any case), as the Topology Zoo writes them, give the centres.
    void GraphMLReader::readKeys(pugi::xml_node graphml)
    {
        pugi::xml_node longitude, latitude;
        for (pugi::xml_node key = graphml.child("key"); key; key = key.next_sibling("key")) {
            const std::string_view owner = key.attribute("for").as_string("all");
            const std::string_view name = key.attribute("attr.name").value();
            const bool forNodes = owner == "node" || owner == "all";
            const bool forGraph = owner == "graph" || owner == "all";
            std::optional<KeyRole> role;
            if (forNodes && (name == "x" || name == "y"))
                role = name == "x" ? KeyRole::X : KeyRole::Y;
            else if (forGraph && name == kCellsKeyName)
                role = KeyRole::Cells;
            else if (forGraph && name == "crs")
                role = KeyRole::Crs;
            if (forNodes && !longitude && IsLongitudeName(name))
                longitude = key;
            if (forNodes && !latitude && IsLatitudeName(name))
                latitude = key;
            if (role)
                addKey(key, *role);
        }
        if (defaultX_ || defaultY_ || hasCentreKeys())
            return;
        if (longitude && latitude) {
            lonLatKeys_ = true;
            xName_ = longitude.attribute("attr.name").value();
            yName_ = latitude.attribute("attr.name").value();
            addKey(longitude, KeyRole::X);
            addKey(latitude, KeyRole::Y);
        }
    }

    void GraphMLReader::addKey(pugi::xml_node key, KeyRole role)
    {
        keys_.emplace(key.attribute("id").value(), role);
        if (role != KeyRole::X && role != KeyRole::Y)
            return;
        pugi::xml_node &fallback = role == KeyRole::X ? defaultX_ : defaultY_;
        fallback = fallback ? fallback : key.child("default");
    }

    bool GraphMLReader::hasCentreKeys() const
    {
        return std::any_of(keys_.begin(), keys_.end(),
            [](const auto &key) { return key.second == KeyRole::X || key.second == KeyRole::Y; });
    }

    std::optional<KeyRole> GraphMLReader::roleOf(pugi::xml_node data) const
    {
        const auto key = keys_.find(std::string_view(data.attribute("key").value()));
        return key == keys_.end() ? std::nullopt : std::optional(key->second);
    }

    // yEd and Cytoscape write edgedefault="directed" for every graph, arrows or none; its edges
    // are read as links all the same, and counted, so that the programs can say so.
    bool GraphMLReader::readGraph(pugi::xml_node graph)
    {
        directedDefault_ = std::strcmp(graph.attribute("edgedefault").value(), "directed") == 0;
        for (pugi::xml_node child = firstElement(graph); child; child = nextElement(child)) {
            const std::string_view name = child.name();
            bool read = true;
            if (name == "node")
                read = readNode(child);
            else if (name == "edge")
                read = readEdge(child);
            else if (name == "hyperedge")
                read = fail(child, problems::kHyperedge);
            else if (name == "data" && options_.Limits.ReadCells && roleOf(child) == KeyRole::Cells)
                read = readCells(child);
            else if (name == "data" && roleOf(child) == KeyRole::Crs)
                readCrs(child);
            if (!read)
                return false;
        }
        return true;
    }

    bool GraphMLReader::readNode(pugi::xml_node node)
    {
        if (static_cast<int64_t>(network_.Ids.size()) >= options_.Limits.MaxNodes)
            return fail(
                node, problems::kTooManyNodes, { { std::to_string(options_.Limits.MaxNodes) } });
        const pugi::xml_attribute id = node.attribute("id");
        if (!id)
            return fail(node, problems::kMissing, { { "id" } });
        // A <port> is a place on the node's outline that yEd Live draws edges to; a link joins
        // the nodes themselves, so ports, like the edges' sourceport and targetport, go unread.
        pugi::xml_node x, y, geometry;
        for (pugi::xml_node child = firstElement(node); child; child = nextElement(child)) {
            const std::string_view name = child.name();
            if (name == "graph")
                return fail(child, problems::kNestedGraph);
            if (name == "data" && !readNodeData(child, x, y, geometry))
                return false;
        }
        network_.Ids.emplace_back(std::string(id.value()));
        nodeOffsets_.push_back(node.offset_debug());
        if (!readCentre(node, x, y, geometry))
            return false;
        network_.X.push_back(x_);
        network_.Y.push_back(y_);
        return true;
    }

    // Notes the node's data for x and y, or the first yEd geometry.
    bool GraphMLReader::readNodeData(
        pugi::xml_node data, pugi::xml_node &x, pugi::xml_node &y, pugi::xml_node &geometry)
    {
        const std::optional<KeyRole> role = roleOf(data);
        if (role == KeyRole::X || role == KeyRole::Y) {
            pugi::xml_node &centre = role == KeyRole::X ? x : y;
            if (centre)
                return fail(
                    data, problems::kGivenTwice, { { role == KeyRole::X ? xName_ : yName_ } });
            centre = data;
        } else if (!geometry) {
            geometry = geometryIn(data);
        }
        return true;
    }

    // yEd keeps a node's box in the y:Geometry of whichever kind of node it draws (y:ShapeNode,
    // y:GenericNode, ...), yEd Live in a y:RectD of its own data.
    pugi::xml_node GraphMLReader::geometryIn(pugi::xml_node data) const
    {
        const std::string geometry = yed_ + "Geometry";
        for (pugi::xml_node shape = firstElement(data); shape; shape = nextElement(shape)) {
            if (shape.name() == rectD_)
                return shape;
            if (std::string_view(shape.name()).starts_with(yed_)) {
                if (const pugi::xml_node found = shape.child(geometry.c_str()))
                    return found;
            }
        }
        return {};
    }

    bool GraphMLReader::readCentre(
        pugi::xml_node node, pugi::xml_node x, pugi::xml_node y, pugi::xml_node geometry)
    {
        x = x ? x : defaultX_;
        y = y ? y : defaultY_;
        if (x && y)
            return readCoordinate(x, xName_.c_str(), wholeText(x), x_)
                && readCoordinate(y, yName_.c_str(), wholeText(y), y_);
        if (geometry)
            return readGeometry(geometry);
        if (!x && !y && options_.MissingCentres) {
            x_ = y_ = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        return fail(node, problems::kNoCentre, { { DescribeId(network_.Ids.back()) } });
    }

    bool GraphMLReader::readCoordinate(
        pugi::xml_node at, const char *name, const std::string &text, double &value)
    {
        WrittenNumber number;
        switch (parseNumber(text, number)) {
        case Parsed::NotANumber:
            return fail(at, problems::kExpectedNumber, { { name }, { QuoteText(number.Text) } });
        case Parsed::BeyondDouble:
            return fail(at, problems::kBeyondDouble, { { name }, { number.Describe() } });
        case Parsed::Number:
            break;
        }
        if (ReadProblem problem = CheckCentre(number, options_.Centres, name); !problem.empty()) {
            Problem = std::move(problem);
            Problem.Line = lineAt(at.offset_debug());
            return false;
        }
        value = number.Integer ? static_cast<double>(*number.Integer) : number.Value;
        return true;
    }

    constexpr const char *kGeometryNames[4] = { "x", "y", "width", "height" };
    constexpr const char *kRectDNames[4] = { "X", "Y", "Width", "Height" };

    bool GraphMLReader::readGeometry(pugi::xml_node geometry)
    {
        const char *const(&names)[4] = geometry.name() == rectD_ ? kRectDNames : kGeometryNames;
        WrittenNumber box[4];
        for (int i = 0; i < 4; ++i) {
            const pugi::xml_attribute attribute = geometry.attribute(names[i]);
            if (i < 2 && !attribute)
                return fail(geometry, problems::kMissing, { { names[i] } });
            WrittenNumber &number = box[i];
            switch (parseNumber(attribute.as_string("0"), number)) {
            case Parsed::NotANumber:
                return fail(geometry, problems::kExpectedNumber,
                    { { names[i] }, { QuoteText(number.Text) } });
            case Parsed::BeyondDouble:
                return fail(
                    geometry, problems::kBeyondDouble, { { names[i] }, { number.Describe() } });
            case Parsed::Number:
                break;
            }
        }
        return checkGeometryCentre(geometry, names, 0, box)
            && checkGeometryCentre(geometry, names, 1, box);
    }

    // The centre is nowhere in the file, so a refusal says what it is made of, the corner and
    // the size as the file writes them: y:Geometry: x="286.25" + width="48.98" / 2.
    bool GraphMLReader::checkGeometryCentre(pugi::xml_node geometry, const char *const (&names)[4],
        int axis, const WrittenNumber (&box)[4])
    {
        const double centre = box[axis].Value + box[axis + 2].Value / 2;
        (axis == 0 ? x_ : y_) = centre;
        const WrittenNumber number { centre, std::nullopt, false, {},
            box[axis].Underflowed || box[axis + 2].Underflowed };
        const auto written = [&](const char *name) {
            return std::string(name) + "=" + QuoteText(geometry.attribute(name).value());
        };
        std::string said = written(names[axis]);
        if (geometry.attribute(names[axis + 2]))
            said += " + " + written(names[axis + 2]) + " / 2";
        Problem = CheckCentre(number, options_.Centres, QuoteInput(geometry.name()), said);
        if (Problem.empty())
            return true;
        Problem.Line = lineAt(geometry.offset_debug());
        return false;
    }

    bool GraphMLReader::readEdge(pugi::xml_node edge)
    {
        if (static_cast<int64_t>(edges_.size()) >= options_.Limits.MaxLinks)
            return fail(edge, problems::kTooManyLinks,
                { { "edges" }, { std::to_string(options_.Limits.MaxLinks) } });
        for (pugi::xml_node child = firstElement(edge); child; child = nextElement(child)) {
            if (std::strcmp(child.name(), "graph") == 0)
                return fail(child, problems::kNestedGraph);
        }
        const pugi::xml_attribute source = edge.attribute("source");
        const pugi::xml_attribute target = edge.attribute("target");
        if (!source || !target)
            return fail(edge, problems::kMissing, { { source ? "target" : "source" } });
        const pugi::xml_attribute directed = edge.attribute("directed");
        edges_.push_back({ std::string(source.value()), std::string(target.value()),
            edge.offset_debug(), directed ? directed.as_bool() : directedDefault_ });
        return true;
    }

    bool GraphMLReader::readCells(pugi::xml_node data)
    {
        if (network_.Cells)
            return fail(data, problems::kGivenTwice, { { kCellsKeyName } });
        CellValues &cells = network_.Cells.emplace();
        const std::string whole = wholeText(data);
        const std::string_view text = whole;
        if (trimmed(text).empty())
            return true;
        for (size_t start = 0; start <= text.size();) {
            const size_t comma = std::min(text.find(',', start), text.size());
            const std::string_view item = trimmed(text.substr(start, comma - start));
            start = comma + 1;
            if (static_cast<int64_t>(cells.size()) >= options_.Limits.MaxCells)
                return fail(data, problems::kTooManyCellsIn,
                    { { kCellsKeyName }, { std::to_string(options_.Limits.MaxCells) } });
            if (item == "null") {
                cells.emplace_back();
                continue;
            }
            int32_t value = -1;
            const auto [end, error]
                = std::from_chars(item.data(), item.data() + item.size(), value);
            if (error != std::errc {} || end != item.data() + item.size() || value < 0
                || value > kMaxCellValue)
                return fail(data, problems::kBadCell,
                    { { std::string(kCellsKeyName) + "[" + std::to_string(cells.size()) + "]" },
                        { std::to_string(kMaxCellValue) }, { QuoteText(item) } });
            cells.push_back(value);
        }
        return true;
    }

    // OSMnx writes the projection its x and y are in; EPSG:4326 is longitude and latitude.
    void GraphMLReader::readCrs(pugi::xml_node data)
    {
        if (IsLongitudeLatitudeCrs(trimmed(wholeText(data)))) {
            crsLonLat_ = true;
            crsOffset_ = data.offset_debug();
        }
    }

    // Longitudes and latitudes are always fitted: without a fit they are refused.
    bool GraphMLReader::finishGeographic()
    {
        if (!lonLatKeys_ && !crsLonLat_)
            return true;
        TurnLatitudes(network_);
        if (options_.Centres != CentreRule::Integers || network_.Ids.empty())
            return true;
        return fail(lonLatKeys_ ? nodeOffsets_.front() : crsOffset_, problems::kLongitudes,
            { { xName_ }, { yName_ } });
    }

    // Ids given twice, and then the edges, in document order.
    bool GraphMLReader::finish()
    {
        if (!finishGeographic())
            return false;
        const NodeIndex index(network_.Ids);
        if (const auto repeat = index.FirstRepeat())
            return fail(nodeOffsets_[repeat->second], problems::kIdAlsoAtLine,
                { { DescribeId(network_.Ids[repeat->second]) },
                    { std::to_string(lineAt(nodeOffsets_[repeat->first])) } });
        for (const PendingEdge &edge : edges_) {
            const int32_t source = index.Find(edge.Source);
            if (source < 0)
                return fail(edge.Offset, problems::kNoSuchNode,
                    { { "source" }, { DescribeId(edge.Source) } });
            const int32_t target = index.Find(edge.Target);
            if (target < 0)
                return fail(edge.Offset, problems::kNoSuchNode,
                    { { "target" }, { DescribeId(edge.Target) } });
            // Joining a node to itself makes no link, as in the window.
            if (source == target)
                continue;
            network_.Links.emplace_back(source, target);
            DirectedEdges += edge.Directed;
        }
        return true;
    }

} // namespace

NetworkFileResult ReadGraphML(std::string_view text, const NetworkReadOptions &options)
{
    int64_t directed = 0;
    const auto parse = [&](NetworkFile &network) {
        GraphMLReader reader(text, options, network);
        if (!reader.Read())
            return std::move(reader.Problem);
        directed = reader.DirectedEdges;
        return ReadProblem();
    };
    NetworkFileResult result = ParseWithin(text, options.Limits.MaxBytes, parse);
    if (result.Error.empty())
        result.DirectedEdges = directed;
    return result;
}

} // namespace network
