#pragma once

// A file or stream read whole before it is parsed, as both readers need it.

#include "network/read_problem.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace network {

// Reads all of file into text, refusing it as soon as it passes maxBytes (kTooLarge) or when
// it cannot be read (kCannotRead); an empty problem when it was read.
ReadProblem ReadWholeInput(std::FILE *file, size_t maxBytes, std::string &text);

// The refusal of an input larger than maxBytes.
ReadProblem TooLarge(size_t maxBytes);

} // namespace network
