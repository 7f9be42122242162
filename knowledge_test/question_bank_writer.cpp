#include "knowledge_test/question_bank_writer.h"

#include "common/arh_archive.h"
#include "knowledge_test/question_bank.h"

namespace tsr {

std::optional<std::string> maskedMember(std::string_view text, std::string_view m1A, std::string_view m00) {
    std::string stream;
    if (bz2Compress(text, stream) != 0) return std::nullopt;
    std::string masked = MASKBINDATA(stream, m1A, m00);
    if (UNMASKBINDATA(masked, m1A, m00) != stream) return std::nullopt;
    return masked;
}

namespace {

// An in-memory writer item: "~", the name in a 19-character field, the content.
std::string memoryItem(std::string_view name, const std::string& content) {
    std::string field(name);
    field.resize(19, ' ');
    return "~" + field + content;
}

}  // namespace

std::string writeTestBank(const std::string& path, std::string_view testd, std::string_view testc,
                          const std::vector<std::string>& mediaFiles, std::string_view comment) {
    auto d = maskedMember(testd, kTestdMarker1A, kTestdMarker00);
    auto c = maskedMember(testc, kTestcMarker1A, kTestcMarker00);
    if (!d || !c) return "a member cannot be compressed and masked reversibly";
    std::vector<std::string> items = {memoryItem(kTestdMember, *d), memoryItem(kTestcMember, *c)};
    items.insert(items.end(), mediaFiles.begin(), mediaFiles.end());
    std::string rc = CREATEARHFILE(path, items, false, std::string(comment));
    return rc == "0" ? rc : "archive not written (code " + rc + ")";
}

}  // namespace tsr
