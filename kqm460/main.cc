/*
 * Runs the shared program shell with the KQM460 profile and the command-line arguments.
 */
#include "kqm460/profile.h"
#include "shell/program_main.h"

int main(int argc, char** argv) {
  return radiobench::RunProgram(radiobench::kqm460::MakeProfile(), argc, argv);
}
