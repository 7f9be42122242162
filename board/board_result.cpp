// Building the results the board's window shows.
#include "board/board_result.h"

#include "platform/cp1251.h"

namespace tsr {

void endOffBoard(BoardResult& result)
{
    result.outcome = BoardOutcome::OffBoard;
    result.clearBoard = true;
    result.labels.clear();
    result.cmdRMEnabled = false;
    result.message = utf8ToCp1251(kMsgOffBoard);
}

BoardResult refusal(BoardOutcome outcome, std::string_view utf8Message)
{
    BoardResult result;
    result.outcome = outcome;
    result.message = utf8ToCp1251(utf8Message);
    return result;
}

LabelText labelText(std::string_view name, std::string_view utf8Caption, std::string_view value)
{
    return {std::string(name), utf8ToCp1251(utf8Caption) + std::string(value)};
}

} // namespace tsr
