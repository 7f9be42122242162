// The program tessaron.
#include "shell/app/program.h"

int main(int argc, char** argv) { return tsr::runProgram(argc, argv); }
