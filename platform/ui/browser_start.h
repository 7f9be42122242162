// What the embedded browser needs settled before the QApplication is made, and the engine's quiet start.
#pragma once

#include <QString>

namespace tsr {

/// Call before the QApplication exists. The program and the window tests start the same way, so the tests show
/// the browser working as the program has it.
void prepareBrowserStart();

/// Whether a message is one of those Qt WebEngine gives about its own start because the program starts it late
/// (after the QApplication, when a page is first shown) or without its sandbox (as root).
bool isKnownEngineStartMessage(const QString& message);

/// While one lives, the known start messages are held back; every other message goes where it went before.
class EngineStartMessagesHeld {
public:
    EngineStartMessagesHeld();
    ~EngineStartMessagesHeld();
    EngineStartMessagesHeld(const EngineStartMessagesHeld&) = delete;
    EngineStartMessagesHeld& operator=(const EngineStartMessagesHeld&) = delete;
};

} // namespace tsr
