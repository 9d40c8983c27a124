/*
 * Starts a program with its output and error on two pipes and collects both on a reader thread.
 * Start spawns the child in its own process group and hands the pipes to the thread, which drains
 * them until both close, reaps the child and then publishes the exit code. Callers poll the shared
 * Impl under its mutex. The child counts as running until that last step, so a process it started
 * that keeps a pipe open prolongs it.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace engine {

// The mutex guards the fields shared with the reader thread. The thread handle itself is used by
// the owner without the lock.
struct ChildProcess::Impl {
  mutable std::mutex mutex;
  pid_t pid = 0;
  bool running = false, finished = false;
  int exitCode = -1;
  std::string out, err;
  std::thread reader;
};

ChildProcess::ChildProcess() : impl_(std::make_shared<Impl>()) {}

ChildProcess::~ChildProcess() {
  // Killing comes first, since the join would otherwise wait for the child to end by itself.
  Kill();
  if (impl_->reader.joinable()) impl_->reader.join();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->running) return fail("already running");
  }
  // A finished thread stays joinable until joined, and assigning over a joinable std::thread
  // terminates the program.
  if (impl_->reader.joinable()) impl_->reader.join();
  if (access(program.c_str(), X_OK) != 0) return fail("cannot run " + program);
  int outPipe[2], errPipe[2];
  // Close-on-exec keeps the raw pipe ends out of the child; the dup2 copies on its standard
  // streams do not carry the flag.
  if (pipe2(outPipe, O_CLOEXEC) != 0) return fail(std::string("pipe: ") + std::strerror(errno));
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    return fail(std::string("pipe: ") + std::strerror(errno));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  std::vector<std::string> argvText;
  argvText.push_back(program);
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into these strings, so argvText must not change until the spawn returns.
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A group of its own, so a kill reaches the workers it starts too.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must go, or the reader would never see end of file.
  close(outPipe[1]);
  close(errPipe[1]);
  if (rc != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    return fail("cannot start " + program + ": " + std::strerror(rc));
  }
  {
    std::lock_guard lock(impl_->mutex);
    impl_->pid = pid;
    impl_->running = true;
    impl_->finished = false;
    impl_->out.clear();
    impl_->err.clear();
  }
  // The worker holds the state alive by itself, so it never touches a destroyed object.
  std::shared_ptr<Impl> impl = impl_;
  impl_->reader = std::thread([impl, pid, outFd = outPipe[0], errFd = errPipe[0]] {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int open = 2;
    char buf[8192];
    while (open > 0) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = read(fds[i].fd, buf, sizeof buf);
        // End of file and read errors both retire the pipe; poll skips an entry whose fd is
        // negative.
        if (n <= 0) {
          close(fds[i].fd);
          fds[i].fd = -1;
          --open;
          continue;
        }
        std::lock_guard lock(impl->mutex);
        std::string& into = i == 0 ? impl->out : impl->err;
        // Past the cap the bytes are still read and dropped, so the child does not block on a full
        // pipe.
        if (into.size() < kMaxOutput) into.append(buf, std::min(size_t(n), kMaxOutput - into.size()));
      }
    }
    for (pollfd& f : fds)
      if (f.fd >= 0) close(f.fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(impl->mutex);
    impl->exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    impl->running = false;
    impl->finished = true;
  });
  return true;
}

bool ChildProcess::Running() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->running;
}

bool ChildProcess::Finished(int* exitCode, std::string* out, std::string* err) const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->finished) return false;
  if (exitCode) *exitCode = impl_->exitCode;
  if (out) *out = impl_->out;
  if (err) *err = impl_->err;
  return true;
}

void ChildProcess::Kill() {
  std::lock_guard lock(impl_->mutex);
  // A negative pid signals the whole process group set up in Start.
  if (impl_->running && impl_->pid > 0) kill(-impl_->pid, SIGKILL);
}

}  // namespace engine
