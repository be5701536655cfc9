// LPT1: the bench printer. A report for the printer goes to the CUPS
// spooler as a raw job ("lp -o raw"), so its bytes, Epson codes and form
// feeds included, reach the printer unchanged. When RADIOBENCH_LPT1 names a
// device or a file, the report goes straight there instead; a file is
// appended to (and created when missing), as reports come out of a printer
// one after another. A printer that cannot be had or written is a device
// fault, one that takes nothing for a while a device timeout: both are
// "? printer not found" at the trap.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "shell/environment.h"
#include "shell/output_file.h"

namespace radiobench {

inline constexpr char kPrinterVariable[] = "RADIOBENCH_LPT1";

// How long the printer may take nothing, and how long the spooler may take
// to accept a finished job.
inline constexpr std::chrono::milliseconds kPrinterStall{20000};

std::unique_ptr<ByteSink> OpenPrinter(const Environment& env);

// The device or file, opened for appending.
std::unique_ptr<ByteSink> OpenPrinterDevice(const std::string& path,
                                            std::chrono::milliseconds stall = kPrinterStall);

// A spooler job: the program and its arguments are run directly, never
// through a shell, with the report on its standard input. Close waits for
// it to accept the job; a job abandoned before Close is killed unprinted.
std::unique_ptr<ByteSink> StartSpoolerJob(const std::vector<std::string>& argv,
                                          std::chrono::milliseconds stall = kPrinterStall);

}  // namespace radiobench
