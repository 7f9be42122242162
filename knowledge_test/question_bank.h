// The test bank Korvane.mtd as the knowledge test reads it: an ARH archive
// whose members "testd" (question lines) and "testc" (page texts) are bzip2
// streams stored masked, beside media files stored raw. Loading fills the
// in-memory question table "mem:test.dbf" (alias TEST), writes the media files
// and the description page "sh.html" into the scratch folder.
//
// All texts are Windows-1251 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

struct TestState;

/// The mask markers of the bank: 0x1A and 0x00 of each member's bzip2 stream
/// stand as these texts. The writer of banks uses the same four. Each begins
/// with a character found nowhere else in its pair, so no marker can start
/// inside another one.
inline constexpr std::string_view kTestdMarker1A = "{d1A}";
inline constexpr std::string_view kTestdMarker00 = "{d00}";
inline constexpr std::string_view kTestcMarker1A = "{c1A}";
inline constexpr std::string_view kTestcMarker00 = "{c00}";

inline constexpr std::string_view kTestdMember = "testd";
inline constexpr std::string_view kTestcMember = "testc";
inline constexpr const char* kQuestionTable = "mem:test.dbf";
inline constexpr const char* kQuestionAlias = "TEST";
inline constexpr const char* kDescriptionPage = "sh.html";
/// Where loading writes the description page, which STARTTEST's window shows.
inline std::string descriptionPagePath(const std::string& pathTmp) { return pathTmp + kDescriptionPage; }

/// Largest decompressed testd or testc text accepted from a bank.
inline constexpr std::size_t kTestTextLimit = std::size_t{32} << 20;
/// Most question lines a bank may hold: question numbers are 4 digits wide.
inline constexpr std::size_t kMaxQuestionLines = 9999;
/// Most members a bank may hold: testd, testc and the media its pages name.
/// Each of at most kMaxQuestionLines questions names one sound (F_WAVE) and
/// one plan picture (F_PLAN) of its own: two media a question on average is
/// the most a bank can use. More is refused before anything is written, so
/// a bank cannot flood the scratch folder or hold the window for minutes.
inline constexpr std::size_t kMaxBankMembers = 2 + 2 * kMaxQuestionLines;

/// Pieces of the description page.
inline constexpr const char* CHTMLHEAD =
    "<html><head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n";
inline constexpr const char* CHTMLBODY =
    "<body ondragstart=\"return false\" onselectstart=\"return false\" oncontextmenu=\"return false\">";
inline constexpr const char* CHTMLEND = "</body></html>";

/// The block between the first copy of tag and its next copy, trimmed; mode 0
/// strips CR LF pairs and markup, any other mode gives it as stored.
std::string EXTRTAGHTML(std::string_view tag, std::string_view text, int mode = 1);

/// The question lines of a testd text: split at CR LF outside quoted
/// stretches (' or " up to the next copy of the same character). Stops after
/// limit + 1 lines, so that a caller can tell "too many" without holding them.
std::vector<std::string> splitQuestionLines(std::string_view text,
                                            std::size_t limit = kMaxQuestionLines);

/// The k-th (1-based) stretch of non-"|" characters of a line; empty when the
/// line has fewer.
std::string questionLineField(std::string_view line, int k);

/// The number a text begins with (leading blanks, optional sign, digits with
/// at most one decimal point); 0 when it begins with none.
double leadingNumber(std::string_view text);

/// Creates the empty question table "mem:test.dbf" and opens it under TEST
/// (closing an earlier TEST first). False when the table store refuses.
bool CREATEDBFTESTMEM();

/// The description page: CHTMLHEAD + style + CHTMLBODY + description + CHTMLEND.
std::string descriptionPageText(std::string_view style, std::string_view description);

/// What LOADTEST found; message is the text the window shows (Windows-1251)
/// in MSG2 under the product's short name when ok is false.
struct LoadOutcome {
    bool ok = false;
    bool missing = false;  ///< the bank file does not exist
    std::string message;
};

/// Loads pathApp + "/" + st.FILETEST: fills the question table, writes the
/// media files and sh.html into pathTmp (ending in "/"), sets KOLQUETEST and
/// TEXTTEST. The window shows message and releases itself when ok is false,
/// and calls STARTTEST when it is true. A missing bank writes nothing; a
/// damaged one leaves no question table (the release empties pathTmp).
LoadOutcome LOADTEST(TestState& st, const std::string& pathApp, const std::string& pathTmp);

/// "Отсутствует файл теста " + fileTest.
std::string missingBankText(std::string_view fileTest);

}  // namespace tsr
