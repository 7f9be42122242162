// Counting the line breaks of a caption.
#pragma once

#include <string_view>

namespace tsr {

/// The number of CR LF pairs in the text, found left to right.
int COUNTIT(std::string_view text);

} // namespace tsr
