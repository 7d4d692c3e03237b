#pragma once

// The 64-bit FNV-1a hash: quick, and good enough to tell apart texts or networks that were
// mixed up or damaged by accident; no guard against forgery.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace network {

class Fnv1a
{
public:
    void Add(std::string_view bytes)
    {
        for (const char c : bytes)
            addByte(static_cast<unsigned char>(c));
    }

    // The value's eight bytes, low byte first.
    void Add(int64_t value)
    {
        auto bits = static_cast<uint64_t>(value);
        for (int i = 0; i < 8; ++i, bits >>= 8)
            addByte(bits & 0xFF);
    }

    // 16 lowercase hexadecimal digits.
    std::string Hex() const
    {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    void addByte(uint64_t byte)
    {
        hash_ ^= byte;
        hash_ *= 0x100000001B3ULL;
    }

    uint64_t hash_ = 0xCBF29CE484222325ULL;
};

} // namespace network
