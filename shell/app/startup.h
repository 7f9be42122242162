// Start-up, the start window and shut-down.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace tsr {

/// The entries of the four modes, called by the start window's buttons (an empty one does nothing).
struct ModeEntries {
    std::function<void()> LOADDATA;   ///< the exercise dialog, then the radar
    std::function<void()> ANALIZMAN;  ///< manoeuvre analysis
    std::function<void()> PLANSHET;   ///< manoeuvring board
    std::function<void()> TESTER;     ///< knowledge test
};
ModeEntries& modeEntries();

/// Everything before the event loop: settings, folders, palette, styles, start argument, start window.
/// Returns false when another copy of the same program file is running (nothing has been created then).
bool startUp(const std::optional<std::string>& argument, bool tokenTaken);

/// The program's entry: start-up, then the start window's event loop until shut-down. Returns the exit code.
int MAIN(const std::optional<std::string>& argument, bool tokenTaken);

/// Shut-down: the start window shrinks out of sight, the scratch folder is emptied, every window is released.
void RELEASEAPP();

/// The start window `WinSpl`.
void defineStartWindow();

} // namespace tsr
