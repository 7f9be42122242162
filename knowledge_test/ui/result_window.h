// The modal result window WinRez of the express test.
#pragma once

namespace tsr {

struct TestResult;

/// Shows the counts, the percentage and the minutes of a finished test; returns when "Ok" closes it.
void WinRez(const TestResult& result);

} // namespace tsr
