// File names made from the trainee name: the screenshots' and the rule the manoeuvre logs share.
#pragma once

#include <cstddef>
#include <string>

namespace tsr {

/// The name with every character a Windows file name cannot hold (\ / : * ? " < > | and control
/// characters) made "_", so a file named from it always lands in its own folder.
std::string fileNameSafe(const std::string& name);

/// The longest name a folder entry may have on disk, in bytes (of UTF-8, where a Cyrillic letter takes two).
inline constexpr std::size_t kMaxFileNameBytes = 255;

/// The longest start of name (Windows-1251) whose on-disk form takes at most maxBytes; a letter is kept or
/// dropped whole, never cut inside.
std::string cutToDiskBytes(const std::string& name, std::size_t maxBytes);

/// "<trainee>_<hhmmss>.png" from the trainee name and the clock text "hh:mm:ss"; the trainee part is cut so
/// that the whole name fits kMaxFileNameBytes on disk, the "_<hhmmss>.png" always kept.
std::string screenshotName(const std::string& trainee, const std::string& clockText);

} // namespace tsr
