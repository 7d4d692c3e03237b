#pragma once

// The web page carries a network of its own in a block
//   <script type="application/json" id="velmora-network">...</script>
// which it draws when it opens. A copy of the page with a network is the page with that block's
// text replaced; the page itself makes its copies the same way.

#include <optional>
#include <string>
#include <string_view>

namespace report {

// The page with networkJson as the text of its network block. Every "<" of the JSON is written
// as "\u003c", which JSON reads back as the same character, so that no text of the network can
// end the block. Nothing when the page has no network block.
std::optional<std::string> EmbedNetwork(std::string_view page, std::string_view networkJson);

} // namespace report
