// Runs a test's set-up in a child process whose system calls may be refused, to provoke the faults
// a machine rarely shows.
#pragma once

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "testing/ErrorOf.h"

// Whether the calls of a child process can be refused (RefuseCalls) on this machine.
#ifdef __x86_64__
inline constexpr bool kCanRefuseCalls = true;
#else
inline constexpr bool kCanRefuseCalls = false;
#endif

#ifdef __x86_64__
// Makes the system fail the calls that `rules` pick, for this process and what it starts:
// `rules` see the call's number loaded and end in a return; what they let pass is allowed.
inline bool RefuseCalls(std::vector<sock_filter> rules) {
  std::vector<sock_filter> filter = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
  };
  filter.insert(filter.end(), rules.begin(), rules.end());
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}
#endif

// Makes the system refuse unnamed files (O_TMPFILE), as a file system without them does:
// for a child process of a test. False where it cannot.
inline bool RefuseUnnamedFiles() {
#ifdef __x86_64__
  return RefuseCalls({
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
      // The flags' low half, and the bit that O_TMPFILE adds to O_DIRECTORY.
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
  });
#else
  return false;
#endif
}

// Makes the calls numbered `calls` fail with `error`: for a child process of a test. False
// where it cannot.
inline bool RefuseCallsNumbered(std::initializer_list<long> calls, int error) {
#ifdef __x86_64__
  std::vector<sock_filter> rules;
  for (const long call : calls) {
    rules.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1));
    rules.push_back(
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)));
  }
  return RefuseCalls(rules);
#else
  static_cast<void>(calls);
  static_cast<void>(error);
  return false;
#endif
}

// Makes every rename fail (EPERM), as on a file system without them: for a child process
// of a test. False where it cannot.
inline bool RefuseRenames() {
#ifdef __x86_64__
  return RefuseCallsNumbered({__NR_rename, __NR_renameat, __NR_renameat2}, EPERM);
#else
  return false;
#endif
}

// Runs `setUp`, then `run` in a child process and gives back the message of the
// ThinningError that `run` throws there ("" when it throws none), or "set-up failed" when
// `setUp` returns false.
inline std::string ErrorInChild(const std::function<bool()>& setUp,
                                const std::function<void()>& run) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    const std::string message = setUp() ? ErrorOf(run) : "set-up failed";
    const bool written =
        ::write(channel[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(channel[1]);
  std::string message;
  char buffer[4096];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    message.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(channel[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "the child failed";
  }
  return message;
}
