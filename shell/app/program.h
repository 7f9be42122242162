// The program's entry, shared by the program file and the test build that adds deliberate faults.
#pragma once

#include <functional>

namespace tsr {

/// Everything main does: the environment Qt needs set before it starts, the application, the single-instance
/// token, the modes, then `MAIN`. beforeMain, when given, runs just before `MAIN` (the test build schedules its
/// faults there). Returns the exit code.
int runProgram(int argc, char** argv, const std::function<void()>& beforeMain = {});

} // namespace tsr
