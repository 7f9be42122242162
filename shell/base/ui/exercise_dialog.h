// The exercise dialog frmExerc: the way into the radar simulator.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tsr {

/// Entries the exercise dialog calls in other modes (an empty one is skipped).
struct ExerciseEntries {
    /// The radar simulator on the exercise EXES stands on; returns when the radar window has been released.
    std::function<void(const std::string& traineeName)> RADAR;
};
ExerciseEntries& exerciseEntries();

/// The start window's radar button: creates EXES and EXESCEL, opens and packs the catalogue, shows frmExerc
/// modally. While the tables exist (the dialog or a run from it is open) it only brings that window to the front.
void LOADDATA();

/// "Приступить": checks the choice and the name, releases the dialog, positions EXES, runs the radar, then CLOSEEXES.
void GORADAR();

/// Opens the package of a catalogue entry (the catalogue is first positioned on recno when given) into EXES and
/// EXESCEL and fills ListExerc; failures are told in the message box and leave the list empty.
void CHANGELISTEXERC(std::optional<std::uint32_t> recno = std::nullopt);

/// Alt+D: deletes the chosen package after the question "Удалить комплект".
void DELETEPCG();

/// Refills cboPCG from the catalogue and chooses the entry of record choose, else the first entry; the box's
/// change handler opens its package once (with the value 0 when the box stays empty).
void refillPackageBox(std::uint32_t choose);

} // namespace tsr
