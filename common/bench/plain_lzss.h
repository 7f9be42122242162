// A plain stdio LZSS coder of the same format and the same binary-tree match
// search, in the classic getc/putc style: the yardstick for the benchmark.
#pragma once

#include <cstdio>

namespace plain_lzss {

/// Writes the 4-byte length and the LZSS data of in to out.
void encode(std::FILE* in, std::FILE* out);
/// Skips the 4-byte length of in and writes the decoded bytes to out.
void decode(std::FILE* in, std::FILE* out);

}  // namespace plain_lzss
