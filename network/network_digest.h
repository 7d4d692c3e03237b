#pragma once

// A fingerprint of a network as the search sees it: the nodes in order with their centres and
// each node's links in stored order. Two files that give the same network (keys in another
// order, other spacing, links listed so that every node gets its links in the same order) have
// the same digest; any change that could change a route changes it. It tells the parts of one
// analysis from those of another; it is a check against mix-ups, not against forgery.

#include "graph/Node.h"

#include <string>

namespace network {

// 16 lowercase hexadecimal digits.
std::string NetworkDigest(const graph::NodeList &nodes);

} // namespace network
