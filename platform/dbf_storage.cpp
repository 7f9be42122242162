#include "platform/dbf_storage.h"

#include "platform/file_system.h"
#include "platform/table_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tsr::dbf {
namespace {

class MemStorage final : public Storage {
public:
    explicit MemStorage(std::shared_ptr<MemData> d) : d_(std::move(d)) {}
    std::uint32_t count() const override { return static_cast<std::uint32_t>(d_->records.size()); }
    bool read(std::uint32_t n, std::string& rec) override {
        if (n < 1 || n > count()) return false;
        rec = d_->records[n - 1];
        return true;
    }
    bool write(std::uint32_t n, int at, std::string_view bytes, std::string& err) override {
        if (n < 1 || n > count()) { err = "no such record"; return false; }
        d_->records[n - 1].replace(at, bytes.size(), bytes);
        return true;
    }
    bool append(std::string_view rec, std::string&) override {
        d_->records.emplace_back(rec);
        return true;
    }
    bool replaceAll(const std::vector<std::string>& recs, std::string&) override {
        d_->records = recs;
        return true;
    }
    std::string trailing() override { return {}; }
    void close() override {}

private:
    std::shared_ptr<MemData> d_;
};

bool writeAll(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

// Reads up to `size` bytes at `at`; fewer only at the end of the file.
std::string readAt(int fd, std::size_t size, off_t at) {
    std::string buf(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::pread(fd, buf.data() + got, size - got, at + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    buf.resize(got);
    return buf;
}

std::string identityOf(const struct stat& st) {
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// A table file. Every change goes to disk at once and leaves the file a valid
// table: records first, then the end byte, then the count in the header, so
// a run cut off at any point loses at most the record being appended.
class FileStorage final : public Storage {
public:
    FileStorage(std::string path, int fd, bool writable, const Header& h, std::uint32_t count)
        : path_(std::move(path)), fd_(fd), writable_(writable), headerLength_(h.headerLength),
          recordLength_(h.recordLength), count_(count), cutShort_(count < h.recordCount) {}
    ~FileStorage() override { close(); }

    std::uint32_t count() const override { return count_; }

    bool read(std::uint32_t n, std::string& rec) override {
        if (fd_ < 0 || n < 1 || n > count_) return false;
        rec = readAt(fd_, recordLength_, offsetOf(n));
        return rec.size() == recordLength_;
    }

    bool write(std::uint32_t n, int at, std::string_view bytes, std::string& err) override {
        if (!writable(err)) return false;
        if (n < 1 || n > count_) { err = "no such record"; return false; }
        if (!writeAll(fd_, bytes, offsetOf(n) + at)) return ioError(err);
        written_ = true;
        return true;
    }

    bool append(std::string_view rec, std::string& err) override {
        if (!writable(err)) return false;
        if (count_ == UINT32_MAX) { err = "table full"; return false; }
        std::string bytes(rec);
        bytes += static_cast<char>(kEndOfData);
        if (!writeAll(fd_, bytes, offsetOf(count_ + 1))) return ioError(err);
        ++count_;
        written_ = true;
        return writeCount(err);
    }

    // The new table is written beside the old one and renamed over it, so a pack cut short (a full disk, a
    // killed program) leaves the old table whole. The new file is open and locked before it takes the name.
    bool replaceAll(const std::vector<std::string>& recs, std::string& err) override {
        if (!writable(err)) return false;
        std::string bytes = readAt(fd_, headerLength_, 0);
        if (bytes.size() != headerLength_) return ioError(err);
        const auto count = static_cast<std::uint32_t>(recs.size());
        bytes.replace(1, 7, encodeCountAndDate(count, today()));
        for (const std::string& r : recs) bytes += r;
        bytes += static_cast<char>(kEndOfData);
        FileReplacement file(path_);
        const int fd = file.write(bytes) ? file.commitKeepingOpen() : -1;
        if (fd < 0) {
            errno = file.error();
            return ioError(err);
        }
        ::close(fd_);
        fd_ = fd;
        count_ = count;
        written_ = false;
        return true;
    }

    bool cutShort() const override { return cutShort_; }

    std::string identity() const override {
        struct stat st {};
        return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? identityOf(st) : std::string();
    }

    std::string trailing() override {
        if (fd_ < 0) return {};
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return {};
        off_t end = offsetOf(count_ + 1);
        if (st.st_size <= end) return {};
        std::string rest = readAt(fd_, static_cast<std::size_t>(st.st_size - end), end);
        if (!rest.empty() && static_cast<std::uint8_t>(rest[0]) == kEndOfData) rest.erase(0, 1);
        return rest;
    }

    void close() override {
        if (fd_ < 0) return;
        if (written_) {
            std::string err;
            off_t end = offsetOf(count_ + 1);
            std::string eod(1, static_cast<char>(kEndOfData));
            if (writeCount(err) && writeAll(fd_, eod, end)) (void)::ftruncate(fd_, end + 1);
        }
        ::close(fd_);   // also drops the lock
        fd_ = -1;
    }

private:
    off_t offsetOf(std::uint32_t n) const {
        return static_cast<off_t>(headerLength_) + static_cast<off_t>(n - 1) * recordLength_;
    }
    bool writable(std::string& err) const {
        if (fd_ >= 0 && writable_) return true;
        err = "table is read-only";
        return false;
    }
    bool ioError(std::string& err) const {
        err = std::string("write failed: ") + std::strerror(errno);
        return false;
    }
    bool writeCount(std::string& err) {
        if (!writeAll(fd_, encodeCountAndDate(count_, today()), 1)) return ioError(err);
        return true;
    }

    std::string path_;   // absolute, as the table store was given it
    int fd_;
    bool writable_;
    std::uint16_t headerLength_;
    std::uint16_t recordLength_;
    std::uint32_t count_;
    bool cutShort_;
    bool written_ = false;
};

bool lockFile(int fd, bool exclusive, std::string& err) {
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return true;
    err = errno == EWOULDBLOCK ? "table is in use" : std::string("cannot lock: ") + std::strerror(errno);
    return false;
}

bool openChecked(const std::string& path, int& fd, bool& writable, struct stat& st, std::string& err) {
    writable = true;
    fd = openDescriptor(path, O_RDWR | O_NONBLOCK);
    // A read-only file, or a link (which is read, never written through).
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ELOOP)) {
        writable = false;
        fd = openForReading(path);
    }
    // Only plain files: a folder, pipe or device is no table and could block (the opener refuses them).
    if (fd < 0 && (errno == kNotAPlainFile || errno == EISDIR)) {
        err = path + " is not a table file";
        return false;
    }
    if (fd < 0) { err = "cannot open " + path + ": " + fileErrorText(errno); return false; }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        err = path + " is not a table file";
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Storage> memStorage(std::shared_ptr<MemData> data) {
    return std::make_unique<MemStorage>(std::move(data));
}

std::string fileIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(toSystemPath(path).c_str(), &st) != 0) return {};
    return identityOf(st);
}

bool openFile(const std::string& path, bool exclusive, OpenedFile& out, std::string& err) {
    int fd = -1;
    bool writable = false;
    struct stat st {};
    if (!openChecked(path, fd, writable, st, err)) return false;
    if (!lockFile(fd, exclusive, err)) { ::close(fd); return false; }
    const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    // A header never exceeds 65535 bytes (its length is a 16-bit number).
    std::string head = readAt(fd, size < 65536 ? static_cast<std::size_t>(size) : 65536, 0);
    Header h;
    if (!parseHeader(head, size, h, err)) {
        err = path + ": " + err;
        ::close(fd);
        return false;
    }
    // Records the header counts but the file does not hold (a file cut short)
    // are not there: only the complete records present are read.
    std::uint32_t count = availableRecords(size, h.headerLength, h.recordLength, h.recordCount);
    const std::string absolute = !path.empty() && path.front() == '/' ? path : currentFolder() + "/" + path;
    out.storage = std::make_unique<FileStorage>(absolute, fd, writable, h, count);
    out.header = std::move(h);
    out.identity = identityOf(st);
    return true;
}

bool createFile(const std::string& path, const std::vector<FieldDef>& fields, std::string& err) {
    // A link in the table's place is replaced by the new table, never written through.
    int fd = openDescriptor(path, O_RDWR | O_CREAT | O_NONBLOCK, 0644);
    if (fd < 0) { err = "cannot create " + path + ": " + fileErrorText(errno); return false; }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        err = path + " is not a plain file";
        ::close(fd);
        return false;
    }
    // Emptying a table another program holds would destroy its data.
    if (!lockFile(fd, true, err)) { ::close(fd); return false; }
    std::string bytes = encodeHeader(fields, 0, today());
    bytes += static_cast<char>(kEndOfData);
    bool ok = ::ftruncate(fd, 0) == 0 && writeAll(fd, bytes, 0);
    if (!ok) {
        err = std::string("cannot write ") + path + ": " + std::strerror(errno);
        // A file without its header is no table: it goes, unless the name was taken over meanwhile.
        struct stat now {};
        if (::stat(toSystemPath(path).c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
            removeFile(path);
    }
    ::close(fd);
    return ok;
}

} // namespace tsr::dbf
