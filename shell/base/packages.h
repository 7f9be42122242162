// Exercise packages: the scrambled package description, the catalogue entries, opening a package
// into EXES and EXESCEL, installing and deleting packages. No windows here; the dialogs call these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

/// The key the packages are made with. Packages of another key do not open, so it lives only here.
inline constexpr const char* kDefaultPackageKey = "nvg";
/// Environment variable that replaces the built-in key (three lowercase Latin letters; anything else is ignored).
inline constexpr const char* kPackageKeyVariable = "TESSARON_PACKAGE_KEY";

/// The package key in force.
std::string packageKey();
/// Byte i of text combined with byte i % 3 of key by exclusive or; applied twice gives the text back.
std::string scramblePackageText(std::string_view text, std::string_view key);
/// The same with the key in force.
std::string scramblePackageText(std::string_view text);

/// Token n (from 1) of a package description: runs of characters other than "%"; empty when there is none.
std::string descriptionToken(std::string_view description, int n);

struct PackageDescription {
    std::string displayName;  ///< token 1
    std::string baseName;     ///< token 2
};
PackageDescription parseDescription(std::string_view description);

/// Leading blanks, tabs, carriage returns and line feeds and trailing blanks removed.
std::string trimText(std::string_view text);

/// The description a catalogue entry holds: its USR_ text trimmed, then unscrambled.
std::string catalogueDescription(std::string_view usr);

/// Whether an entry's base name begins with the package's own token 2 (byte by byte, case counting;
/// an empty token passes).
bool packageCheck(std::string_view entryBaseName, std::string_view packageToken);

// ---- The catalogue, open under PCG ----

struct CatalogueEntry {
    std::uint32_t recno = 0;
    std::string name;  ///< NAME_PCG as stored
};
/// The visible records in physical order; the current record stays where it was.
std::vector<CatalogueEntry> catalogueEntries();
/// Stands the catalogue on record recno; 0 or a number past the last puts it on no record.
void positionCatalogue(std::uint32_t recno);
/// NAME_PCG of the current record (empty on no record).
std::string currentEntryName();
/// Base name of the current record: token 2 of its description (empty on no record).
std::string currentEntryBaseName();

// ---- Opening a package ----

/// Most members a package may hold. The program reads exactly two, the exercise table (base name + ".erc")
/// and the schedule table (".cel"); the opening extracts every member into the scratch folder, so a few
/// more that an author adds (notes, pictures) are borne, but a package of more than this is no package for
/// this program and is refused before anything is written: it cannot flood the scratch folder or hold the
/// dialog for minutes.
inline constexpr std::size_t kMaxPackageMembers = 256;

enum class PackageOpening {
    Opened,
    Missing,      ///< no package file of that base name (also the empty base name)
    Mismatch,     ///< the file holds another package, or the entry's base name is not a safe file name
    NotAPackage,  ///< no comment can be read from the file
    Damaged,      ///< its exercise or schedule table is missing or cannot be read
    TooManyMembers, ///< it holds more than kMaxPackageMembers members; nothing was extracted
};
/// Opens the package of an entry's base name into EXES and EXESCEL. Members are extracted only into
/// scratchFolder and the two tables are removed from there afterwards. On failure the tables keep what
/// they held, except Damaged found while appending, which leaves both empty.
PackageOpening openPackage(const std::string& entryBaseName, const std::string& exerciseFolder,
                           const std::string& scratchFolder);

/// " " + EXES_ (as stored) for every EXES record in record order.
std::vector<std::string> exerciseListEntries();

// ---- Installing and deleting ----

enum class InstallResult {
    Installed,
    NoFile,          ///< nothing at the path (or nothing chosen)
    NotAPackage,     ///< no comment, no display name, no base name, or its two tables are not in it
    UnsafeName,      ///< its base name cannot name a file in the exercise folder
    CommentTooLong,  ///< the comment does not fit the catalogue
    CommentUnstable, ///< the catalogue would not give its description back (it is trimmed when read)
    Duplicate,       ///< its display name is in the catalogue already
    BaseNameTaken,   ///< another installed package has the same base name
    CopyFailed,      ///< the file could not be put into the exercise folder
    CatalogueFailed, ///< the catalogue record could not be written
    TooManyMembers,  ///< it holds more than kMaxPackageMembers members
};
struct InstallOutcome {
    InstallResult result = InstallResult::NoFile;
    std::uint32_t recno = 0;  ///< the new catalogue record when installed
};
/// Copies the package file at path to exerciseFolder + base name + ".pcg" (not when it is that very
/// file) and appends its catalogue record. The catalogue's current record is kept on failure.
InstallOutcome installPackage(const std::string& path, const std::string& exerciseFolder);

/// Deletes the installed file of the current catalogue entry (a failure is not reported) and marks the
/// record deleted. False when the catalogue stands on no record.
bool deleteCurrentPackage(const std::string& exerciseFolder);

// ---- Making packages (the demo-data tool and the tests; the program itself only reads them) ----

struct ExerciseRow {
    std::string id;     ///< ID_EXES
    std::string title;  ///< EXES_
    double course = 0;  ///< CURS_SH
    double speed = 0;   ///< V_SH
    std::array<double, 5> bearing{};   ///< PEL_1 .. PEL_5
    std::array<double, 5> distance{};  ///< DIST_1 .. DIST_5, 0: no such target
    std::string comment;               ///< COMENT_
};
struct ScheduleRow {
    std::string id;    ///< ID_EXES
    std::string time;  ///< TIME_ "hh:mm:ss"
    int target = 1;    ///< N_C
    double course = 0; ///< CURS_
    double speed = 0;  ///< V_
};
/// Writes a dBase III exercise table (the fields of EXES) / schedule table (the fields of EXESCEL).
/// False, with lastError() set, when the file cannot be made or a value does not fit its field.
bool writeExerciseTable(const std::string& path, const std::vector<ExerciseRow>& rows);
bool writeScheduleTable(const std::string& path, const std::vector<ScheduleRow>& rows);
/// Writes a package file: the members baseName + ".erc" and ".cel" (made in workFolder, which ends in
/// "/", and removed from it afterwards) as LZSS member streams, and the description scrambled with the
/// key in force as its comment.
bool writePackage(const std::string& path, const std::string& description, const std::string& baseName,
                  const std::vector<ExerciseRow>& exercises, const std::vector<ScheduleRow>& schedule,
                  const std::string& workFolder);

} // namespace tsr
