/*
 * Splices JSON into a page: everything through the first matching opening tag is copied, then the
 * escaped JSON, then everything from the next closing tag on.
 */
#include "report/web_page.h"

namespace report {

namespace {

    constexpr std::string_view kBlockOpening
        = R"(<script type="application/json" id="velmora-network">)";
    constexpr std::string_view kBlockEnd = "</script>";

} // namespace

std::optional<std::string> EmbedNetwork(std::string_view page, std::string_view networkJson)
{
    const size_t opening = page.find(kBlockOpening);
    if (opening == std::string_view::npos)
        return std::nullopt;
    const size_t begin = opening + kBlockOpening.size();
    // Searched from begin, so that an earlier script's closing tag is not taken for the end of
    // this block.
    const size_t end = page.find(kBlockEnd, begin);
    if (end == std::string_view::npos)
        return std::nullopt;

    std::string copy;
    copy.reserve(page.size() + networkJson.size());
    copy.append(page.substr(0, begin));
    for (const char c : networkJson) {
        if (c == '<')
            copy.append("\\u003c");
        else
            copy.push_back(c);
    }
    copy.append(page.substr(end));
    return copy;
}

} // namespace report
