#include "network/node_link_reader.h"

#include "network/centre_rule.h"
#include "network/network_file.h"
#include "network/node_index.h"
#include "network/whole_input.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace network {

namespace {

    using Json = nlohmann::json;

    // How a link's source or target names its node: by id, directly or as a node object's "id",
    // or by a node object's "index", which d3 gives every node as its position in the list.
    enum class Naming : uint8_t { Id, ObjectId, ObjectIndex };

    struct LinkEnd
    {
        NodeId Id; // the id, or the index
        Naming By = Naming::Id;
    };

    // Where in a link a message names its end, after ".source" or ".target".
    const char *viaMember(Naming by)
    {
        return by == Naming::ObjectId ? ".id" : by == Naming::ObjectIndex ? ".index" : "";
    }

    struct PendingLink
    {
        LinkEnd Source;
        LinkEnd Target;
        int64_t Index;
    };

    // Where the next value of the document goes.
    enum class Slot {
        Root, // the document itself
        Member, // a member of the top-level object
        Element, // an entry of the nodes or links array
        Field, // a member of such an entry
        EndMember, // a member of a link's end given as a node object
        GraphMember, // a member of the graph object, when its cells are read
        Cell, // an entry of graph.cells
        Skipped, // somewhere inside a value that is not read
    };

    // How the centres are taken.
    struct CentreReading
    {
        CentreRule Rule = CentreRule::Integers;
        // Only numbers written as integers, as the reader of node lists always took them: 5.0
        // is refused as 1.5 is.
        bool LiteralIntegers = false;
        // A node with neither x nor y is taken, with NaN for both, rather than refused.
        bool MissingCentres = false;
    };

    // Builds the network while the document is parsed, so that no tree of the whole document is
    // ever held: memory follows what is kept (the nodes and the links), not the nesting.
    class NodeLinkHandler : public nlohmann::json_sax<Json>
    {
    public:
        NodeLinkHandler(
            const NodeLinkLimits &limits, CentreReading centres, size_t size, NetworkFile &network)
            : limits_(limits)
            , centres_(centres)
            , size_(size)
            , network_(network)
        { }

        ReadProblem Problem;
        // The links of a network marked directed, each read as one that joins both ways, once
        // Finish has succeeded.
        int64_t DirectedLinks = 0;

        bool null() override;
        bool boolean(bool value) override;
        bool number_integer(number_integer_t value) override;
        bool number_unsigned(number_unsigned_t value) override;
        bool number_float(number_float_t value, const string_t &raw) override;
        bool string(string_t &text) override;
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
        bool finishLonLat();

    private:
        Slot slot() const;
        bool fail(const char *pattern, std::vector<ReadProblem::Part> parts = {});
        bool failMissing(const char *name); // the entry lacks the field name
        std::string element() const;
        std::string field() const { return element() + "." + field_; }
        bool isSection(const std::string &name) const;
        bool isKnownField() const;
        bool isIdField() const; // a node's id or a link's end
        // A known field holds a value of the wrong kind.
        bool failField(ReadProblem::Part found);

        bool scalar(const char *kind);
        bool number(const WrittenNumber &number);
        bool startContainer(bool isObject);
        bool startSection(bool isObject);
        bool startElement(bool isObject);
        // Called as a container at depth ends: true when it lies in a value being skipped, whose
        // own end stops the skipping.
        bool endSkipped(int32_t depth);
        bool idField(NodeId id); // a node's id or a link's end
        // A link's end given as a node object: its id or index, the rest passed over.
        bool startEnd();
        bool isEndField() const { return endField_ == "id" || endField_ == "index"; }
        std::string endField() const { return field() + "." + endField_; }
        bool failEndField(ReadProblem::Part found);
        bool endNumber(const WrittenNumber &number);
        bool finishEnd();
        bool centreField(const WrittenNumber &number); // x or y of a node, or its lon or lat
        // The field is a node's longitude or latitude: lon, lng, longitude; lat, latitude; in
        // any case.
        bool lonLatField() const { return IsLongitudeName(field_) || IsLatitudeName(field_); }
        bool finishNode();
        bool finishNodes();
        bool finishLink();
        bool connect(const PendingLink &link);
        int32_t find(const LinkEnd &end) const;
        bool startGraphMember(bool isObject);
        bool cell(std::optional<int32_t> value);
        bool failCell(ReadProblem::Part found);

        const NodeLinkLimits &limits_;
        const CentreReading centres_;
        const size_t size_;
        NetworkFile &network_;

        int32_t depth_ = 0;
        int32_t skipDepth_ = 0; // depth of the outermost container being skipped, 0 when none
        bool documentEnded_ = false; // the top-level object has been closed
        std::string member_; // key of the current top-level member
        std::string field_; // key of the current member of an entry
        std::string linksName_; // "links" or "edges", whichever the document uses
        bool nodesGiven_ = false;
        bool inNodes_ = false; // the open section array is nodes rather than links
        bool inGraph_ = false; // inside the graph object, reading its cells
        std::string graphMember_; // key of the current member of the graph object

        // Whether the nodes have ids, as the first node says; without, each takes its position.
        std::optional<bool> nodesHaveIds_;

        // The entry being read.
        std::optional<NodeId> id_;
        std::optional<LinkEnd> source_, target_;
        std::optional<double> x_, y_;
        std::optional<double> lon_, lat_;
        std::string lonName_, latName_; // the fields as the node wrote them

        // The first nodes whose centres are x and y, and longitude and latitude; one file holds
        // one kind.
        std::optional<int64_t> firstXY_, firstLonLat_;
        bool directed_ = false; // "directed": true, each link read as one joining both ways
        bool crsLonLat_ = false; // graph.crs is EPSG:4326: x and y are longitude and latitude

        // A link's end given as a node object, as d3 leaves it after its simulation.
        bool inEnd_ = false;
        std::string endField_; // key of its current member
        std::optional<NodeId> endId_;
        std::optional<int64_t> endIndex_;

        int64_t linkCount_ = 0;
        std::vector<PendingLink> pending_; // links read before the nodes they join
        std::optional<NodeIndex> index_; // made once the nodes are all read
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
        case 3:
            // Inside the graph object only the cells array is not skipped.
            return inGraph_ ? Slot::Cell : Slot::Field;
        default:
            // Below an entry's fields only a link's end given as an object is read.
            return inGraph_ ? Slot::Cell : Slot::EndMember;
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
        const int64_t index = inNodes_ ? static_cast<int64_t>(network_.Ids.size()) : linkCount_;
        return (inNodes_ ? std::string("nodes") : linksName_) + "[" + std::to_string(index) + "]";
    }

    bool NodeLinkHandler::isSection(const std::string &name) const
    {
        return name == "nodes" || name == "links" || name == "edges";
    }

    bool NodeLinkHandler::isKnownField() const
    {
        if (inNodes_)
            return field_ == "id" || field_ == "x" || field_ == "y" || lonLatField();
        return field_ == "source" || field_ == "target";
    }

    bool NodeLinkHandler::isIdField() const
    {
        return inNodes_ ? field_ == "id" : field_ == "source" || field_ == "target";
    }

    bool NodeLinkHandler::failField(ReadProblem::Part found)
    {
        if (isIdField())
            return fail(problems::kExpectedId, { { field() }, std::move(found) });
        const bool integers = centres_.LiteralIntegers || centres_.Rule == CentreRule::Integers;
        return fail(integers ? problems::kExpectedInteger : problems::kExpectedNumber,
            { { field() }, std::move(found) });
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
                return failField(word(kind));
            return true;
        case Slot::EndMember:
            return !isEndField() || failEndField(word(kind));
        case Slot::GraphMember:
            if (graphMember_ == "cells" && limits_.ReadCells)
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
            if (member_ == "directed")
                directed_ = value;
            return true;
        }
        return scalar(words::kBoolean);
    }

    bool NodeLinkHandler::number_integer(number_integer_t value)
    {
        return number({ static_cast<double>(value), value, true, {} });
    }

    bool NodeLinkHandler::number_unsigned(number_unsigned_t value)
    {
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return number(
                { static_cast<double>(value), std::nullopt, true, std::to_string(value) });
        return number({ static_cast<double>(value), static_cast<int64_t>(value), true, {} });
    }

    bool NodeLinkHandler::number_float(number_float_t value, const string_t &raw)
    {
        // A whole number too long for 64 bits arrives here too; it is still written as one.
        const bool literal = raw.find_first_of(".eE") == std::string::npos;
        return number({ value, std::nullopt, literal, raw });
    }

    bool NodeLinkHandler::string(string_t &text)
    {
        if (slot() == Slot::Field && isIdField())
            return idField(std::move(text));
        if (slot() == Slot::EndMember && endField_ == "id") {
            endId_ = std::move(text);
            return true;
        }
        // OSMnx writes the projection its x and y are in; EPSG:4326 is longitude and latitude.
        if (slot() == Slot::GraphMember && graphMember_ == "crs") {
            crsLonLat_ = IsLongitudeLatitudeCrs(text);
            return true;
        }
        return scalar(words::kString);
    }

    bool NodeLinkHandler::number(const WrittenNumber &number)
    {
        if (slot() == Slot::Cell) {
            if (!number.Integer || *number.Integer < 0 || *number.Integer > kMaxCellValue)
                return failCell({ number.Describe() });
            return cell(static_cast<int32_t>(*number.Integer));
        }
        if (slot() == Slot::EndMember)
            return endNumber(number);
        if (slot() != Slot::Field || !isKnownField())
            return scalar(words::kNumber);
        if (!isIdField())
            return centreField(number);
        if (number.Integer)
            return idField(*number.Integer);
        if (number.Literal)
            return fail(problems::kBeyond64Bits, { { field() }, { number.Describe() } });
        return fail(problems::kExpectedId, { { field() }, { number.Describe() } });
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
            if (!isKnownField()) {
                skipDepth_ = depth_;
                return true;
            }
            if (isObject && !inNodes_)
                return startEnd();
            return failField(word(kind));
        case Slot::EndMember:
            if (isEndField())
                return failEndField(word(kind));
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
        if (graphMember_ != "cells" || !limits_.ReadCells) {
            skipDepth_ = depth_;
            return true;
        }
        if (isObject)
            return fail(problems::kExpectedArray, { { "graph.cells" }, word(words::kObject) });
        network_.Cells.emplace();
        return true;
    }

    bool NodeLinkHandler::cell(std::optional<int32_t> value)
    {
        if (static_cast<int64_t>(network_.Cells->size()) >= limits_.MaxCells)
            return fail(problems::kTooManyCells, { { std::to_string(limits_.MaxCells) } });
        network_.Cells->push_back(value);
        return true;
    }

    bool NodeLinkHandler::failCell(ReadProblem::Part found)
    {
        return fail(problems::kBadCell,
            { { "graph.cells[" + std::to_string(network_.Cells->size()) + "]" },
                { std::to_string(kMaxCellValue) }, std::move(found) });
    }

    bool NodeLinkHandler::startSection(bool isObject)
    {
        const char *kind = isObject ? words::kObject : words::kArray;
        if (member_ == "directed" || member_ == "multigraph")
            return fail(problems::kExpectedBoolean, { { member_ }, word(kind) });
        if (member_ == "graph" && isObject) {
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
        if (inNodes_ && static_cast<int64_t>(network_.Ids.size()) >= limits_.MaxNodes)
            return fail(problems::kTooManyNodes, { { std::to_string(limits_.MaxNodes) } });
        if (!inNodes_ && linkCount_ >= limits_.MaxLinks)
            return fail(
                problems::kTooManyLinks, { { linksName_ }, { std::to_string(limits_.MaxLinks) } });
        id_.reset();
        x_.reset();
        y_.reset();
        lon_.reset();
        lat_.reset();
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
            if (graphMember_ == "cells" && network_.Cells)
                return fail(problems::kGivenTwice, { { "graph.cells" } });
            return true;
        }
        if (inEnd_ && depth_ == 4) {
            endField_ = std::move(name);
            const bool given = endField_ == "id" ? endId_.has_value()
                : endField_ == "index"           ? endIndex_.has_value()
                                                 : false;
            return !given || fail(problems::kGivenTwice, { { endField() } });
        }
        field_ = std::move(name);
        const bool given = field_ == "id" ? id_.has_value()
            : field_ == "x"               ? x_.has_value()
            : field_ == "y"               ? y_.has_value()
            : IsLongitudeName(field_)     ? lon_.has_value()
            : IsLatitudeName(field_)      ? lat_.has_value()
            : field_ == "source"          ? source_.has_value()
            : field_ == "target"          ? target_.has_value()
                                          : false;
        if (isKnownField() && given)
            return fail(problems::kGivenTwice, { { field() } });
        return true;
    }

    bool NodeLinkHandler::idField(NodeId id)
    {
        if (field_ == "id")
            id_ = std::move(id);
        else
            (field_ == "source" ? source_ : target_) = LinkEnd { std::move(id) };
        return true;
    }

    bool NodeLinkHandler::endNumber(const WrittenNumber &number)
    {
        if (!isEndField())
            return true;
        if (number.Integer) {
            if (endField_ == "id")
                endId_ = *number.Integer;
            else
                endIndex_ = *number.Integer;
            return true;
        }
        if (number.Literal)
            return fail(problems::kBeyond64Bits, { { endField() }, { number.Describe() } });
        return failEndField({ number.Describe() });
    }

    bool NodeLinkHandler::failEndField(ReadProblem::Part found)
    {
        return fail(endField_ == "id" ? problems::kExpectedId : problems::kExpectedInteger,
            { { endField() }, std::move(found) });
    }

    bool NodeLinkHandler::startEnd()
    {
        inEnd_ = true;
        endId_.reset();
        endIndex_.reset();
        return true;
    }

    // The object's id names the node where it has one, as it does in the nodes; its index is
    // the node's position otherwise.
    bool NodeLinkHandler::finishEnd()
    {
        inEnd_ = false;
        LinkEnd end;
        if (endId_)
            end = { std::move(*endId_), Naming::ObjectId };
        else if (endIndex_)
            end = { *endIndex_, Naming::ObjectIndex };
        else
            return fail(problems::kMissing, { { field() + ".index" } });
        (field_ == "source" ? source_ : target_) = std::move(end);
        return true;
    }

    bool NodeLinkHandler::centreField(const WrittenNumber &number)
    {
        if (centres_.LiteralIntegers && !number.Literal)
            return fail(problems::kExpectedInteger, { { field() }, { number.Describe() } });
        if (ReadProblem problem = CheckCentre(number, centres_.Rule, field()); !problem.empty()) {
            Problem = std::move(problem);
            return false;
        }
        const double value = number.Integer ? static_cast<double>(*number.Integer) : number.Value;
        if (IsLongitudeName(field_)) {
            lon_ = value;
            lonName_ = field_;
        } else if (IsLatitudeName(field_)) {
            lat_ = value;
            latName_ = field_;
        } else {
            (field_ == "x" ? x_ : y_) = value;
        }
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
        if (depth == 4 && inEnd_)
            return finishEnd();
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
            return finishNodes();
        return true;
    }

    // Nodes without ids, as d3's force layout takes them, are known by their positions, which is
    // also what their links give: the numbers the file's own tools show stay the numbers here.
    // (Their names would read better, but are not what the links refer to.) Either every node
    // has an id or none has; otherwise the first node without one is named.
    bool NodeLinkHandler::finishNode()
    {
        if (!nodesHaveIds_)
            nodesHaveIds_ = id_.has_value();
        if (id_.has_value() != *nodesHaveIds_)
            return fail(
                problems::kMissing, { { (id_ ? std::string("nodes[0]") : element()) + ".id" } });
        const int64_t at = static_cast<int64_t>(network_.Ids.size());
        // x and y come first; a node without either is placed by its longitude and latitude.
        if (!x_ && !y_ && (lon_ || lat_)) {
            if (const char *missing = !lon_ ? "lon" : !lat_ ? "lat" : nullptr)
                return failMissing(missing);
            x_ = lon_;
            y_ = lat_;
            firstLonLat_ = firstLonLat_.value_or(at);
        } else if (x_ || y_) {
            firstXY_ = firstXY_.value_or(at);
        }
        if (firstXY_ && firstLonLat_)
            return fail(problems::kMixedCentres,
                { { "nodes[" + std::to_string(*firstXY_) + "]" },
                    { "nodes[" + std::to_string(*firstLonLat_) + "]" } });
        const bool taken = !x_ && !y_ && centres_.MissingCentres;
        if (!x_ && !y_ && !taken)
            return fail(problems::kNoCentreJson, { { element() } });
        if (const char *missing = !x_ ? "x" : !y_ ? "y" : nullptr; missing && !taken)
            return failMissing(missing);
        network_.Ids.push_back(
            id_ ? std::move(*id_) : NodeId(static_cast<int64_t>(network_.Ids.size())));
        constexpr double kNoCentre = std::numeric_limits<double>::quiet_NaN();
        network_.X.push_back(x_.value_or(kNoCentre));
        network_.Y.push_back(y_.value_or(kNoCentre));
        return true;
    }

    // Links that come after the nodes are made as they are read; those before wait for this.
    bool NodeLinkHandler::finishNodes()
    {
        index_.emplace(network_.Ids);
        if (const auto repeat = index_->FirstRepeat())
            return fail(problems::kDuplicateId,
                { { "nodes[" + std::to_string(repeat->second) + "].id" },
                    { DescribeId(network_.Ids[repeat->second]) },
                    { "nodes[" + std::to_string(repeat->first) + "]" } });
        for (const PendingLink &link : pending_) {
            if (!connect(link))
                return false;
        }
        pending_ = {};
        return true;
    }

    bool NodeLinkHandler::finishLink()
    {
        if (const char *missing = !source_ ? "source" : !target_ ? "target" : nullptr)
            return failMissing(missing);
        PendingLink link { std::move(*source_), std::move(*target_), linkCount_++ };
        if (index_)
            return connect(link);
        pending_.push_back(std::move(link));
        return true;
    }

    bool NodeLinkHandler::connect(const PendingLink &link)
    {
        const std::string where = linksName_ + "[" + std::to_string(link.Index) + "]";
        const int32_t source = find(link.Source);
        if (source < 0)
            return fail(problems::kNoSuchNode,
                { { where + ".source" + viaMember(link.Source.By) },
                    { DescribeId(link.Source.Id) } });
        const int32_t target = find(link.Target);
        if (target < 0)
            return fail(problems::kNoSuchNode,
                { { where + ".target" + viaMember(link.Target.By) },
                    { DescribeId(link.Target.Id) } });
        // Joining a node to itself makes no link, as in the window.
        if (source != target)
            network_.Links.emplace_back(source, target);
        return true;
    }

    int32_t NodeLinkHandler::find(const LinkEnd &end) const
    {
        if (end.By != Naming::ObjectIndex)
            return index_->Find(end.Id);
        const int64_t at = std::get<int64_t>(end.Id);
        const bool found = at >= 0 && at < static_cast<int64_t>(network_.Ids.size());
        return found ? static_cast<int32_t>(at) : -1;
    }

    bool NodeLinkHandler::Finish()
    {
        if (!nodesGiven_)
            return fail(problems::kMissing, { { "nodes" } });
        if (linksName_.empty())
            return fail(problems::kLinksMissing);
        if ((!index_ && !finishNodes()) || !finishLonLat())
            return false;
        if (directed_)
            DirectedLinks = static_cast<int64_t>(network_.Links.size());
        return true;
    }

    // Longitudes and latitudes are no panel's coordinates: they are always fitted, with north
    // up, which a y that grows downward gives where the latitude's sign is turned.
    bool NodeLinkHandler::finishLonLat()
    {
        const std::optional<int64_t> first = firstLonLat_ ? firstLonLat_
            : crsLonLat_                                  ? firstXY_
                                                          : std::nullopt;
        if (!first)
            return true;
        TurnLatitudes(network_);
        if (centres_.Rule != CentreRule::Integers)
            return true;
        const std::string node = "nodes[" + std::to_string(*first) + "]";
        return firstLonLat_
            ? fail(problems::kLongitudes, { { node + "." + lonName_ }, { node + "." + latName_ } })
            : fail(problems::kLongitudes, { { node + ".x" }, { node + ".y" } });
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
            return atEnd ? fail(problems::kBeyondDoubleAtEnd, { { QuoteInput(lastToken) } })
                         : fail(problems::kBeyondDoubleAtByte, { byte, { QuoteInput(lastToken) } });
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

    NetworkFileResult readNodeLink(
        std::string_view text, const NodeLinkLimits &limits, CentreReading centres)
    {
        int64_t directed = 0;
        NetworkFileResult result = ParseWithin(text, limits.MaxBytes, [&](NetworkFile &network) {
            NodeLinkHandler handler(limits, centres, text.size(), network);
            const bool read
                = Json::sax_parse(text.begin(), text.end(), &handler) && handler.Finish();
            directed = handler.DirectedLinks;
            return read ? ReadProblem() : std::move(handler.Problem);
        });
        if (result.Error.empty())
            result.DirectedEdges = directed;
        return result;
    }

} // namespace

NetworkFileResult ReadNodeLinkNetwork(std::string_view text, const NetworkReadOptions &options)
{
    return readNodeLink(text, options.Limits, { options.Centres, false, options.MissingCentres });
}

NodeLinkResult ReadNodeLink(std::string_view text, const NodeLinkLimits &limits)
{
    NetworkFileResult read = readNodeLink(text, limits, { CentreRule::Integers, true });
    NodeLinkResult result;
    if (read.Problem.empty()) {
        result.Nodes = ToNodes(read.Network);
        result.Cells = std::move(read.Network.Cells);
    }
    result.Error = std::move(read.Error);
    result.Problem = std::move(read.Problem);
    return result;
}

NodeLinkResult ReadNodeLinkFile(std::FILE *file, const NodeLinkLimits &limits)
{
    std::string text;
    if (ReadProblem problem = ReadWholeInput(file, limits.MaxBytes, text); !problem.empty())
        return refused(std::move(problem));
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
