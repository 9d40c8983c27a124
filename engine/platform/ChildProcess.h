#pragma once
// Runs another program of ours (a tool beside the game) without a shell: the program and its arguments
// are passed as they are, so nothing in them is interpreted. Its standard output and error are gathered
// on a worker thread; the frame only polls. Destroying a running child kills it.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ChildProcess {
 public:
  ChildProcess();
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `program` (a path) with `args`. False with the reason (not found, one already running).
  bool Start(const std::string& program, const std::vector<std::string>& args, std::string* error);
  bool Running() const;
  // Once it has ended: its exit code (-1 when killed by a signal) and what it printed, output first,
  // then error. Output is capped at kMaxOutput bytes; the rest is dropped.
  bool Finished(int* exitCode, std::string* out, std::string* err) const;
  void Kill();

  static constexpr size_t kMaxOutput = 4 << 20;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
