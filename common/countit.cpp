// COUNTIT: the search goes on after each pair found, so "\r\r\n\n" holds one pair.
#include "common/countit.h"

namespace tsr {

int COUNTIT(std::string_view text)
{
    int n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}

} // namespace tsr
