// The in-memory exercise tables EXES and EXESCEL, and the package catalogue "pcg.set".
#pragma once

#include "platform/dbf_format.h"

#include <string>
#include <vector>

namespace tsr {

inline constexpr const char* kExesPath = "mem:EXES";
inline constexpr const char* kExesAlias = "EXES";
inline constexpr const char* kExescelPath = "mem:EXESCEL";
inline constexpr const char* kExescelAlias = "EXESCEL";
inline constexpr const char* kCatalogueAlias = "PCG";
inline constexpr const char* kCatalogueName = "pcg.set";

/// Width of the catalogue's display-name field.
inline constexpr int kCatalogueNameWidth = 100;
/// Width of the catalogue's comment field: the longest package comment the installer accepts.
inline constexpr int kCatalogueCommentWidth = 254;

/// Fields of EXES: one exercise (title, own course and speed, bearing and distance of five targets).
const std::vector<FieldDef>& exesFields();
/// Fields of EXESCEL: one scheduled manoeuvre (exercise id, time text, target, course, speed).
const std::vector<FieldDef>& exescelFields();
/// Fields of a catalogue this program makes: NAME_PCG, DATE_SET, USR_.
const std::vector<FieldDef>& catalogueFields();

/// Creates "mem:EXES" and "mem:EXESCEL" empty and opens them under EXES and EXESCEL.
bool createExerciseTables();

/// How opening the catalogue went.
enum class CatalogueOpening { Opened, Created, Busy, Damaged };
/// Opens folder + "pcg.set" exclusively under PCG and packs it; a missing catalogue is created empty first.
/// Busy: it exists but another opener holds it; Damaged: it is no table, or one cut short (it is left as it is,
/// not packed, so nothing more of it is lost). Nothing is open then.
CatalogueOpening openCatalogue(const std::string& exerciseFolder);

/// Closes the catalogue PCG and the tables EXES and EXESCEL, then deletes "mem:EXES" and "mem:EXESCEL".
void CLOSEEXES();

/// Whether the exercise tables exist (from the opening of the exercise dialog to CLOSEEXES).
bool exerciseTablesExist();

} // namespace tsr
