// Tables locked with retries, and the next identifier after a table's last record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tsr {

/// What LOCKTABLE does between tries and when it gives up.
struct LockRetry {
    /// Shows the refusal (Windows-1251); empty: the notice set by setLockRefusalNotice.
    std::function<void(const std::string& message)> refused;
    /// Waits between tries; empty: sleeps, dispatching no window events.
    std::function<void(int ms)> pause;
};

/// The window layer's stop box for the refusal; without one the refusal is only left in lastError().
void setLockRefusalNotice(std::function<void(const std::string& message)> notice);

/// "Операция заблокирована другим пользователем. Повторите!" in Windows-1251.
std::string lockRefusalMessage();

/// Locks every table under the aliases, in order. A refused lock releases every lock the program holds on any
/// table and ends the try; after a failed try it waits 100 ms. When every try failed it shows the refusal and
/// returns false, nothing locked. On success the tables stay locked for the caller to release (unlockAll).
/// An alias with no open table counts as a refused lock.
bool LOCKTABLE(const std::vector<std::string>& aliases, int tries, const LockRetry& how);
bool LOCKTABLE(const std::vector<std::string>& aliases, int tries = 5);

/// The leading number of the field `ID_` of the table's last record (0 for a blank field or an empty table),
/// deleted records included, plus 1, as `width` digits with leading zeros; `width` asterisks when it does not
/// fit. Leaves the table on its last record. No value when no table is open under the alias or it has no
/// field `ID_` (the reason is in lastError()).
std::optional<std::string> IDONLAST(const std::string& alias, int width);

} // namespace tsr
