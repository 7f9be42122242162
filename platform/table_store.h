// The table store: dBase III table files and in-memory tables, opened
// program-wide under aliases in the manner of xBase work areas.
//
// Paths beginning with "mem:" (any letter case) name in-memory tables: they
// exist from createTable until deleteTableFile or the end of the program,
// open or closed, and behave like files in every other way.
//
// All functions run on the one GUI thread; nothing here is thread-safe.
// Functions that can fail return false (or nullptr) and leave a message in
// lastError().
#pragma once

#include "platform/dbf_format.h"
#include "platform/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

namespace dbf { class Storage; }

/// One open table and its record pointer.
///
/// Record numbers are 1-based and physical. The pointer stands on a record or
/// on "no record" (eof): then recNo() is recCount() + 1, fields read blank
/// (text of blanks, 0, blank date, false) and cannot be written.
///
/// Navigation (goTop, skip, locate, scan) passes over hidden records: those
/// marked deleted while setHideDeleted(true) is in force, and those the
/// table's filter refuses, as dBase does under SET DELETED ON and SET FILTER.
/// go() is absolute, as dBase's GOTO: it stands on the numbered record even
/// when that record is hidden.
///
/// The record is read when the pointer moves; a change made through another
/// alias of the same table shows after the next move.
///
/// Every write goes to the file at once and leaves it a valid table (count in
/// the header, end byte 0x1A after the last record), so a program stopped at
/// any point leaves all records written so far readable.
class Table {
public:
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& alias() const { return alias_; }
    bool exclusive() const { return exclusive_; }
    /// What makes two openings the same table (file device and inode, or MEM:NAME).
    const std::string& identity() const { return identity_; }

    const std::vector<FieldDef>& fields() const { return fields_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    /// 0-based position of the field with this name (any case), -1 when none.
    int fieldIndex(std::string_view name) const;

    /// Value of field i (0-based) in the current record; texts keep their
    /// trailing blanks to the field width. A bad index gives an empty text.
    Value get(int i) const;
    Value get(std::string_view name) const;
    /// The bytes field i (0-based) of the current record holds, as stored; empty at eof or for a bad
    /// index. A number field that holds no number reads as 0 through get(); this tells them apart.
    std::string fieldText(int i) const;
    /// Writes field i (0-based) of the current record. Refuses a value of the
    /// wrong kind, a number that does not fit its field after rounding half
    /// away from zero (nothing is written then), a bad index and eof. Text
    /// longer than the field is cut to it.
    bool set(int i, const Value& v);
    bool set(std::string_view name, const Value& v);

    /// Adds a record of blanks at the end and stands on it.
    bool appendBlank();
    /// Marks the current record deleted / live again; false at eof.
    bool deleteRecord();
    bool recall();
    /// True when the current record is marked deleted.
    bool deleted() const;
    /// Removes the records marked deleted, renumbering the others from 1 in
    /// their order; stands on the top. Needs the table open exclusively. A
    /// file is written anew beside the old one and takes its name in one step
    /// (a pack cut short leaves the old table whole); it keeps no bytes after
    /// the end byte.
    bool pack();
    /// Removes every record, in one step as pack(). Needs the table open exclusively.
    bool zap();
    /// Appends every record not marked deleted of another table (file path or
    /// "mem:" name), in its order, fields matched by name without regard to
    /// case; fields of this table that the other lacks, or holds as another
    /// kind, stay blank. A value that does not fit here stops the appending
    /// with false; the records appended before it stay. Stands on the top
    /// afterwards.
    bool appendFrom(const std::string& path);

    /// Stands on record recno; false (and eof) when there is no such record.
    bool go(std::uint32_t recno);
    /// Stands on the first visible record, eof when there is none.
    void goTop();
    /// Moves n visible records forward (or back when n < 0). Past the last
    /// visible record it stands at eof; before the first it stops on the first.
    void skip(int n = 1);
    bool eof() const { return recno_ > count(); }
    std::uint32_t recNo() const { return recno_; }
    /// Physical records, hidden ones included (as dBase's RECCOUNT()).
    std::uint32_t recCount() const { return count(); }

    /// From the top, stands on the first visible record for which cond is
    /// true; returns whether one was found (else eof). found() repeats it.
    bool locate(const std::function<bool(Table&)>& cond);
    bool found() const { return found_; }
    /// Hides the records for which cond is false; an empty function clears the
    /// filter. The pointer does not move (call goTop()).
    void setFilter(std::function<bool(Table&)> cond);
    /// Calls block on every visible record from the top, in order; ends at eof.
    void scan(const std::function<void(Table&)>& block);

    /// The bytes a file holds after its records and their end byte 0x1A (the
    /// manoeuvre log keeps "#" and the exercise title there); empty for
    /// in-memory tables. Callers may as well read the file themselves.
    std::string trailingBytes() const;
    /// Whether the file was opened holding fewer records than its header counts (it had been cut short); only
    /// the whole records it holds are read.
    bool cutShort() const;

    /// Locks the whole table against the locks of every other opening of its
    /// file, in this program or another (as dBase's FLOCK()); true when the
    /// lock is held, also when it already was. Other openers still read. The
    /// lock is a record lock over the whole file on a descriptor of its own:
    /// the shared opening lock cannot be raised to an exclusive one without
    /// being dropped when that fails, and would conflict with mere openers.
    /// An in-memory table is seen by this program only: always true.
    bool lock();
    /// Releases the lock (nothing when none is held); closing also releases it.
    void unlock();
    bool locked() const { return locked_; }

private:
    friend bool useTable(const std::string&, const std::string&, bool);
    Table(std::string alias, std::string identity, bool exclusive, std::vector<FieldDef> fields,
          std::unique_ptr<dbf::Storage> storage);

    std::uint32_t count() const;
    void stand(std::uint32_t recno);   // physical move, reads the record
    bool visible();
    bool writeField(int i, const Value& v);
    bool appendRecords(dbf::Storage& src, const std::vector<FieldDef>& srcFields);
    void replaced();

    std::string alias_;
    std::string identity_;   // what makes two opens the same table
    bool exclusive_;
    std::vector<FieldDef> fields_;
    std::vector<int> offsets_;
    std::unique_ptr<dbf::Storage> storage_;
    std::string record_;     // current record, delete flag first
    std::uint32_t recno_ = 1;
    bool found_ = false;
    std::function<bool(Table&)> filter_;
    std::string path_;       // the file to lock; empty for in-memory tables
    int lockFd_ = -1;
    bool locked_ = false;
};

/// Creates an empty table with these fields: a file (replacing an existing
/// one, which must not be open) or, for "mem:NAME", an in-memory table
/// (replacing a closed one of that name). Field names are stored in capitals.
bool createTable(const std::string& path, const std::vector<FieldDef>& fields);

/// Opens a table beside those already open, under an alias (compared without
/// regard to case; empty: the file name without folder and extension), and
/// selects it; stands on the top. Exclusive opening refuses a table that is
/// open anywhere else (under another alias or by another program, through an
/// advisory lock), and any opening refuses one held exclusively. Damaged files
/// (short header, descriptors past the end, lengths that disagree with the
/// fields) are refused. A header that counts more records than the file holds
/// is read with the complete records present.
bool useTable(const std::string& path, const std::string& alias, bool exclusive = true);

/// The table open under alias, nullptr when none.
Table* table(const std::string& alias);
/// Makes the table under alias the selected one; false when none.
bool select(const std::string& alias);
/// The selected table, nullptr when none.
Table* selected();

/// Closes the table under alias (nothing when none). A file that was written
/// gets its final header and ends with 0x1A right after its last record.
void closeTable(const std::string& alias);
/// Closes every open table; in-memory tables keep their records.
void closeAll();
/// Releases the locks of every open table (Table::lock).
void unlockAll();

/// Deletes a table file, or drops an in-memory table; refuses an open one.
bool deleteTableFile(const std::string& path);

/// Program-wide: hide records marked deleted from navigation (off at start).
void setHideDeleted(bool on);
bool hideDeleted();

/// Message of the last failure.
std::string lastError();
/// Sets that message; for helpers built on the table store.
void setLastError(const std::string& message);

/// "dd.mm.yyyy"; the blank date shows as "  .  .    ".
std::string formatDate(const Date& d);
/// Today's date on the local clock.
Date today();

} // namespace tsr
