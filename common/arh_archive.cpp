#include "common/arh_archive.h"

#include "common/aux_text.h"
#include "platform/file_system.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>

namespace tsr {

namespace {

constexpr unsigned kFeedChunk = 1u << 30;  // bzip2 counts in unsigned int

struct Bz2Decoder {
  bz_stream s{};
  bool open = false;
  ~Bz2Decoder() {
    if (open) BZ2_bzDecompressEnd(&s);
  }
};

// Offers the decoder up to kFeedChunk more input bytes when it has none left.
void feed(bz_stream& s, std::string_view in, std::size_t& fed) {
  if (s.avail_in != 0 || fed == in.size()) return;
  auto n = static_cast<unsigned>(std::min<std::size_t>(in.size() - fed, kFeedChunk));
  s.next_in = const_cast<char*>(in.data() + fed);
  s.avail_in = n;
  fed += n;
}

}  // namespace

int bz2Decompress(std::string_view stream, std::string& out, std::size_t limit) {
  out.clear();
  if (stream.empty()) return BZ_OK;
  Bz2Decoder d;
  int rc = BZ2_bzDecompressInit(&d.s, 0, 0);
  if (rc != BZ_OK) return rc;
  d.open = true;

  // The buffer grows by doubling up to one byte past the limit; reaching that
  // byte means the stream would give too much.
  const std::size_t ceiling = limit == SIZE_MAX ? limit : limit + 1;
  out.resize(std::min(ceiling, std::max<std::size_t>(stream.size() * 4, 1 << 16)));
  std::size_t produced = 0, fed = 0;
  for (;;) {
    if (produced == out.size()) {
      if (out.size() >= ceiling) {
        out.clear();
        return BZ_MEM_ERROR;
      }
      out.resize(std::min(ceiling, out.size() * 2));
    }
    feed(d.s, stream, fed);
    d.s.next_out = out.data() + produced;
    d.s.avail_out = static_cast<unsigned>(std::min<std::size_t>(out.size() - produced, kFeedChunk));
    unsigned outBefore = d.s.avail_out, inBefore = d.s.avail_in;
    rc = BZ2_bzDecompress(&d.s);
    produced += outBefore - d.s.avail_out;
    if (rc == BZ_STREAM_END) break;  // anything behind the first stream is ignored
    if (rc != BZ_OK) {
      out.clear();
      return rc;
    }
    bool stalled = d.s.avail_out == outBefore && d.s.avail_in == inBefore;
    if (stalled || (d.s.avail_in == 0 && fed == stream.size() && d.s.avail_out != 0)) {
      out.clear();
      return BZ_UNEXPECTED_EOF;  // input used up before the end mark
    }
  }
  if (produced > limit) {
    out.clear();
    return BZ_MEM_ERROR;
  }
  out.resize(produced);
  return BZ_OK;
}

int bz2Compress(std::string_view data, std::string& out) {
  out.clear();
  if (data.size() > UINT_MAX / 2) return BZ_PARAM_ERROR;  // beyond the one-shot interface
  // bzip2's documented worst case: 1% larger plus 600 bytes.
  unsigned capacity = static_cast<unsigned>(data.size() + data.size() / 100 + 601);
  out.resize(capacity);
  int rc = BZ2_bzBuffToBuffCompress(out.data(), &capacity, const_cast<char*>(data.data()),
                                    static_cast<unsigned>(data.size()), 9, 0, 0);
  out.resize(rc == BZ_OK ? capacity : 0);
  return rc;
}

std::vector<ContainerEntry> READDESCRARH(std::FILE* handle) {
  char header[8];
  std::size_t n = std::fread(header, 1, sizeof header, handle);
  return READDESCR(handle, containerDirectoryLength(std::string_view(header, n)));
}

namespace {

struct OpenedArchive {
  FilePtr file;
  std::vector<ContainerEntry> entries;
};

OpenedArchive openArchive(const std::string& path) {
  OpenedArchive a;
  a.file.reset(openStream(path, "rb"));
  if (a.file) a.entries = READDESCRARH(a.file.get());
  return a;
}

}  // namespace

std::optional<std::string> FILEFROMARH(const std::string& path) {
  OpenedArchive a = openArchive(path);
  if (a.entries.empty()) return std::nullopt;
  return readContainerItem(a.file.get(), a.entries.front());
}

std::string FILEFROMARH(const std::string& path, const std::optional<std::vector<std::string>>& names,
                        bool bz, const std::string& folder) {
  OpenedArchive a = openArchive(path);
  if (a.entries.empty()) return "0";
  std::vector<std::string> wanted;
  if (names) {
    wanted = *names;
  } else {
    for (std::size_t i = 1; i < a.entries.size(); ++i) wanted.push_back(a.entries[i].name);
  }
  const ContainerIndex index(a.entries);
  std::vector<bool> written(a.entries.size());
  for (const auto& name : wanted) {
    const ContainerEntry* entry = index.find(name);
    if (!entry || !isSafeMemberName(entry->name)) continue;
    // As in EXTRFILE: a member already out is not written again.
    auto done = written[static_cast<std::size_t>(entry - a.entries.data())];
    if (done) continue;
    done = true;
    auto item = readContainerItem(a.file.get(), *entry);
    if (!item) continue;
    if (bz) {
      std::string plain;
      if (int rc = bz2Decompress(*item, plain); rc != BZ_OK) return std::to_string(rc);
      item = std::move(plain);
    }
    writeScratchFile(folder + entry->name, *item);
  }
  return "0";
}

ArhMember STRFROMARH(const std::string& path, std::string_view name, bool bz) {
  ArhMember m;
  OpenedArchive a = openArchive(path);
  const ContainerEntry* entry = findContainerEntry(a.entries, name);
  if (!entry) return m;
  auto item = readContainerItem(a.file.get(), *entry, &m.cutShort);
  if (!item) return m;
  m.found = true;
  if (!bz) {
    m.data = std::move(*item);
  } else {
    m.code = bz2Decompress(*item, m.data);
  }
  return m;
}

std::vector<std::string> LISTFILEARH(const std::string& path) {
  OpenedArchive a = openArchive(path);
  std::vector<std::string> names;
  for (std::size_t i = 1; i < a.entries.size(); ++i) names.push_back(a.entries[i].name);
  return names;
}

namespace {

// Name and content of a writer item; no content when a file cannot be read.
std::pair<std::string, std::optional<std::string>> itemNameAndContent(const std::string& item) {
  if (!item.empty() && item[0] == '~') {
    if (item.size() < 20) return {trimBlanks(item), std::string()};
    return {trimBlanks(std::string_view(item).substr(1, 19)), item.substr(20)};
  }
  return {fileNameOf(item), readWholeFile(item)};
}

std::string failEmpty(const std::string& path, int code) {
  writeWholeFile(path, "");
  return std::to_string(code);
}

}  // namespace

std::string CREATEARHFILE(const std::string& path, const std::vector<std::string>& items, bool bz,
                          const std::optional<std::string>& comment) {
  std::vector<std::pair<std::string, std::string>> members;
  for (const auto& item : items) {
    auto [name, content] = itemNameAndContent(item);
    if (!isStorableMemberName(name)) return failEmpty(path, BZ_PARAM_ERROR);
    if (!content) return failEmpty(path, BZ_IO_ERROR);
    if (bz) {
      std::string packed;
      if (int rc = bz2Compress(*content, packed); rc != BZ_OK) return failEmpty(path, rc);
      content = std::move(packed);
    }
    members.emplace_back(std::move(name), std::move(*content));
  }
  if (!writeContainer(path, comment.value_or(" "), members)) return failEmpty(path, BZ_IO_ERROR);
  return "0";
}

std::string MASKBINDATA(std::string_view data, std::string_view m1A, std::string_view m00) {
  std::string once;
  for (char ch : data) {
    if (ch == '\x1A')
      once.append(m1A);
    else
      once.push_back(ch);
  }
  std::string out;
  for (char ch : once) {
    if (ch == '\0')
      out.append(m00);
    else
      out.push_back(ch);
  }
  return out;
}

namespace {

std::string replaceAll(std::string_view data, std::string_view marker, char byte) {
  if (marker.empty()) return std::string(data);  // an empty text marks nothing
  std::string out;
  std::size_t at = 0;
  for (std::size_t hit; (hit = data.find(marker, at)) != std::string_view::npos; at = hit + marker.size()) {
    out.append(data.substr(at, hit - at));
    out.push_back(byte);
  }
  out.append(data.substr(at));
  return out;
}

}  // namespace

std::string UNMASKBINDATA(std::string_view data, std::string_view m1A, std::string_view m00) {
  return replaceAll(replaceAll(data, m1A, '\x1A'), m00, '\0');
}

}  // namespace tsr
