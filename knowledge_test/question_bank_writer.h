// Making test banks: the counterpart of loading, for the build's sample bank
// and for tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

/// text as one bzip2 stream, masked with a marker pair; no value when bzip2
/// fails or when unmasking would not give the stream back (the stream
/// happens to hold a marker text).
std::optional<std::string> maskedMember(std::string_view text, std::string_view m1A, std::string_view m00);

/// Writes a bank at path: the comment, testd and testc masked with the
/// bank's markers, then each media file raw under its file name. "0" on
/// success, else a short reason.
std::string writeTestBank(const std::string& path, std::string_view testd, std::string_view testc,
                          const std::vector<std::string>& mediaFiles, std::string_view comment = " ");

}  // namespace tsr
