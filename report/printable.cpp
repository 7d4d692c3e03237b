#include "report/printable.h"

#include <cstdint>
#include <cstdio>
#include <variant>

namespace report {

std::string Printable(std::string_view text)
{
    std::string printable;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            printable += "\\n";
        else if (c == '\t')
            printable += "\\t";
        else if (c == '\r')
            printable += "\\r";
        else if (byte < 0x20 || byte == 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            printable += escape;
        } else
            printable += c;
    }
    return printable;
}

std::vector<std::string> IdTexts(const std::vector<network::NodeId> &ids)
{
    std::vector<std::string> texts;
    texts.reserve(ids.size());
    for (const network::NodeId &id : ids) {
        if (const auto *number = std::get_if<int64_t>(&id))
            texts.push_back(std::to_string(*number));
        else
            texts.push_back(Printable(std::get<std::string>(id)));
    }
    return texts;
}

} // namespace report
