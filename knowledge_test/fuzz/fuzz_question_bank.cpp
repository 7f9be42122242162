// The test bank's whole loading path on any bytes: a bank file in, the
// question table and the scratch files out, then the draw, every question
// shown and answered, and the release. Nothing may fault, hang or write
// outside the scratch folder; a load that succeeds gives a complete table
// and the description page; the release leaves the scratch folder empty.
//
// The first byte chooses how the rest is read: even, as the bank file
// itself; odd, as texts made into a bank (testd, testc and media names
// separated by 0xFF bytes), so that the question lines and page texts are
// reached through a well-formed archive.
#include "common/arh_archive.h"
#include "common/merge_container.h"
#include "knowledge_test/question_bank.h"
#include "knowledge_test/question_bank_writer.h"
#include "knowledge_test/quiz_run.h"
#include "platform/table_store.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tsr;

namespace {

struct Folders {
  fs::path root, app, tmp;
};

const Folders& folders() {
  static const Folders f = [] {
    // TMPDIR: tools/fuzz.sh points it at a memory file system it cleans up.
    Folders d;
    d.root = fs::temp_directory_path() / ("tsr_fuzz_bank_" + std::to_string(::getpid()));
    fs::remove_all(d.root);
    d.app = d.root / "app";
    d.tmp = d.root / "rdr";
    fs::create_directories(d.app);
    fs::create_directories(d.tmp);
    return d;
  }();
  return f;
}

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> parts(1);
  for (char ch : s) {
    if (ch == sep)
      parts.emplace_back();
    else
      parts.back().push_back(ch);
  }
  return parts;
}

// testd, testc and media members of the given names (each holding its name),
// written as the bank writer would; false when a text cannot be masked back.
bool writeBankOfTexts(const std::string& path, std::string_view input) {
  std::vector<std::string> parts = split(input, '\xFF');
  parts.resize(std::max<std::size_t>(parts.size(), 2));
  auto d = maskedMember(parts[0], kTestdMarker1A, kTestdMarker00);
  auto c = maskedMember(parts[1], kTestcMarker1A, kTestcMarker00);
  if (!d || !c) return false;
  std::vector<std::pair<std::string, std::string>> members = {{"testd", *d}, {"testc", *c}};
  for (std::size_t i = 2; i < parts.size(); ++i) members.emplace_back(parts[i], parts[i]);
  return writeContainer(path, " ", members);
}

// Only the bank in the start folder; in the scratch folder plain files under
// names the readers accept.
void checkFolders(const Folders& f) {
  for (const auto& e : fs::directory_iterator(f.root))
    if (e.path() != f.app && e.path() != f.tmp) std::abort();
  for (const auto& e : fs::directory_iterator(f.app))
    if (e.path().filename() != "Korvane.mtd") std::abort();
  for (const auto& e : fs::directory_iterator(f.tmp))
    if (!e.is_regular_file() || !isSafeMemberName(e.path().filename().string())) std::abort();
}

// The run over every button, with a fixed draw so that a finding repeats.
void runTheTest(TestState& st) {
  STARTTEST(st, [](double low, double high) { return low + (high - low) * 0.37; });
  for (int k = 1; k <= 20; ++k) {
    QuestionView v = CLICKBIL(st, std::to_string(k));
    if (v.options < 0 || v.options > kOptionToggles) std::abort();
    for (int i = 1; i <= v.options; i += 2) CLICKBUTOT(st, "LOt" + std::to_string(i));
    OTREADY(st);
  }
  ENDTEMA(st, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Folders& f = folders();
  const std::string bank = (f.app / "Korvane.mtd").string();
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    std::ofstream(bank, std::ios::binary | std::ios::trunc).write(rest.data(), static_cast<std::streamsize>(rest.size()));
  } else if (!writeBankOfTexts(bank, rest)) {
    return 0;
  }

  const std::string pathTmp = f.tmp.string() + "/";
  TestState st;
  const LoadOutcome out = LOADTEST(st, f.app.string(), pathTmp);
  checkFolders(f);
  Table* t = table(kQuestionAlias);
  if (out.ok) {
    if (!t || t->recCount() != static_cast<std::uint32_t>(st.KOLQUETEST)) std::abort();
    if (st.KOLQUETEST < 1 || static_cast<std::size_t>(st.KOLQUETEST) > kMaxQuestionLines) std::abort();
    if (!fs::is_regular_file(f.tmp / kDescriptionPage)) std::abort();
    runTheTest(st);
  } else {
    if (t || out.message.empty()) std::abort();
  }
  ALTX(pathTmp);
  if (table(kQuestionAlias) || !fs::is_empty(f.tmp)) std::abort();
  return 0;
}
