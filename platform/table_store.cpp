#include "platform/table_store.h"

#include "platform/dbf_storage.h"
#include "platform/file_system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace tsr {
namespace {

struct Registry {
    std::vector<std::unique_ptr<Table>> open;   // in the order opened
    Table* selected = nullptr;
    bool hideDeleted = false;
    std::string lastError;
    std::map<std::string, std::shared_ptr<dbf::MemData>> mem;   // by MEM:NAME in capitals
    ~Registry() { selected = nullptr; open.clear(); }
};

Registry& reg() {
    static Registry r;
    return r;
}

bool fail(const std::string& message) {
    reg().lastError = message;
    return false;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool isMem(const std::string& path) { return upper(path.substr(0, 4)) == "MEM:"; }

// In-memory tables are known by their name in capitals, as the aliases are.
std::string memKey(const std::string& path) { return upper(path); }

Table* findOpen(const std::string& alias) {
    std::string key = upper(alias);
    for (auto& t : reg().open)
        if (upper(t->alias()) == key) return t.get();
    return nullptr;
}

bool openHere(const std::string& identity) {
    for (auto& t : reg().open)
        if (identity.size() && t->identity() == identity) return true;
    return false;
}

std::string identityOf(const std::string& path) {
    return isMem(path) ? memKey(path) : dbf::fileIdentity(path);
}

std::string defaultAlias(const std::string& path) {
    std::string name = isMem(path) ? path.substr(4) : path;
    std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    std::size_t dot = name.find('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return upper(name);
}

std::vector<FieldDef> inCapitals(std::vector<FieldDef> fields) {
    for (FieldDef& f : fields) f.name = upper(f.name);
    return fields;
}

bool sameKind(char a, char b) {
    auto kind = [](char t) { return t == 'F' ? 'N' : (t == 'N' || t == 'D' || t == 'L' ? t : 'C'); };
    return kind(a) == kind(b);
}

// Opens a table's storage: the in-memory data or the checked, locked file.
bool openStorage(const std::string& path, bool exclusive, std::unique_ptr<dbf::Storage>& storage,
                 std::vector<FieldDef>& fields, std::string& identity) {
    if (isMem(path)) {
        auto it = reg().mem.find(memKey(path));
        if (it == reg().mem.end()) return fail("no in-memory table " + path);
        storage = dbf::memStorage(it->second);
        fields = it->second->fields;
        identity = it->first;
        return true;
    }
    dbf::OpenedFile f;
    std::string err;
    if (!dbf::openFile(path, exclusive, f, err)) return fail(err);
    storage = std::move(f.storage);
    fields = std::move(f.header.fields);
    identity = std::move(f.identity);
    return true;
}

} // namespace

// ---- Table ---------------------------------------------------------------

Table::Table(std::string alias, std::string identity, bool exclusive, std::vector<FieldDef> fields,
             std::unique_ptr<dbf::Storage> storage)
    : alias_(std::move(alias)), identity_(std::move(identity)), exclusive_(exclusive),
      fields_(std::move(fields)), offsets_(dbf::fieldOffsets(fields_)), storage_(std::move(storage)) {
    goTop();
}

Table::~Table() {
    unlock();
    if (storage_) storage_->close();
}

std::uint32_t Table::count() const { return storage_->count(); }

void Table::stand(std::uint32_t recno) {
    recno_ = recno;
    if (recno >= 1 && recno <= count() && storage_->read(recno, record_)) return;
    recno_ = count() + 1;
    record_.assign(static_cast<std::size_t>(dbf::recordLength(fields_)), ' ');
}

bool Table::visible() {
    if (reg().hideDeleted && record_[0] == dbf::kDeleted) return false;
    return !filter_ || filter_(*this);
}

int Table::fieldIndex(std::string_view name) const {
    std::string key = upper(name);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (upper(fields_[i].name) == key) return static_cast<int>(i);
    return -1;
}

Value Table::get(int i) const {
    if (i < 0 || i >= fieldCount()) {
        reg().lastError = "no field " + std::to_string(i) + " in " + alias_;
        return std::string();
    }
    if (eof()) return dbf::blankValue(fields_[i]);
    return dbf::decodeField(fields_[i], record_.data() + offsets_[i]);
}

std::string Table::fieldText(int i) const {
    if (i < 0 || i >= fieldCount() || eof()) return {};
    return record_.substr(static_cast<std::size_t>(offsets_[i]), static_cast<std::size_t>(fields_[i].width));
}

Value Table::get(std::string_view name) const {
    int i = fieldIndex(name);
    if (i < 0) {
        reg().lastError = "no field " + std::string(name) + " in " + alias_;
        return std::string();
    }
    return get(i);
}

bool Table::set(int i, const Value& v) {
    if (i < 0 || i >= fieldCount()) return fail("no field " + std::to_string(i) + " in " + alias_);
    return writeField(i, v);
}

bool Table::set(std::string_view name, const Value& v) {
    int i = fieldIndex(name);
    if (i < 0) return fail("no field " + std::string(name) + " in " + alias_);
    return writeField(i, v);
}

bool Table::writeField(int i, const Value& v) {
    if (eof()) return fail("no current record in " + alias_);
    const FieldDef& f = fields_[i];
    std::string bytes(static_cast<std::size_t>(f.width), ' ');
    std::string err;
    if (!dbf::encodeField(f, v, bytes.data(), err)) return fail(alias_ + ": " + err);
    if (!storage_->write(recno_, offsets_[i], bytes, err)) return fail(alias_ + ": " + err);
    record_.replace(offsets_[i], bytes.size(), bytes);
    return true;
}

bool Table::appendBlank() {
    std::string err;
    std::string blank(static_cast<std::size_t>(dbf::recordLength(fields_)), ' ');
    if (!storage_->append(blank, err)) return fail(alias_ + ": " + err);
    stand(count());
    return true;
}

bool Table::deleteRecord() {
    std::string err;
    if (eof()) return fail("no current record in " + alias_);
    if (!storage_->write(recno_, 0, std::string(1, dbf::kDeleted), err)) return fail(alias_ + ": " + err);
    record_[0] = dbf::kDeleted;
    return true;
}

bool Table::recall() {
    std::string err;
    if (eof()) return fail("no current record in " + alias_);
    if (!storage_->write(recno_, 0, std::string(1, dbf::kLive), err)) return fail(alias_ + ": " + err);
    record_[0] = dbf::kLive;
    return true;
}

bool Table::deleted() const { return !eof() && record_[0] == dbf::kDeleted; }

bool Table::pack() {
    if (!exclusive_) return fail(alias_ + ": packing needs the table open exclusively");
    std::vector<std::string> kept;
    std::string rec;
    for (std::uint32_t n = 1; n <= count(); ++n)
        if (storage_->read(n, rec) && rec[0] != dbf::kDeleted) kept.push_back(rec);
    std::string err;
    bool ok = storage_->replaceAll(kept, err);
    if (ok) replaced();
    goTop();
    return ok || fail(alias_ + ": " + err);
}

// The records now live in a new file under the same name: its identity, and the lock moved over to it.
void Table::replaced() {
    if (std::string id = storage_->identity(); !id.empty()) identity_ = std::move(id);
    if (locked_ && lockFd_ >= 0) {
        unlock();
        lock();
    }
}

bool Table::zap() {
    if (!exclusive_) return fail(alias_ + ": zap needs the table open exclusively");
    std::string err;
    bool ok = storage_->replaceAll({}, err);
    if (ok) replaced();
    goTop();
    return ok || fail(alias_ + ": " + err);
}

bool Table::appendFrom(const std::string& path) {
    if (identityOf(path) == identity_) return fail(alias_ + ": cannot append a table to itself");
    std::unique_ptr<dbf::Storage> src;
    std::vector<FieldDef> srcFields;
    std::string srcIdentity;
    if (!openStorage(path, false, src, srcFields, srcIdentity)) return false;
    bool ok = appendRecords(*src, srcFields);
    src->close();
    goTop();
    return ok;
}

bool Table::appendRecords(dbf::Storage& src, const std::vector<FieldDef>& srcFields) {
    // For each field here, the other table's field of that name and kind.
    std::vector<int> from(fields_.size(), -1);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        for (std::size_t j = 0; j < srcFields.size(); ++j)
            if (upper(srcFields[j].name) == upper(fields_[i].name)) {
                if (sameKind(srcFields[j].type, fields_[i].type)) from[i] = static_cast<int>(j);
                break;
            }
    const std::vector<int> srcOffsets = dbf::fieldOffsets(srcFields);
    const std::uint32_t total = src.count();
    std::string in, err;
    for (std::uint32_t n = 1; n <= total; ++n) {
        if (!src.read(n, in)) return fail(alias_ + ": cannot read record " + std::to_string(n) + " of the other table");
        if (in[0] == dbf::kDeleted) continue;
        std::string out(static_cast<std::size_t>(dbf::recordLength(fields_)), ' ');
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (from[i] < 0) continue;
            const FieldDef& s = srcFields[from[i]];
            Value v = dbf::decodeField(s, in.data() + srcOffsets[from[i]]);
            if (!dbf::encodeField(fields_[i], v, out.data() + offsets_[i], err)) return fail(alias_ + ": " + err);
        }
        if (!storage_->append(out, err)) return fail(alias_ + ": " + err);
    }
    return true;
}

bool Table::go(std::uint32_t recno) {
    stand(recno);
    return !eof();
}

void Table::goTop() {
    for (std::uint32_t n = 1; n <= count(); ++n) {
        stand(n);
        if (visible()) return;
    }
    stand(count() + 1);
}

void Table::skip(int n) {
    if (n == 0) { stand(recno_); return; }
    for (; n > 0; --n) {
        std::uint32_t r = recno_;
        do stand(++r); while (!eof() && !visible());
        if (eof()) return;
    }
    for (; n < 0; ++n) {
        std::uint32_t r = recno_ > count() ? count() + 1 : recno_;
        bool moved = false;
        while (r > 1) {
            stand(--r);
            if (visible()) { moved = true; break; }
        }
        if (!moved) { goTop(); return; }
    }
}

bool Table::locate(const std::function<bool(Table&)>& cond) {
    found_ = false;
    for (goTop(); !eof(); skip(1))
        if (cond(*this)) return found_ = true;
    return false;
}

void Table::setFilter(std::function<bool(Table&)> cond) { filter_ = std::move(cond); }

void Table::scan(const std::function<void(Table&)>& block) {
    for (goTop(); !eof(); skip(1)) block(*this);
}

std::string Table::trailingBytes() const { return storage_->trailing(); }

bool Table::cutShort() const { return storage_->cutShort(); }

bool Table::lock() {
    if (locked_) return true;
    if (path_.empty()) return locked_ = true;
    // A read-only file takes a read lock, which still keeps every write lock out.
    bool writable = true;
    int fd = openDescriptor(path_, O_RDWR | O_NONBLOCK);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ELOOP)) {
        writable = false;
        fd = openForReading(path_);
    }
    if (fd < 0) return fail(alias_ + ": cannot lock: " + std::strerror(errno));
    // Open-file-description locks belong to this descriptor only, so closing
    // another descriptor of the file elsewhere in the program keeps them.
    struct flock whole {};
    whole.l_type = static_cast<short>(writable ? F_WRLCK : F_RDLCK);
    whole.l_whence = SEEK_SET;   // from 0, length 0: the whole file, however long it grows
    if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
        const int e = errno;
        ::close(fd);
        return fail(alias_ + (e == EAGAIN || e == EACCES ? ": table is locked" : ": cannot lock: " + std::string(std::strerror(e))));
    }
    lockFd_ = fd;
    return locked_ = true;
}

void Table::unlock() {
    if (lockFd_ >= 0) ::close(lockFd_);   // also drops the lock
    lockFd_ = -1;
    locked_ = false;
}

// ---- Work areas ------------------------------------------------------------

bool createTable(const std::string& path, const std::vector<FieldDef>& fields) {
    std::string err;
    if (!dbf::validateFields(fields, err)) return fail(path + ": " + err);
    if (openHere(identityOf(path))) return fail(path + " is open");
    if (isMem(path)) {
        auto data = std::make_shared<dbf::MemData>();
        data->fields = inCapitals(fields);
        reg().mem[memKey(path)] = data;
        return true;
    }
    if (!dbf::createFile(path, inCapitals(fields), err)) return fail(err);
    return true;
}

bool useTable(const std::string& path, const std::string& alias, bool exclusive) {
    std::string name = alias.empty() ? defaultAlias(path) : alias;
    if (name.empty()) return fail("no alias for " + path);
    if (findOpen(name)) return fail("alias " + name + " is in use");
    std::string id = identityOf(path);
    for (auto& t : reg().open)
        if (!id.empty() && t->identity() == id && (exclusive || t->exclusive()))
            return fail(path + " is open under " + t->alias());
    std::unique_ptr<dbf::Storage> storage;
    std::vector<FieldDef> fields;
    if (!openStorage(path, exclusive, storage, fields, id)) return false;
    reg().open.push_back(std::unique_ptr<Table>(
        new Table(name, id, exclusive, std::move(fields), std::move(storage))));
    // Absolute, since the current folder may change while the table is open.
    if (!isMem(path))
        reg().open.back()->path_ = (!path.empty() && path.front() == '/') ? path : currentFolder() + "/" + path;
    reg().selected = reg().open.back().get();
    return true;
}

Table* table(const std::string& alias) {
    Table* t = findOpen(alias);
    if (!t) fail("no table open under " + alias);
    return t;
}

bool select(const std::string& alias) {
    Table* t = table(alias);
    if (t) reg().selected = t;
    return t != nullptr;
}

Table* selected() { return reg().selected; }

void closeTable(const std::string& alias) {
    auto& open = reg().open;
    for (auto it = open.begin(); it != open.end(); ++it)
        if (upper((*it)->alias()) == upper(alias)) {
            if (reg().selected == it->get()) reg().selected = nullptr;
            open.erase(it);
            return;
        }
}

void closeAll() {
    reg().selected = nullptr;
    reg().open.clear();
}

void unlockAll() {
    for (auto& t : reg().open) t->unlock();
}

bool deleteTableFile(const std::string& path) {
    if (openHere(identityOf(path))) return fail(path + " is open");
    if (isMem(path)) {
        if (reg().mem.erase(memKey(path)) == 0) return fail("no in-memory table " + path);
        return true;
    }
    if (!removeFile(path)) return fail("cannot delete " + path);
    return true;
}

void setHideDeleted(bool on) { reg().hideDeleted = on; }
bool hideDeleted() { return reg().hideDeleted; }

std::string lastError() { return reg().lastError; }

void setLastError(const std::string& message) { reg().lastError = message; }

std::string formatDate(const Date& d) {
    if (d.blank()) return "  .  .    ";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buf;
}

Date today() {
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

} // namespace tsr
