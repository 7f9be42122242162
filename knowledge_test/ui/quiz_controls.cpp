// The generated rows of WinTest: twenty question buttons and nine option toggles.
#include "knowledge_test/ui/quiz_controls.h"

#include "platform/ui/fonts.h"

#include <array>
#include <string>

namespace tsr {
namespace {

// Row texts must outlive the rows; they are made once.
template <int N>
struct Names {
    std::array<std::string, N + 1> name, text;
    Names(const char* prefix)
    {
        for (int i = 1; i <= N; ++i) {
            name[i] = prefix + std::to_string(i);
            text[i] = std::to_string(i);
        }
    }
};

const Names<kQuestionButtons>& questionNames()
{
    static const Names<kQuestionButtons> n("BQ");
    return n;
}

const Names<9>& toggleNames()
{
    static const Names<9> n("LOt");
    return n;
}

} // namespace

ControlSpec questionButtonRow(int i)
{
    return {.name = questionNames().name[i].c_str(), .kind = Kind::PushButton, .row = 455, .col = 45 + 36 * (i - 1),
            .width = 30, .height = 30, .text = questionNames().text[i].c_str(), .font = {"Times", 14, true}};
}

ControlSpec optionToggleRow(int i)
{
    return {.name = toggleNames().name[i].c_str(), .kind = Kind::Label, .row = 539, .col = 30 + 45 * (i - 1),
            .width = 40, .height = 40, .font = {"WingDings", 32}, .fore = kToggleOff, .align = Align::Center};
}

QString optionToggleGlyph(int i)
{
    // WingDings 140..148: the digits 1 to 9 in black circles.
    return symbolGlyph(QStringLiteral("WingDings"), static_cast<unsigned char>(139 + i));
}

} // namespace tsr
