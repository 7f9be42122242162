// Text conversions at the Qt boundary.
#include "platform/ui/qt_text.h"

#include "platform/cp1251.h"

namespace tsr {

QString qs(std::string_view cp1251)
{
    QString out;
    out.reserve(static_cast<qsizetype>(cp1251.size()));
    for (char c : cp1251) out += QChar(static_cast<char16_t>(cp1251ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string cp(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) out += static_cast<char>(unicodeToCp1251(ch.unicode()));
    return out;
}

} // namespace tsr
