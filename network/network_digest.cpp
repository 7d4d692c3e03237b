#include "network/network_digest.h"

#include <cstdint>
#include <cstdio>

namespace network {

namespace {

    // 64-bit FNV-1a over the bytes of each value, low byte first.
    class Fnv1a
    {
    public:
        void Add(int64_t value)
        {
            auto bits = static_cast<uint64_t>(value);
            for (int i = 0; i < 8; ++i, bits >>= 8) {
                hash_ ^= bits & 0xFF;
                hash_ *= 0x100000001B3ULL;
            }
        }
        uint64_t Hash() const { return hash_; }

    private:
        uint64_t hash_ = 0xCBF29CE484222325ULL;
    };

} // namespace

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
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.Hash()));
    return text;
}

} // namespace network
