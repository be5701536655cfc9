/*
 * Runs the shell with the KQR900 profile and the command line.
 */
#include "kqr900/profile.h"
#include "shell/program_main.h"

int main(int argc, char** argv) {
  return radiobench::RunProgram(radiobench::kqr900::MakeProfile(), argc, argv);
}
