/*
 * Turns a ReadProblem into its English line by filling the pattern's placeholders, and shortens or
 * escapes input text for use in such messages.
 */
#include "network/read_problem.h"

namespace network {

std::string ReadProblem::Text() const
{
    if (empty())
        return {};
    std::string text = File.empty() ? std::string() : File + ": ";
    if (Line > 0)
        text += "line " + std::to_string(Line) + ": ";
    for (const char *at = Pattern; *at != '\0'; ++at) {
        // At a final '%', at[1] is the terminator, and the index wraps to a huge value that the
        // tests below reject. A placeholder without a part is copied as it stands, and inserted
        // parts are not scanned again.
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

std::string QuoteInput(std::string_view text)
{
    if (text.size() <= kQuoteLength)
        return std::string(text);
    // A UTF-8 character is not split: continuation bytes go with the character they belong to.
    size_t cut = kQuoteLength;
    // text[cut] is the first byte dropped. If a two-byte character fills bytes 23 and 24, the cut
    // moves from 24 to 23 and drops it whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string QuoteText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    // Cutting comes before escaping, so an escape is never split, though the result may be longer
    // than the cut text.
    for (const char c : QuoteInput(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\u00";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace network
