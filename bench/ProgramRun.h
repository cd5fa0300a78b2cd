#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs `program` with `arguments`, standard input read from `input` and standard output
// written to `output` (created fresh), waits for it and returns how long it took, in
// seconds. Exits the benchmark if the program cannot be started or fails: a figure of a
// failed run would mean nothing.
double SecondsOfProgram(const std::string& program, const std::vector<std::string>& arguments,
                        const std::filesystem::path& input, const std::filesystem::path& output);

// The peak resident memory of one run of `program`, in KiB, as /usr/bin/time tells it.
// Read from a small process of its own: a process started from this one would count this
// one's memory as its own until it has replaced it.
long PeakKilobytesOfProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& scratch);
