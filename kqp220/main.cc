// The P220 portable programmer: the shell run with the KQP220 profile.
#include "kqp220/profile.h"
#include "shell/program_main.h"

int main(int argc, char** argv) {
  return radiobench::RunProgram(radiobench::kqp220::MakeProfile(), argc, argv);
}
