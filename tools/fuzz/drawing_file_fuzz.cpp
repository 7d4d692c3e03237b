// Fuzzes the reading of a drawing file, the node-link JSON that the window saves with its terrain
// under "graph": {"cells": [...]}. The input is a recipe for such a file: nodes, links and cells,
// members in any order, sometimes values the reader must refuse, sometimes bytes spliced in
// anywhere. Whatever comes of it, the reader must not crash; a refusal is one line with nothing
// read; a file made only of what the reader accepts must give exactly the nodes, links and
// cells it was made of; and whatever it accepts, written back with its cells and read again,
// gives the same nodes, links and cells.

#include "network/node_link_reader.h"
#include "network/node_link_writer.h"
#include "tools/fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxErrorLength = 300;

[[noreturn]] void fail(const char *what, const std::string &detail = {})
{
    std::fprintf(stderr, "%s %s\n", what, detail.c_str());
    std::abort();
}

// A drawing file made from the recipe, and what it holds when the reader must accept it.
class DrawingRecipe
{
public:
    explicit DrawingRecipe(fuzz::FuzzInput &in)
        : in_(in)
    { }

    std::string Text;
    bool Valid = true;
    graph::NodeList Nodes;
    std::optional<network::CellValues> Cells;

    void Make()
    {
        std::vector<std::string> members = { directed(), multigraph(), graph(), nodes(), links() };
        // Any order of the members, even links before the nodes they join.
        for (size_t i = members.size(); i > 1; --i)
            std::swap(members[i - 1], members[in_.Below(static_cast<uint32_t>(i))]);
        Text = "{";
        for (size_t i = 0; i < members.size(); ++i) {
            if (members[i].empty())
                continue;
            Text += (Text.size() > 1 ? separator() : "") + members[i];
        }
        Text += "}";
        if (Valid)
            for (const auto &[source, target] : links_)
                graph::Connect(Nodes, source, target);
        splice();
    }

private:
    std::string separator() { return in_.Chance() ? ", " : ",\n  "; }

    // Sometimes a value the reader may or must refuse.
    std::string refusable(const char *const *values, size_t count)
    {
        Valid = false;
        return values[in_.Below(static_cast<uint32_t>(count))];
    }

    std::string directed()
    {
        if (in_.Below(8) == 0)
            return "";
        if (in_.Below(16) == 0) {
            Valid = false;
            return R"("directed": true)";
        }
        return R"("directed": false)";
    }

    std::string multigraph()
    {
        if (in_.Below(8) == 0)
            return "";
        return std::string(R"("multigraph": )") + (in_.Chance() ? "true" : "false");
    }

    std::string cellValue(network::CellValues &cells)
    {
        static const char *const kBad[]
            = { "256", "-1", "1.5", "\"7\"", "true", "[]", "{}", "1e400", "99999999999999999999" };
        if (in_.Below(32) == 0)
            return refusable(kBad, std::size(kBad));
        const uint32_t value = in_.Below(257);
        if (value == 256) {
            cells.push_back(std::nullopt);
            return "null";
        }
        cells.push_back(static_cast<int32_t>(value));
        return std::to_string(value);
    }

    std::string cells()
    {
        network::CellValues cells;
        std::string text = R"("cells": [)";
        const uint32_t count = in_.Below(24);
        for (uint32_t i = 0; i < count; ++i)
            text += (i ? ", " : "") + cellValue(cells);
        Cells = std::move(cells);
        return text + "]";
    }

    std::string graph()
    {
        switch (in_.Below(8)) {
        case 0:
            return "";
        case 1:
            return R"("graph": {})";
        case 2: // not an object: passed over like any other member
            return std::string(R"("graph": )") + (in_.Chance() ? "[[1], {\"cells\": []}]" : "3");
        case 3: // cells given twice
            Valid = false;
            return R"("graph": {"cells": [1], "cells": [2]})";
        case 4: // cells beside other members, and deeper down where they are no cells
            return R"("graph": {"name": "drawn", "more": {"cells": [300]}, )" + cells() + "}";
        case 5:
            Valid = false;
            return R"("graph": {"cells": )" + std::string(in_.Chance() ? "{}" : "5") + "}";
        default:
            return R"("graph": {)" + cells() + "}";
        }
    }

    std::string coordinate(int32_t &value)
    {
        static const char *const kExtreme[] = { "-2147483648", "-2147483638", "-2130706422",
            "2147483647", "2147483648", "-9223372036854775809", "1.5", "\"3\"", "null", "1e3" };
        if (in_.Below(16) == 0)
            return refusable(kExtreme, std::size(kExtreme));
        value = static_cast<int32_t>(in_.Below(1000)) - 500;
        return std::to_string(value);
    }

    std::string node(int32_t id)
    {
        int32_t x = 0, y = 0;
        std::vector<std::string> fields;
        if (in_.Below(32) == 0) {
            Valid = false;
            fields.push_back(R"("id": )" + std::to_string(id + 1));
        } else if (in_.Below(32) != 0) {
            fields.push_back(R"("id": )" + std::to_string(id));
        } else {
            Valid = false;
        }
        fields.push_back(R"("x": )" + coordinate(x));
        fields.push_back(R"("y": )" + coordinate(y));
        if (in_.Below(4) == 0)
            fields.push_back(R"("label": {"x": "ignored"})");
        for (size_t i = fields.size(); i > 1; --i)
            std::swap(fields[i - 1], fields[in_.Below(static_cast<uint32_t>(i))]);
        std::string text = "{";
        for (size_t i = 0; i < fields.size(); ++i)
            text += (i ? ", " : "") + fields[i];
        if (Valid)
            graph::AddNode(Nodes, x, y);
        return text + "}";
    }

    std::string nodes()
    {
        count_ = static_cast<int32_t>(in_.Below(7));
        std::string text = R"("nodes": [)";
        for (int32_t i = 0; i < count_; ++i)
            text += (i ? ", " : "") + node(i);
        return text + "]";
    }

    std::string links()
    {
        const uint32_t count = in_.Below(2 * static_cast<uint32_t>(count_) + 2);
        std::string text = in_.Below(4) == 0 ? R"("edges": [)" : R"("links": [)";
        for (uint32_t i = 0; i < count; ++i) {
            // Now and then a node that is not there.
            const auto source = static_cast<int32_t>(in_.Below(count_ + 1));
            const auto target = static_cast<int32_t>(in_.Below(count_ + 1));
            if (source == count_ || target == count_)
                Valid = false;
            else
                links_.emplace_back(source, target);
            text += std::string(i ? ", " : "") + R"({"source": )" + std::to_string(source)
                + R"(, "key": 0, "target": )" + std::to_string(target) + "}";
        }
        return text + "]";
    }

    // Now and then bytes of the input in place of some of the file's.
    void splice()
    {
        if (in_.Below(4) != 0)
            return;
        const size_t at = in_.Below(static_cast<uint32_t>(Text.size() + 1));
        const size_t length = in_.Below(8);
        Text.replace(at, length, in_.Bytes(in_.Below(16)));
        Valid = false;
    }

    fuzz::FuzzInput &in_;
    int32_t count_ = 0;
    std::vector<std::pair<int32_t, int32_t>> links_;
};

bool sameNetwork(const graph::NodeList &a, const graph::NodeList &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i]->CentreX != b[i]->CentreX || a[i]->CentreY != b[i]->CentreY
            || a[i]->Links != b[i]->Links)
            return false;
    return true;
}

network::NodeLinkLimits drawingLimits()
{
    network::NodeLinkLimits limits;
    limits.ReadCells = true;
    return limits;
}

void checkRefusal(const network::NodeLinkResult &result)
{
    if (result.Error.size() > kMaxErrorLength
        || result.Error.find_first_of("\r\n") != std::string::npos)
        fail("an error message that is not one short line:", result.Error);
    if (!result.Error.empty() && (!result.Nodes.empty() || result.Cells))
        fail("a refused drawing left nodes or cells:", result.Error);
}

// Written with its cells and read again, the drawing is the same.
void checkRoundTrip(const network::NodeLinkResult &result)
{
    std::ostringstream out;
    try {
        network::WriteNodeLink(out, result.Nodes, result.Cells ? &*result.Cells : nullptr);
    } catch (const std::exception &e) {
        fail("the writer refused a drawing the reader accepted:", e.what());
    }
    const network::NodeLinkResult back = network::ReadNodeLink(out.str(), drawingLimits());
    if (!back.Error.empty())
        fail("a written drawing is refused when read again:", back.Error);
    if (!sameNetwork(back.Nodes, result.Nodes) || back.Cells != result.Cells)
        fail("a written drawing reads back with other nodes, links or cells");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzInput in(data, size);
    DrawingRecipe recipe(in);
    recipe.Make();
    const network::NodeLinkResult result = network::ReadNodeLink(recipe.Text, drawingLimits());
    checkRefusal(result);
    if (recipe.Valid) {
        if (!result.Error.empty())
            fail("a valid drawing was refused:", result.Error + "\n" + recipe.Text);
        if (!sameNetwork(result.Nodes, recipe.Nodes) || result.Cells != recipe.Cells)
            fail("a valid drawing read as another:", recipe.Text);
    }
    if (result.Error.empty())
        checkRoundTrip(result);
    return 0;
}
