/*
 * Runs the shell's program with the ZEM420 profile and the command line.
 */
#include "shell/program_main.h"
#include "zem420/profile.h"

int main(int argc, char** argv) {
  return radiobench::RunProgram(radiobench::zem420::MakeProfile(), argc, argv);
}
