// Longitudes and latitudes, as the Topology Zoo and OSMnx write them, read in either format:
// north up (the latitude's sign turned), always fitted, never mistaken for panel coordinates.

#include "network/network_file.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string graphml(const std::string &keys, const std::string &body)
{
    return "<graphml>\n" + keys + "<graph>\n" + body + "</graph></graphml>\n";
}

std::string key(const std::string &id, const std::string &name, const std::string &owner = "node")
{
    return "<key id=\"" + id + "\" for=\"" + owner + "\" attr.name=\"" + name + "\"/>\n";
}

// The values go under the key ids a and b whatever names those keys carry, so one body serves
// Longitude, LON, lng and x alike and a case changes its keys instead.
std::string place(const std::string &id, const std::string &a, const std::string &b)
{
    return "<node id=\"" + id + "\"><data key=\"a\">" + a + "</data><data key=\"b\">" + b
        + "</data></node>\n";
}

// Longitude first, then latitude. The fractions matter: a read without a fit stops at 2.35, and
// one that takes any centre has to give y as -48.85 and -41.9.
const std::string kTwoPlaces = place("Paris", "2.35", "48.85") + place("Rome", "12.5", "41.9");

struct GeographicCase
{
    const char *name;
    std::string text;
    bool geographic;
    std::vector<double> x, y; // as read with any centres taken
};

void PrintTo(const GeographicCase &c, std::ostream *os) { *os << c.name; }

// The crs value decides what x and y mean: EPSG:4326 is matched in spite of its capitals and the
// spaces around it, so 48.85 becomes y -48.85, while epsg:32633 leaves 3 and 4 as panel
// coordinates. In NodeLinkLonLat the two nodes spell their members differently and still belong to
// one network.
const GeographicCase kGeographicCases[] = {
    { "TopologyZoosKeys", graphml(key("a", "Longitude") + key("b", "Latitude"), kTwoPlaces), true,
        { 2.35, 12.5 }, { -48.85, -41.9 } },
    { "ShortNamesInAnyCase", graphml(key("a", "LON") + key("b", "lat"), kTwoPlaces), true,
        { 2.35, 12.5 }, { -48.85, -41.9 } },
    { "Lng", graphml(key("a", "lng") + key("b", "Lat"), kTwoPlaces), true, { 2.35, 12.5 },
        { -48.85, -41.9 } },
    // x and y are the panel's wherever a file gives them, longitudes beside them or not.
    { "XAndYFirst",
        graphml(key("a", "x") + key("b", "y") + key("c", "lon") + key("d", "lat"),
            place("n0", "3", "4")),
        false, { 3 }, { 4 } },
    { "OsmnxCrs",
        graphml(key("a", "x") + key("b", "y") + key("c", "crs", "graph"),
            kTwoPlaces + "<data key=\"c\"> EPSG:4326 </data>\n"),
        true, { 2.35, 12.5 }, { -48.85, -41.9 } },
    { "OtherCrs",
        graphml(key("a", "x") + key("b", "y") + key("c", "crs", "graph"),
            place("n0", "3", "4") + "<data key=\"c\">epsg:32633</data>\n"),
        false, { 3 }, { 4 } },
    { "NodeLinkLonLat",
        R"({"nodes": [{"id": "Paris", "lon": 2.35, "Lat": 48.85},
                      {"id": "Rome", "longitude": 12.5, "latitude": 41.9}], "links": []})",
        true, { 2.35, 12.5 }, { -48.85, -41.9 } },
    { "NodeLinkCrs",
        R"({"graph": {"crs": "epsg:4326"}, "nodes": [{"id": 0, "x": 2.35, "y": 48.85}],
            "links": []})",
        true, { 2.35 }, { -48.85 } },
};

class GeographicTest : public testing::TestWithParam<GeographicCase>
{ };

TEST_P(GeographicTest, TurnsTheLatitudeAndIsAlwaysFitted)
{
    const GeographicCase &c = GetParam();
    network::NetworkReadOptions options;
    options.Centres = network::CentreRule::Any;
    const network::NetworkFileResult read = network::ReadNetwork(c.text, options);
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Network.Geographic, c.geographic);
    EXPECT_EQ(read.Network.X, c.x);
    EXPECT_EQ(read.Network.Y, c.y);
    // The panel cases hold the whole numbers 3 and 4 and so fit at once; a geographic network has
    // to say it does not, which tells a caller to fit it first.
    EXPECT_EQ(read.Network.CentresFit(), !c.geographic);
}

INSTANTIATE_TEST_SUITE_P(Files, GeographicTest, testing::ValuesIn(kGeographicCases),
    [](const auto &info) { return std::string(info.param.name); });

// Whole degrees such as 2 and 48 would pass for panel coordinates, so they have to be refused for
// what they are; with 2.35 the complaint is about the fraction instead. A node with lon but no lat
// is reported as missing its lat, and a file may not place one node by x and y and the next by
// degrees.
TEST(GeographicTest, IsRefusedWithoutAFitEvenInWholeDegrees)
{
    const struct
    {
        std::string text, error;
    } cases[] = {
        { graphml(key("a", "Longitude") + key("b", "Latitude"), place("n0", "2", "48")),
            "line 5: Longitude and Latitude are a longitude and a latitude (velmora-analyze --fit "
            "W H brings such coordinates onto a panel)" },
        { graphml(key("a", "Longitude") + key("b", "Latitude"), kTwoPlaces),
            "line 5: Longitude: 2.35 is not a whole number (velmora-analyze --fit W H brings such "
            "coordinates onto a panel)" },
        { R"({"nodes": [{"id": 0, "lon": 2, "lat": 48}], "links": []})",
            "nodes[0].lon and nodes[0].lat are a longitude and a latitude (velmora-analyze --fit "
            "W H brings such coordinates onto a panel)" },
        { R"({"nodes": [{"id": 0, "x": 2, "y": 3}, {"id": 1, "lon": 2, "lat": 48}], "links": []})",
            "nodes[0] has x and y where nodes[1] has a longitude and a latitude: the nodes of one "
            "file are placed one way" },
        { R"({"nodes": [{"id": 0, "lon": 2}], "links": []})", "nodes[0].lat: missing" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(network::ReadNetwork(c.text).Error, c.error) << c.text;
}

// The real files: every node's y is its latitude turned, and the northernmost lies at the top
// of the panel once fitted. (OSMnx's short.graphml has the crs key but no crs data: its one node's
// x and y are read as a panel's.)
TEST(GeographicTest, ReadsTheRealFilesNorthUp)
{
    const std::string root = VELMORA_REAL_NETWORKS;
    if (!std::filesystem::is_directory(root))
        GTEST_SKIP() << "the real networks are not in " << root;
    const struct
    {
        const char *file, *latitude; // the key's attr.name
    } files[] = {
        { "topozoo_abilene.graphml", "Latitude" },
        { "osmnx_paris_small.gml", "y" },
    };
    for (const auto &f : files) {
        const std::string path = root + "/" + f.file;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(path.c_str())) << path;
        const pugi::xml_node graphml = document.child("graphml");
        // Data elements point to a key by its id, so the attr.name has to be turned into an id
        // first. The test on the for attribute keeps out a key of the same name that belongs to
        // edges or to the graph.
        const std::string latitudeKey
            = graphml
                  .find_child([&](pugi::xml_node k) {
                      return std::string(k.name()) == "key"
                          && std::string(k.attribute("attr.name").value()) == f.latitude
                          && std::string(k.attribute("for").value()) == "node";
                  })
                  .attribute("id")
                  .value();
        // Parsed by pugixml and strtod, apart from the reader, in document order, which the
        // comparison by index below relies on.
        std::vector<double> latitudes;
        for (pugi::xml_node node : graphml.child("graph").children("node"))
            latitudes.push_back(std::strtod(
                node.find_child_by_attribute("data", "key", latitudeKey.c_str()).text().get(),
                nullptr));

        network::NetworkReadOptions options;
        options.Centres = network::CentreRule::Any;
        network::NetworkFileResult read = network::ReadNetworkPath(path, options);
        ASSERT_EQ(read.Error, "") << path;
        EXPECT_TRUE(read.Network.Geographic) << path;
        ASSERT_EQ(read.Network.Y.size(), latitudes.size()) << path;
        for (size_t i = 0; i < latitudes.size(); ++i)
            EXPECT_EQ(read.Network.Y[i], -latitudes[i]) << path << " node " << i;
        // The greatest latitude becomes the least y once its sign is turned, so this node must end
        // up topmost.
        const size_t north = static_cast<size_t>(
            std::max_element(latitudes.begin(), latitudes.end()) - latitudes.begin());
        // Fitting overwrites the centres in place, so the comparison with the latitudes has to
        // come before it. The expected 10 is the gap left at the top edge.
        network::FitCentres(read.Network, 496, 396);
        EXPECT_EQ(read.Network.Y[north], 10) << path;
    }
}

} // namespace
