// Where a table's records live: a dBase III file on disk or a list in memory.
// Internal to the table store; callers use table_store.h.
#pragma once

#include "platform/dbf_format.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tsr::dbf {

/// The records of one table, each recordLength bytes with the delete flag
/// first. Record numbers are 1-based.
class Storage {
public:
    virtual ~Storage() = default;
    virtual std::uint32_t count() const = 0;
    /// Reads record n into rec; false when n is out of range or unreadable.
    virtual bool read(std::uint32_t n, std::string& rec) = 0;
    /// Overwrites bytes of record n from offset `at`.
    virtual bool write(std::uint32_t n, int at, std::string_view bytes, std::string& err) = 0;
    /// Adds a record at the end.
    virtual bool append(std::string_view rec, std::string& err) = 0;
    /// Replaces all records (pack and zap).
    virtual bool replaceAll(const std::vector<std::string>& recs, std::string& err) = 0;
    /// Bytes stored after the records and their end byte (files only).
    virtual std::string trailing() = 0;
    /// Finishes the table: a written file gets its header, the end byte and
    /// nothing after it.
    virtual void close() = 0;
    /// Device and inode of the file now holding the records; empty in memory.
    virtual std::string identity() const { return {}; }
    /// Whether the file holds fewer records than its header counts (it was cut short).
    virtual bool cutShort() const { return false; }
};

/// The data of an in-memory table, kept by the table store from its creation
/// until it is deleted, whether or not it is open.
struct MemData {
    std::vector<FieldDef> fields;
    std::vector<std::string> records;
};

std::unique_ptr<Storage> memStorage(std::shared_ptr<MemData> data);

/// A table file opened for the table store.
struct OpenedFile {
    std::unique_ptr<Storage> storage;
    Header header;
    std::string identity;   ///< device and inode, to find the same file under another path
};

/// Opens and checks a table file, locking it (exclusive: no other opener at
/// all; shared: no exclusive opener). Falls back to reading only when the file
/// cannot be written.
bool openFile(const std::string& path, bool exclusive, OpenedFile& out, std::string& err);

/// Creates (or empties) a table file holding the header and the end byte; a file whose header cannot be
/// written is removed.
bool createFile(const std::string& path, const std::vector<FieldDef>& fields, std::string& err);

/// Device and inode of an existing file, empty when it does not exist.
std::string fileIdentity(const std::string& path);

} // namespace tsr::dbf
