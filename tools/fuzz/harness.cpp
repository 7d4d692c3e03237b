/*
 * Feeds the input to the node-link reader under small limits, and traps when its error holds a
 * newline or passes 300 characters.
 */
#include "tools/node_link.h"
#include <string_view>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    tools::NodeLinkLimits limits;
    limits.MaxNodes = 1000; limits.MaxLinks = 5000;
    auto r = tools::ReadNodeLink(std::string_view(reinterpret_cast<const char *>(data), size), limits);
    if (!r.Error.empty() && r.Error.find('\n') != std::string::npos) __builtin_trap();
    if (r.Error.size() > 300) __builtin_trap();
    return 0;
}
