/*
 * Feeds the node count, then each node's centre, link count and links into one running hash; the
 * counts mark where each list ends.
 */
#include "network/network_digest.h"

#include "network/fnv1a.h"

namespace network {

std::string NetworkDigest(const graph::NodeList &nodes)
{
    Fnv1a digest;
    digest.Add(static_cast<int64_t>(nodes.size()));
    for (const auto &node : nodes) {
        digest.Add(node->CentreX);
        digest.Add(node->CentreY);
        digest.Add(static_cast<int64_t>(node->Links.size()));
        for (const int32_t link : node->Links)
            digest.Add(link);
    }
    return digest.Hex();
}

} // namespace network
