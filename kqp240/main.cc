/*
 * Runs the shared program shell with the KQP240 profile and arguments.
 */
#include "kqp240/profile.h"
#include "shell/program_main.h"

int main(int argc, char** argv) {
  return radiobench::RunProgram(radiobench::kqp240::MakeProfile(), argc, argv);
}
