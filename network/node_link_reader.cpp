#include "network/node_link_reader.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <vector>

namespace network {

namespace {

    using Json = nlohmann::json;

    // Texts taken from the input into a message are cut to this length, so that a number of a
    // million digits still gives a short line.
    constexpr size_t kQuoteLength = 24;

    std::string quote(std::string_view text)
    {
        if (text.size() <= kQuoteLength)
            return std::string(text);
        return std::string(text.substr(0, kQuoteLength)) + "...";
    }

    // A whole number as read. Values beyond 64 bits are clamped and keep their text for messages.
    struct Integer
    {
        int64_t Value = 0;
        std::string Text;

        std::string Describe() const { return Text.empty() ? std::to_string(Value) : quote(Text); }
    };

    struct PendingLink
    {
        int32_t Source;
        int32_t Target;
        int64_t Index;
    };

    // Where the next value of the document goes.
    enum class Slot {
        Root, // the document itself
        Member, // a member of the top-level object
        Element, // an entry of the nodes or links array
        Field, // a member of such an entry
        GraphMember, // a member of the graph object, when its cells are read
        Cell, // an entry of graph.cells
        Skipped, // somewhere inside a value that is not read
    };

    // Builds the network while the document is parsed, so that no tree of the whole document is
    // ever held: memory follows what is kept (the nodes and the links), not the nesting.
    class NodeLinkHandler : public nlohmann::json_sax<Json>
    {
    public:
        NodeLinkHandler(const NodeLinkLimits &limits, size_t size, graph::NodeList &nodes,
            std::optional<CellValues> &cells)
            : limits_(limits)
            , size_(size)
            , nodes_(nodes)
            , cells_(cells)
        { }

        std::string Error;

        bool null() override;
        bool boolean(bool value) override;
        bool number_integer(number_integer_t value) override { return integer({ value, {} }); }
        bool number_unsigned(number_unsigned_t value) override;
        bool number_float(number_float_t, const string_t &raw) override;
        bool string(string_t &) override { return scalar("a string"); }
        bool binary(binary_t &) override { return scalar("binary data"); }
        bool start_object(size_t) override { return startContainer(true); }
        bool start_array(size_t) override { return startContainer(false); }
        bool key(string_t &name) override;
        bool end_object() override;
        bool end_array() override;
        bool parse_error(
            size_t position, const std::string &, const nlohmann::detail::exception &ex) override;

        // Checks what only the whole document can show and makes the links.
        bool Finish();

    private:
        Slot slot() const;
        bool fail(std::string message);
        bool failMissing(const char *name); // the entry lacks the field name
        std::string element() const;
        std::string field() const { return element() + "." + field_; }
        bool isSection(const std::string &name) const;
        bool isKnownField() const;

        bool scalar(const char *kind);
        bool integer(const Integer &number);
        bool startContainer(bool isObject);
        bool startSection(bool isObject);
        bool startElement(bool isObject);
        // Called as a container at depth ends: true when it lies in a value being skipped, whose
        // own end stops the skipping.
        bool endSkipped(int32_t depth);
        bool nodeField(const Integer &number);
        bool centreField(const Integer &number); // x or y of a node
        bool linkField(const Integer &number);
        bool finishNode();
        bool finishLink();
        bool connect(const PendingLink &link);
        bool startGraphMember(bool isObject);
        bool cell(std::optional<int32_t> value);
        bool failCell(const std::string &found);

        const NodeLinkLimits &limits_;
        const size_t size_;
        graph::NodeList &nodes_;
        std::optional<CellValues> &cells_;

        int32_t depth_ = 0;
        int32_t skipDepth_ = 0; // depth of the outermost container being skipped, 0 when none
        bool documentEnded_ = false; // the top-level object has been closed
        std::string member_; // key of the current top-level member
        std::string field_; // key of the current member of an entry
        std::string linksName_; // "links" or "edges", whichever the document uses
        bool nodesGiven_ = false;
        bool nodesDone_ = false;
        bool inNodes_ = false; // the open section array is nodes rather than links
        bool inGraph_ = false; // inside the graph object, reading its cells
        std::string graphMember_; // key of the current member of the graph object

        // The entry being read.
        bool idGiven_ = false;
        std::optional<int64_t> x_, y_, source_, target_;

        int64_t linkCount_ = 0;
        std::vector<PendingLink> pending_; // links read before the nodes they join
    };

    Slot NodeLinkHandler::slot() const
    {
        if (skipDepth_ != 0)
            return Slot::Skipped;
        switch (depth_) {
        case 0:
            return Slot::Root;
        case 1:
            return Slot::Member;
        case 2:
            return inGraph_ ? Slot::GraphMember : Slot::Element;
        default:
            // Inside the graph object only the cells array is not skipped.
            return inGraph_ ? Slot::Cell : Slot::Field;
        }
    }

    bool NodeLinkHandler::fail(std::string message)
    {
        Error = std::move(message);
        return false;
    }

    bool NodeLinkHandler::failMissing(const char *name)
    {
        return fail(element() + "." + name + ": missing");
    }

    std::string NodeLinkHandler::element() const
    {
        const int64_t index = inNodes_ ? static_cast<int64_t>(nodes_.size()) : linkCount_;
        return (inNodes_ ? std::string("nodes") : linksName_) + "[" + std::to_string(index) + "]";
    }

    bool NodeLinkHandler::isSection(const std::string &name) const
    {
        return name == "nodes" || name == "links" || name == "edges";
    }

    bool NodeLinkHandler::isKnownField() const
    {
        if (inNodes_)
            return field_ == "id" || field_ == "x" || field_ == "y";
        return field_ == "source" || field_ == "target";
    }

    bool NodeLinkHandler::scalar(const char *kind)
    {
        switch (slot()) {
        case Slot::Skipped:
            return true;
        case Slot::Root:
            return fail(std::string("the top level must be an object, found ") + kind);
        case Slot::Member:
            if (isSection(member_))
                return fail(member_ + ": expected an array, found " + kind);
            if (member_ == "directed" || member_ == "multigraph")
                return fail(member_ + ": expected true or false, found " + kind);
            return true;
        case Slot::Element:
            return fail(element() + ": expected an object, found " + kind);
        case Slot::Field:
            if (isKnownField())
                return fail(field() + ": expected an integer, found " + kind);
            return true;
        case Slot::GraphMember:
            if (graphMember_ == "cells")
                return fail(std::string("graph.cells: expected an array, found ") + kind);
            return true;
        case Slot::Cell:
            return failCell(kind);
        }
        return true;
    }

    bool NodeLinkHandler::null()
    {
        if (slot() == Slot::Cell)
            return cell(std::nullopt);
        return scalar("null");
    }

    bool NodeLinkHandler::boolean(bool value)
    {
        if (slot() == Slot::Member && (member_ == "directed" || member_ == "multigraph")) {
            if (member_ == "directed" && value)
                return fail("directed: true is not read: every link joins its two nodes both ways");
            return true;
        }
        return scalar("a boolean");
    }

    bool NodeLinkHandler::number_unsigned(number_unsigned_t value)
    {
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return integer({ std::numeric_limits<int64_t>::max(), std::to_string(value) });
        return integer({ static_cast<int64_t>(value), {} });
    }

    bool NodeLinkHandler::number_float(number_float_t, const string_t &raw)
    {
        // A whole number too long for 64 bits arrives here too; it is still a whole number.
        const bool whole = raw.find_first_of(".eE") == std::string::npos;
        if (slot() == Slot::Cell)
            return failCell(quote(raw));
        if (slot() != Slot::Field || !isKnownField())
            return scalar("a number");
        if (!whole)
            return fail(field() + ": expected an integer, found " + quote(raw));
        const bool negative = raw.front() == '-';
        return integer(
            { negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max(),
                raw });
    }

    bool NodeLinkHandler::integer(const Integer &number)
    {
        if (slot() == Slot::Cell) {
            if (number.Value < 0 || number.Value > kMaxCellValue || !number.Text.empty())
                return failCell(number.Describe());
            return cell(static_cast<int32_t>(number.Value));
        }
        if (slot() != Slot::Field)
            return scalar("a number");
        return inNodes_ ? nodeField(number) : linkField(number);
    }

    bool NodeLinkHandler::startContainer(bool isObject)
    {
        if (depth_ >= limits_.MaxDepth)
            return fail("the input nests arrays and objects deeper than the limit of "
                + std::to_string(limits_.MaxDepth) + " levels");
        const char *kind = isObject ? "an object" : "an array";
        const Slot where = slot();
        ++depth_;
        switch (where) {
        case Slot::Skipped:
            return true;
        case Slot::Root:
            return isObject || fail(std::string("the top level must be an object, found ") + kind);
        case Slot::Member:
            return startSection(isObject);
        case Slot::Element:
            return startElement(isObject);
        case Slot::Field:
            if (isKnownField())
                return fail(field() + ": expected an integer, found " + kind);
            skipDepth_ = depth_;
            return true;
        case Slot::GraphMember:
            return startGraphMember(isObject);
        case Slot::Cell:
            return failCell(kind);
        }
        return true;
    }

    bool NodeLinkHandler::startGraphMember(bool isObject)
    {
        if (graphMember_ != "cells") {
            skipDepth_ = depth_;
            return true;
        }
        if (isObject)
            return fail("graph.cells: expected an array, found an object");
        cells_.emplace();
        return true;
    }

    bool NodeLinkHandler::cell(std::optional<int32_t> value)
    {
        if (static_cast<int64_t>(cells_->size()) >= limits_.MaxCells)
            return fail("graph.cells: more than the limit of " + std::to_string(limits_.MaxCells)
                + " cells");
        cells_->push_back(value);
        return true;
    }

    bool NodeLinkHandler::failCell(const std::string &found)
    {
        return fail("graph.cells[" + std::to_string(cells_->size())
            + "]: expected a colour value from 0 to " + std::to_string(kMaxCellValue)
            + " or null, found " + found);
    }

    bool NodeLinkHandler::startSection(bool isObject)
    {
        const char *kind = isObject ? "an object" : "an array";
        if (member_ == "directed" || member_ == "multigraph")
            return fail(member_ + ": expected true or false, found " + kind);
        if (member_ == "graph" && isObject && limits_.ReadCells) {
            inGraph_ = true;
            return true;
        }
        if (!isSection(member_)) {
            skipDepth_ = depth_;
            return true;
        }
        if (isObject)
            return fail(member_ + ": expected an array, found an object");
        inNodes_ = member_ == "nodes";
        return true;
    }

    bool NodeLinkHandler::startElement(bool isObject)
    {
        if (!isObject)
            return fail(element() + ": expected an object, found an array");
        if (inNodes_ && static_cast<int64_t>(nodes_.size()) >= limits_.MaxNodes)
            return fail(
                "nodes: more than the limit of " + std::to_string(limits_.MaxNodes) + " nodes");
        if (!inNodes_ && linkCount_ >= limits_.MaxLinks)
            return fail(linksName_ + ": more than the limit of " + std::to_string(limits_.MaxLinks)
                + " links");
        idGiven_ = false;
        x_.reset();
        y_.reset();
        source_.reset();
        target_.reset();
        return true;
    }

    bool NodeLinkHandler::key(string_t &name)
    {
        if (skipDepth_ != 0)
            return true;
        if (depth_ == 1) {
            member_ = std::move(name);
            if (member_ == "nodes") {
                if (nodesGiven_)
                    return fail("nodes: given twice");
                nodesGiven_ = true;
            } else if (member_ == "links" || member_ == "edges") {
                if (!linksName_.empty())
                    return fail(linksName_ == member_
                            ? member_ + ": given twice"
                            : "links and edges: only one of them may be given");
                linksName_ = member_;
            }
            return true;
        }
        if (inGraph_ && depth_ == 2) {
            graphMember_ = std::move(name);
            if (graphMember_ == "cells" && cells_)
                return fail("graph.cells: given twice");
            return true;
        }
        field_ = std::move(name);
        const bool given = field_ == "id" ? idGiven_
            : field_ == "x"               ? x_.has_value()
            : field_ == "y"               ? y_.has_value()
            : field_ == "source"          ? source_.has_value()
            : field_ == "target"          ? target_.has_value()
                                          : false;
        if (isKnownField() && given)
            return fail(field() + ": given twice");
        return true;
    }

    bool NodeLinkHandler::nodeField(const Integer &number)
    {
        if (field_ == "id") {
            const auto expected = static_cast<int64_t>(nodes_.size());
            if (number.Value != expected || !number.Text.empty())
                return fail(field() + ": expected " + std::to_string(expected) + ", found "
                    + number.Describe() + " (ids count 0, 1, 2, ... in list order)");
            idGiven_ = true;
        } else if (field_ == "x" || field_ == "y") {
            return centreField(number);
        }
        return true;
    }

    bool NodeLinkHandler::centreField(const Integer &number)
    {
        if (number.Value < std::numeric_limits<int32_t>::min()
            || number.Value > std::numeric_limits<int32_t>::max())
            return fail(field() + ": " + number.Describe() + " does not fit in 32 bits");
        if (number.Value < -kCentreBound || number.Value > kCentreBound) {
            const bool below = number.Value < 0;
            return fail(field() + ": " + number.Describe() + (below ? " is below -" : " is above ")
                + std::to_string(kCentreBound)
                + ", where the node's square or its total label would no longer fit in 32 bits");
        }
        (field_ == "x" ? x_ : y_) = number.Value;
        return true;
    }

    bool NodeLinkHandler::linkField(const Integer &number)
    {
        if (field_ != "source" && field_ != "target")
            return true;
        if (number.Value < 0 || number.Value >= limits_.MaxNodes)
            return fail(field() + ": there is no node " + number.Describe());
        (field_ == "source" ? source_ : target_) = number.Value;
        return true;
    }

    bool NodeLinkHandler::endSkipped(int32_t depth)
    {
        if (skipDepth_ == 0)
            return false;
        if (depth == skipDepth_)
            skipDepth_ = 0;
        return true;
    }

    bool NodeLinkHandler::end_object()
    {
        const int32_t depth = depth_--;
        documentEnded_ = depth == 1;
        if (endSkipped(depth))
            return true;
        if (depth == 2 && inGraph_)
            inGraph_ = false;
        if (depth != 3)
            return true;
        return inNodes_ ? finishNode() : finishLink();
    }

    bool NodeLinkHandler::end_array()
    {
        const int32_t depth = depth_--;
        if (!endSkipped(depth) && depth == 2 && inNodes_)
            nodesDone_ = true;
        return true;
    }

    bool NodeLinkHandler::finishNode()
    {
        if (const char *missing = !idGiven_ ? "id" : !x_ ? "x" : !y_ ? "y" : nullptr)
            return failMissing(missing);
        graph::AddNode(nodes_, static_cast<int32_t>(*x_), static_cast<int32_t>(*y_));
        return true;
    }

    bool NodeLinkHandler::finishLink()
    {
        if (const char *missing = !source_ ? "source" : !target_ ? "target" : nullptr)
            return failMissing(missing);
        const PendingLink link { static_cast<int32_t>(*source_), static_cast<int32_t>(*target_),
            linkCount_++ };
        if (nodesDone_)
            return connect(link);
        pending_.push_back(link);
        return true;
    }

    bool NodeLinkHandler::connect(const PendingLink &link)
    {
        const auto count = static_cast<int32_t>(nodes_.size());
        const std::string where = linksName_ + "[" + std::to_string(link.Index) + "]";
        if (link.Source >= count)
            return fail(where + ".source: there is no node " + std::to_string(link.Source));
        if (link.Target >= count)
            return fail(where + ".target: there is no node " + std::to_string(link.Target));
        graph::Connect(nodes_, link.Source, link.Target);
        return true;
    }

    bool NodeLinkHandler::Finish()
    {
        if (!nodesGiven_)
            return fail("nodes: missing");
        if (linksName_.empty())
            return fail("links: missing (edges is accepted in its place)");
        for (const PendingLink &link : pending_) {
            if (!connect(link))
                return false;
        }
        return true;
    }

    bool NodeLinkHandler::parse_error(
        size_t position, const std::string &lastToken, const nlohmann::detail::exception &ex)
    {
        // The parser counts the end of the input as one more byte read.
        const std::string where = position > size_ ? std::string("at the end of the input")
                                                   : "at byte " + std::to_string(position);
        // Besides syntax errors the parser only reports a number beyond the range of a double.
        // The parser stops there, wherever the number stands, so even a key that would be
        // ignored cannot hold one.
        if (dynamic_cast<const nlohmann::detail::parse_error *>(&ex) == nullptr)
            return fail(where + ": the number " + quote(lastToken)
                + " is beyond the range of a double, which this reader cannot take");
        if (documentEnded_)
            return fail("text after the end of the top-level object " + where);
        // The library's text reads "[json.exception.parse_error.101] parse error at line 1, column
        // 5: syntax error ...; last read: '...'". The token it last read may be long and hold any
        // bytes, so it is left out.
        std::string what = ex.what();
        if (const auto colon = what.find(": "); colon != std::string::npos)
            what.erase(0, colon + 2);
        if (const auto lastRead = what.find("; last read:"); lastRead != std::string::npos)
            what.erase(lastRead);
        return fail("not JSON " + where + ": " + what);
    }

    NodeLinkResult tooLarge(const NodeLinkLimits &limits)
    {
        NodeLinkResult result;
        result.Error
            = "the input is larger than the limit of " + std::to_string(limits.MaxBytes) + " bytes";
        return result;
    }

} // namespace

NodeLinkResult ReadNodeLink(std::string_view text, const NodeLinkLimits &limits)
{
    if (text.size() > limits.MaxBytes)
        return tooLarge(limits);
    NodeLinkResult result;
    try {
        NodeLinkHandler handler(limits, text.size(), result.Nodes, result.Cells);
        if (!Json::sax_parse(text.begin(), text.end(), &handler) || !handler.Finish())
            result.Error = handler.Error;
    } catch (const std::bad_alloc &) {
        result.Error = "not enough memory to read the network";
    }
    if (!result.Error.empty()) {
        graph::Clear(result.Nodes);
        result.Cells.reset();
    }
    return result;
}

NodeLinkResult ReadNodeLinkFile(std::FILE *file, const NodeLinkLimits &limits)
{
    // A regular file's size is known ahead, which saves growing the buffer; a pipe is read until
    // it ends or would pass the limit, so that the buffer never grows beyond it.
    std::string text;
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode)) {
        if (static_cast<uint64_t>(status.st_size) > limits.MaxBytes)
            return tooLarge(limits);
        text.reserve(static_cast<size_t>(status.st_size) + 1);
    }
    char chunk[1 << 16];
    size_t read = 0;
    do {
        read = std::fread(chunk, 1, sizeof chunk, file);
        if (read > limits.MaxBytes - text.size())
            return tooLarge(limits);
        text.append(chunk, read);
    } while (read == sizeof chunk);
    if (std::ferror(file)) {
        NodeLinkResult result;
        result.Error = std::string("cannot read the input: ") + std::strerror(errno);
        return result;
    }
    return ReadNodeLink(text, limits);
}

NodeLinkResult ReadNodeLinkPath(const std::string &path, const NodeLinkLimits &limits)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        NodeLinkResult result;
        result.Error = "cannot open " + path + ": " + std::strerror(errno);
        return result;
    }
    NodeLinkResult result = ReadNodeLinkFile(file, limits);
    std::fclose(file);
    if (!result.Error.empty())
        result.Error = path + ": " + result.Error;
    return result;
}

} // namespace network
