#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shootout {

// How to start a program in a league folder.
struct ChildOptions {
  std::filesystem::path folder{};           // working folder
  std::filesystem::path output{};           // stdout goes to output/out, stderr to output/err
  std::string seed = "1";                   // SHOOTOUT_SEED
  std::optional<rlim_t> file_size_limit{};  // RLIMIT_FSIZE
  bool broken_pipe = false;                 // standard output a pipe with no reader
  // Under a tracer the leak checker of a sanitized build cannot attach to
  // the process, so traced runs leave leak checking to the others.
  bool traced = false;
  // Standard output goes on from this offset of its file, as onto a file
  // that already holds this much.
  std::optional<off_t> stdout_offset{};
  bool close_stdout = false;  // start with standard output closed
};

// Starts `argv` as a child process and returns its pid.
inline pid_t start_child(const std::vector<std::string>& argv, const ChildOptions& o) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // In the child: only async-signal-safe work until exec.
  if (chdir(o.folder.c_str()) != 0) _exit(120);
  setenv("SHOOTOUT_SEED", o.seed.c_str(), 1);
  if (o.traced) setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const int out = open((o.output / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open((o.output / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(121);
  close(out);
  close(err);
  if (o.stdout_offset && lseek(1, *o.stdout_offset, SEEK_SET) < 0) _exit(124);
  if (o.close_stdout) close(1);
  if (o.broken_pipe) {
    // Standard output is a pipe that nobody reads any more.
    int ends[2];
    if (pipe(ends) != 0 || dup2(ends[1], 1) < 0) _exit(125);
    close(ends[0]);
    close(ends[1]);
  }
  // The signals take their default action, as from a shell: the tool must
  // turn them into failing writes itself.
  signal(SIGXFSZ, SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
  if (o.file_size_limit) {
    const rlimit limit{*o.file_size_limit, *o.file_size_limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(122);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(123);
}

// Waits for the child; its exit status, or 128 + signal when it was killed.
inline int wait_child(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline int run_child(const std::vector<std::string>& argv, const ChildOptions& o) {
  return wait_child(start_child(argv, o));
}

}  // namespace shootout
