#pragma once

// The one rule both readers apply to a centre coordinate, whatever the format wrote it as.

#include "network/network_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace network {

// A number as the input wrote it.
struct WrittenNumber
{
    double Value = 0; // the nearest double
    std::optional<int64_t> Integer; // exactly, when written as an integer that fits 64 bits
    // Written without a fraction or an exponent (an integer of any length).
    bool Literal = false;
    std::string Text; // as written; empty when Integer says it all
    // Made of a number written other than zero that a double holds as zero: a fraction,
    // whatever Value says, where no Text says so.
    bool Underflowed = false;

    std::string Describe() const;
};

// What is wrong with c as the centre coordinate where (such as "nodes[1].x") under rule; an
// empty problem when it is taken. A whole number, however written (5, 5.0, 5e0), is taken as
// that integer, and as an integer it must fit in 32 bits and within kCentreBound unless the
// rule is Any.
ReadProblem CheckCentre(const WrittenNumber &c, CentreRule rule, const std::string &where);
// The same for a centre the file does not write as one number but makes of several (a box's
// corner and size): said is how the message shows it, in the file's own terms.
ReadProblem CheckCentre(
    const WrittenNumber &c, CentreRule rule, const std::string &where, const std::string &said);

// Names of a node's place on the earth, as files write them, in any case: "lon", "lng" or
// "longitude"; "lat" or "latitude". And the crs of OSMnx's x and y that makes them so.
bool IsLongitudeName(std::string_view name);
bool IsLatitudeName(std::string_view name);
bool IsLongitudeLatitudeCrs(std::string_view crs);

// Longitudes and latitudes are no panel's coordinates: the network is marked to be always
// fitted, with north up, which a y that grows downward gives where the latitude's sign is
// turned.
void TurnLatitudes(NetworkFile &network);

} // namespace network
