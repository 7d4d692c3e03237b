#pragma once

// The bytes of a fuzz input taken as a recipe: small numbers one at a time, zero once they run
// out, so that every input, however short, makes some whole case.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : data_(data)
        , size_(size)
    { }

    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    // A number from 0 to bound - 1, from as few bytes as it needs.
    uint32_t Below(uint32_t bound)
    {
        if (bound <= 1)
            return 0;
        uint32_t value = 0;
        for (uint64_t range = 1; range < bound; range <<= 8)
            value = (value << 8) | Byte();
        return value % bound;
    }

    bool Chance() { return (Byte() & 1) != 0; }

    // The next size bytes, or what is left.
    std::string_view Bytes(size_t size)
    {
        const size_t taken = size < size_ - at_ ? size : size_ - at_;
        const std::string_view bytes(reinterpret_cast<const char *>(data_ + at_), taken);
        at_ += taken;
        return bytes;
    }

    bool Empty() const { return at_ >= size_; }

private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace fuzz
