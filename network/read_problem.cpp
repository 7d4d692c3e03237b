#include "network/read_problem.h"

namespace network {

std::string ReadProblem::Text() const
{
    if (empty())
        return {};
    std::string text = File.empty() ? std::string() : File + ": ";
    for (const char *at = Pattern; *at != '\0'; ++at) {
        const auto index = static_cast<size_t>(at[1] - '1');
        if (at[0] == '%' && at[1] >= '1' && at[1] <= '9' && index < Parts.size()) {
            text += Parts[index].Text;
            ++at;
        } else {
            text += *at;
        }
    }
    return text;
}

} // namespace network
