// Manoeuvre logs as the analysis holds them: reading a log into memory and its closest approaches.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tsr {

constexpr int kLogFieldCount = 45;   ///< fields of one log record
constexpr int kLogTargets = 5;       ///< target blocks per record

/// One target's eight values of a record.
struct TargetValues {
    double course = 0;     ///< CURS_k
    double speed = 0;      ///< V_k
    double bearing = 0;    ///< PEL_k
    double distance = 0;   ///< DIST_k
    double relCourse = 0;  ///< OCURS_k
    double relSpeed = 0;   ///< OV_k
    double row = 0;        ///< ROW_k (plot position once tracks are reconstructed)
    double col = 0;        ///< COL_k
};

/// One log record (`ManoeuvreSample`): 45 values in the log's field order, addressed by 1-based position.
struct ManoeuvreSample {
    std::string time;               ///< position 1, `TIME_` "hh:mm:ss"
    std::array<double, 44> num{};   ///< positions 2..45

    /// Numeric value at 1-based position 2..45 (positions outside give 0 / are ignored).
    double value(int position) const;
    void setValue(int position, double v);

    double ownCourse() const { return value(2); }
    double ownSpeed() const { return value(3); }
    /// First position of target k's block (k = 1..5): 4, 12, 20, 28, 36.
    static int targetBase(int k) { return 4 + 8 * (k - 1); }
    TargetValues target(int k) const;
};

/// `ClosestApproach`: when (time text) a target was nearest and that distance.
struct ClosestApproach {
    std::string time;
    double distance = 0;
};

/// Why a log could not be loaded.
enum class LogReadStatus {
    Ok,
    NoRecords,      ///< a table without records (or only records marked deleted)
    Missing,        ///< no such file (any more)
    InUse,          ///< a running exercise is still writing it
    CannotOpen,     ///< damaged or not a table at all
    TooLarge,       ///< more bytes than the reader takes in
    TitleTooLong,   ///< an exercise title longer than the reader takes
    WrongFields,    ///< a table, but not of the manoeuvre log's fields
    BadValues,      ///< a time text that is not "hh:mm:ss", times running backwards, or a number field
                    ///< holding something that is not a number
};

/// Everything `OPENMAN` loads from one log.
struct ManoeuvreLog {
    LogReadStatus status = LogReadStatus::CannotOpen;
    std::string problem;                              ///< what is wrong, for the message (Windows-1251)
    std::string exerciseName;                         ///< `EXERNAME`, Windows-1251
    std::vector<ManoeuvreSample> records;             ///< `AMANEVR`
    std::array<bool, kLogTargets> present{};          ///< `ALCEL`
    std::array<ClosestApproach, kLogTargets> closest; ///< `AMIND` (empty times when no records)
    bool ok() const { return status == LogReadStatus::Ok; }
};

/// The largest log file the reader takes in: far beyond the 301 records of an hour's run, small enough
/// that reading, drawing and replaying it stay quick.
constexpr std::uint64_t kMaxLogFileBytes = 4u << 20;
/// The longest exercise title the reader takes (the radar writes at most 50 characters): a label and a
/// report page show it whole.
constexpr std::size_t kMaxTitleBytes = 4096;

/// Reads the log file at path (shared reading). Records marked deleted are passed over. A refused log
/// keeps the title when one could be read and has no records and no targets; `problem` says what is
/// wrong with it.
ManoeuvreLog readManoeuvreLog(const std::string& path);

/// The exercise title: the bytes after the last "#" of the file's bytes, empty when there is none.
std::string exerciseTitleFromTrailer(const std::string& bytes);

/// The closest-approach table of a list of records (strict minimum, so the earliest time wins).
std::array<ClosestApproach, kLogTargets> closestApproaches(const std::vector<ManoeuvreSample>& records);

/// Which targets the log holds: record 1's distance not 0.
std::array<bool, kLogTargets> presentTargets(const std::vector<ManoeuvreSample>& records);

/// The message (Windows-1251) saying why a log was refused and what is wrong with it; empty for Ok and
/// for a log without records, which is refused without a word.
std::string logRefusalText(const ManoeuvreLog& log);

/// A log value written as its field holds it, without leading blanks: 45.0, 12.5, 0.0.
std::string fieldForm(double v);

/// The own-ship line shown when a log is opened: time, four blanks, "Кн = 45.0°", four blanks, "Vн = 12.0".
std::string ownShipLineAtOpen(const ManoeuvreSample& r);
/// The own-ship line of a shown record (`MOVESHIP`): as above with five blanks before "Кн".
std::string ownShipLine(const ManoeuvreSample& r);

} // namespace tsr
