// The bytes of a dBase III table: header, field descriptors and field values.
// Pure functions over byte buffers; the table store (table_store.h) does the I/O.
#pragma once

#include "platform/value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

/// One field of a table.
///   type 'C' text (width 1..65535; widths over 255 are stored in the
///            descriptor's length and decimals bytes, as Clipper and Harbour do;
///            readers that ignore the decimals byte of C fields see width % 256),
///   type 'N' number (width 1..20 counting sign and point, decimals 0..15 and
///            at most width - 2 when not 0),
///   type 'D' date (width 8, yyyymmdd),
///   type 'L' logical (width 1, 'T' or 'F').
/// Names are 1..10 characters; they are compared without regard to case.
struct FieldDef {
    std::string name;
    char type = 'C';
    int width = 1;
    int decimals = 0;
    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

namespace dbf {

constexpr std::uint8_t kVersion = 0x03;       ///< dBase III without memo
constexpr std::uint8_t kHeaderEnd = 0x0D;     ///< ends the field descriptors
constexpr std::uint8_t kEndOfData = 0x1A;     ///< follows the last record
constexpr char kLive = ' ';                   ///< delete flag of a live record
constexpr char kDeleted = '*';                ///< delete flag of a deleted record

/// What the header of a table file says.
struct Header {
    std::uint8_t version = kVersion;
    std::uint32_t recordCount = 0;
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    std::vector<FieldDef> fields;
    std::vector<int> offsets;   ///< byte offset of each field in a record (after the delete flag)
};

/// Checks a field list for createTable; false with a message in err.
bool validateFields(const std::vector<FieldDef>& fields, std::string& err);

/// Record length of a field list: 1 (delete flag) + all widths.
int recordLength(const std::vector<FieldDef>& fields);

/// Field offsets in a record, the first field at 1.
std::vector<int> fieldOffsets(const std::vector<FieldDef>& fields);

/// The header bytes of a table with these (valid) fields: 32 + 32 * n + 2 bytes,
/// ending 0x0D 0x00. `updated` is the last-update date written at bytes 1..3.
std::string encodeHeader(const std::vector<FieldDef>& fields, std::uint32_t recordCount,
                         const Date& updated);

/// The 7 bytes 1..7 of a header: last-update date and record count.
std::string encodeCountAndDate(std::uint32_t recordCount, const Date& updated);

/// Parses the header at the start of `bytes` (which needs to hold only the
/// header; `fileSize` is the length of the whole file). Refuses, with a message
/// in err, a short or foreign header, descriptors running past the header or
/// the file, zero fields, zero widths, and header or record lengths that
/// disagree with the fields. The record count is taken as stored; the caller
/// compares it with what the file holds (availableRecords).
bool parseHeader(std::string_view bytes, std::uint64_t fileSize, Header& out, std::string& err);

/// The number of complete records a file of `fileSize` bytes holds after a
/// header of `headerLength`, given records of `recordLength` bytes, at most `stated`.
std::uint32_t availableRecords(std::uint64_t fileSize, std::uint16_t headerLength,
                               std::uint16_t recordLength, std::uint32_t stated);

/// Writes `v` into the field's `def.width` bytes at `out`. Refuses (false, err,
/// `out` untouched) a value of the wrong kind, a number that does not fit the
/// width after rounding half away from zero to the field's decimals, a number
/// that is not finite, and an impossible date. Text is cut to the width and
/// padded with blanks on the right.
bool encodeField(const FieldDef& def, const Value& v, char* out, std::string& err);

/// Reads the field's `def.width` bytes at `in`: C as stored (trailing blanks
/// kept), N as a number (blank or unreadable text reads 0), D as a date (blank
/// or unreadable reads the blank date), L true for 'T', 't', 'Y', 'y'.
Value decodeField(const FieldDef& def, const char* in);

/// The value of an empty field of this kind (what a blank record holds).
Value blankValue(const FieldDef& def);

/// A number as the text of an N field of this width and these decimals,
/// rounded half away from zero and right-aligned; false when it does not fit.
bool formatNumber(double v, int width, int decimals, std::string& out);

} // namespace dbf
} // namespace tsr
