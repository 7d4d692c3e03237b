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

        ReadProblem Problem;

        bool null() override;
        bool boolean(bool value) override;
        bool number_integer(number_integer_t value) override { return integer({ value, {} }); }
        bool number_unsigned(number_unsigned_t value) override;
        bool number_float(number_float_t, const string_t &raw) override;
        bool string(string_t &) override { return scalar(words::kString); }
        bool binary(binary_t &) override { return scalar(words::kBinary); }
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
        bool fail(const char *pattern, std::vector<ReadProblem::Part> parts = {});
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
        bool failCell(ReadProblem::Part found);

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

    ReadProblem::Part word(const char *kind) { return { kind, true }; }

    bool NodeLinkHandler::fail(const char *pattern, std::vector<ReadProblem::Part> parts)
    {
        Problem = { pattern, std::move(parts), {} };
        return false;
    }

    bool NodeLinkHandler::failMissing(const char *name)
    {
        return fail(problems::kMissing, { { element() + "." + name } });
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
            return fail(problems::kTopLevel, { word(kind) });
        case Slot::Member:
            if (isSection(member_))
                return fail(problems::kExpectedArray, { { member_ }, word(kind) });
            if (member_ == "directed" || member_ == "multigraph")
                return fail(problems::kExpectedBoolean, { { member_ }, word(kind) });
            return true;
        case Slot::Element:
            return fail(problems::kExpectedObject, { { element() }, word(kind) });
        case Slot::Field:
            if (isKnownField())
                return fail(problems::kExpectedInteger, { { field() }, word(kind) });
            return true;
        case Slot::GraphMember:
            if (graphMember_ == "cells")
                return fail(problems::kExpectedArray, { { "graph.cells" }, word(kind) });
            return true;
        case Slot::Cell:
            return failCell(word(kind));
        }
        return true;
    }

    bool NodeLinkHandler::null()
    {
        if (slot() == Slot::Cell)
            return cell(std::nullopt);
        return scalar(words::kNull);
    }

    bool NodeLinkHandler::boolean(bool value)
    {
        if (slot() == Slot::Member && (member_ == "directed" || member_ == "multigraph")) {
            if (member_ == "directed" && value)
                return fail(problems::kDirected);
            return true;
        }
        return scalar(words::kBoolean);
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
            return failCell({ quote(raw) });
        if (slot() != Slot::Field || !isKnownField())
            return scalar(words::kNumber);
        if (!whole)
            return fail(problems::kExpectedInteger, { { field() }, { quote(raw) } });
        const bool negative = raw.front() == '-';
        return integer(
            { negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max(),
                raw });
    }

    bool NodeLinkHandler::integer(const Integer &number)
    {
        if (slot() == Slot::Cell) {
            if (number.Value < 0 || number.Value > kMaxCellValue || !number.Text.empty())
                return failCell({ number.Describe() });
            return cell(static_cast<int32_t>(number.Value));
        }
        if (slot() != Slot::Field)
            return scalar(words::kNumber);
        return inNodes_ ? nodeField(number) : linkField(number);
    }

    bool NodeLinkHandler::startContainer(bool isObject)
    {
        if (depth_ >= limits_.MaxDepth)
            return fail(problems::kTooDeep, { { std::to_string(limits_.MaxDepth) } });
        const char *kind = isObject ? words::kObject : words::kArray;
        const Slot where = slot();
        ++depth_;
        switch (where) {
        case Slot::Skipped:
            return true;
        case Slot::Root:
            return isObject || fail(problems::kTopLevel, { word(kind) });
        case Slot::Member:
            return startSection(isObject);
        case Slot::Element:
            return startElement(isObject);
        case Slot::Field:
            if (isKnownField())
                return fail(problems::kExpectedInteger, { { field() }, word(kind) });
            skipDepth_ = depth_;
            return true;
        case Slot::GraphMember:
            return startGraphMember(isObject);
        case Slot::Cell:
            return failCell(word(kind));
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
            return fail(problems::kExpectedArray, { { "graph.cells" }, word(words::kObject) });
        cells_.emplace();
        return true;
    }

    bool NodeLinkHandler::cell(std::optional<int32_t> value)
    {
        if (static_cast<int64_t>(cells_->size()) >= limits_.MaxCells)
            return fail(problems::kTooManyCells, { { std::to_string(limits_.MaxCells) } });
        cells_->push_back(value);
        return true;
    }

    bool NodeLinkHandler::failCell(ReadProblem::Part found)
    {
        return fail(problems::kBadCell,
            { { "graph.cells[" + std::to_string(cells_->size()) + "]" },
                { std::to_string(kMaxCellValue) }, std::move(found) });
    }

    bool NodeLinkHandler::startSection(bool isObject)
    {
        const char *kind = isObject ? words::kObject : words::kArray;
        if (member_ == "directed" || member_ == "multigraph")
            return fail(problems::kExpectedBoolean, { { member_ }, word(kind) });
        if (member_ == "graph" && isObject && limits_.ReadCells) {
            inGraph_ = true;
            return true;
        }
        if (!isSection(member_)) {
            skipDepth_ = depth_;
            return true;
        }
        if (isObject)
            return fail(problems::kExpectedArray, { { member_ }, word(words::kObject) });
        inNodes_ = member_ == "nodes";
        return true;
    }

    bool NodeLinkHandler::startElement(bool isObject)
    {
        if (!isObject)
            return fail(problems::kExpectedObject, { { element() }, word(words::kArray) });
        if (inNodes_ && static_cast<int64_t>(nodes_.size()) >= limits_.MaxNodes)
            return fail(problems::kTooManyNodes, { { std::to_string(limits_.MaxNodes) } });
        if (!inNodes_ && linkCount_ >= limits_.MaxLinks)
            return fail(
                problems::kTooManyLinks, { { linksName_ }, { std::to_string(limits_.MaxLinks) } });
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
                    return fail(problems::kGivenTwice, { { "nodes" } });
                nodesGiven_ = true;
            } else if (member_ == "links" || member_ == "edges") {
                if (!linksName_.empty())
                    return linksName_ == member_ ? fail(problems::kGivenTwice, { { member_ } })
                                                 : fail(problems::kLinksAndEdges);
                linksName_ = member_;
            }
            return true;
        }
        if (inGraph_ && depth_ == 2) {
            graphMember_ = std::move(name);
            if (graphMember_ == "cells" && cells_)
                return fail(problems::kGivenTwice, { { "graph.cells" } });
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
            return fail(problems::kGivenTwice, { { field() } });
        return true;
    }

    bool NodeLinkHandler::nodeField(const Integer &number)
    {
        if (field_ == "id") {
            const auto expected = static_cast<int64_t>(nodes_.size());
            if (number.Value != expected || !number.Text.empty())
                return fail(problems::kUnexpectedId,
                    { { field() }, { std::to_string(expected) }, { number.Describe() } });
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
            return fail(problems::kBeyond32Bits, { { field() }, { number.Describe() } });
        if (number.Value < -kCentreBound || number.Value > kCentreBound)
            return fail(number.Value < 0 ? problems::kBelowBound : problems::kAboveBound,
                { { field() }, { number.Describe() }, { std::to_string(kCentreBound) } });
        (field_ == "x" ? x_ : y_) = number.Value;
        return true;
    }

    bool NodeLinkHandler::linkField(const Integer &number)
    {
        if (field_ != "source" && field_ != "target")
            return true;
        if (number.Value < 0 || number.Value >= limits_.MaxNodes)
            return fail(problems::kNoSuchNode, { { field() }, { number.Describe() } });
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
            return fail(
                problems::kNoSuchNode, { { where + ".source" }, { std::to_string(link.Source) } });
        if (link.Target >= count)
            return fail(
                problems::kNoSuchNode, { { where + ".target" }, { std::to_string(link.Target) } });
        graph::Connect(nodes_, link.Source, link.Target);
        return true;
    }

    bool NodeLinkHandler::Finish()
    {
        if (!nodesGiven_)
            return fail(problems::kMissing, { { "nodes" } });
        if (linksName_.empty())
            return fail(problems::kLinksMissing);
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
        const bool atEnd = position > size_;
        const ReadProblem::Part byte { std::to_string(position) };
        // Besides syntax errors the parser only reports a number beyond the range of a double.
        // The parser stops there, wherever the number stands, so even a key that would be
        // ignored cannot hold one.
        if (dynamic_cast<const nlohmann::detail::parse_error *>(&ex) == nullptr)
            return atEnd ? fail(problems::kBeyondDoubleAtEnd, { { quote(lastToken) } })
                         : fail(problems::kBeyondDoubleAtByte, { byte, { quote(lastToken) } });
        if (documentEnded_)
            return atEnd ? fail(problems::kTextAfterEnd)
                         : fail(problems::kTextAfterEndAtByte, { byte });
        // The library's text reads "[json.exception.parse_error.101] parse error at line 1, column
        // 5: syntax error ...; last read: '...'". The token it last read may be long and hold any
        // bytes, so it is left out.
        std::string what = ex.what();
        if (const auto colon = what.find(": "); colon != std::string::npos)
            what.erase(0, colon + 2);
        if (const auto lastRead = what.find("; last read:"); lastRead != std::string::npos)
            what.erase(lastRead);
        return atEnd ? fail(problems::kNotJsonAtEnd, { { what } })
                     : fail(problems::kNotJsonAtByte, { byte, { what } });
    }

    NodeLinkResult refused(ReadProblem problem)
    {
        NodeLinkResult result;
        result.Error = problem.Text();
        result.Problem = std::move(problem);
        return result;
    }

    NodeLinkResult tooLarge(const NodeLinkLimits &limits)
    {
        return refused({ problems::kTooLarge, { { std::to_string(limits.MaxBytes) } }, {} });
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
            result.Problem = std::move(handler.Problem);
    } catch (const std::bad_alloc &) {
        result.Problem = { problems::kOutOfMemory, {}, {} };
    }
    if (!result.Problem.empty()) {
        graph::Clear(result.Nodes);
        result.Cells.reset();
        result.Error = result.Problem.Text();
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
    if (std::ferror(file))
        return refused({ problems::kCannotRead, { { std::strerror(errno) } }, {} });
    return ReadNodeLink(text, limits);
}

NodeLinkResult ReadNodeLinkPath(const std::string &path, const NodeLinkLimits &limits)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return refused({ problems::kCannotOpen, { { path }, { std::strerror(errno) } }, {} });
    NodeLinkResult result = ReadNodeLinkFile(file, limits);
    std::fclose(file);
    if (!result.Problem.empty()) {
        result.Problem.File = path;
        result.Error = result.Problem.Text();
    }
    return result;
}

} // namespace network
