#pragma once

// A file or stream read whole before it is parsed, as both readers need it.

#include "network/network_file.h"
#include "network/read_problem.h"

#include <cstddef>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

namespace network {

// Reads all of file into text, refusing it as soon as it passes maxBytes (kTooLarge) or when
// it cannot be read (kCannotRead); an empty problem when it was read.
ReadProblem ReadWholeInput(std::FILE *file, size_t maxBytes, std::string &text);

// The refusal of an input larger than maxBytes.
ReadProblem TooLarge(size_t maxBytes);

// "UTF-16" or "UTF-32" where text is in one of them, as its byte order mark or the NUL bytes of
// its first character show (neither JSON nor XML in UTF-8 can begin with a NUL); null otherwise.
const char *WideEncodingOf(std::string_view text);

// What both readers do around their parse: text over maxBytes is refused unread, text in UTF-16
// or UTF-32 is refused as such rather than as what it is not, running out of
// memory is a problem like any other, and a network with a problem is dropped whole. parse
// fills the network and returns the problem it found, empty when none.
template <typename Parse>
NetworkFileResult ParseWithin(std::string_view text, size_t maxBytes, Parse parse)
{
    NetworkFileResult result;
    if (text.size() > maxBytes) {
        result.Problem = TooLarge(maxBytes);
    } else if (const char *wide = WideEncodingOf(text)) {
        result.Problem = { problems::kWideEncoding, { { wide } }, {} };
    } else {
        try {
            result.Problem = parse(result.Network);
        } catch (const std::bad_alloc &) {
            result.Problem = { problems::kOutOfMemory, {}, {} };
        }
    }
    if (!result.Problem.empty()) {
        result.Network = {};
        result.Error = result.Problem.Text();
    }
    return result;
}

} // namespace network
