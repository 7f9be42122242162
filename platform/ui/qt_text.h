// The Qt boundary for text: the system's Windows-1251 bytes to QString and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tsr {

/// Windows-1251 bytes as a QString for showing.
QString qs(std::string_view cp1251);
/// What Qt shows or reads, as Windows-1251 bytes.
std::string cp(const QString& text);

} // namespace tsr
