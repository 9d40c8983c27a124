/*
 * Runs many level searches at once by farming their orders out to forked worker processes over
 * pipes. The parent holds one LevelSearch per level and loops: feed ready results to the searches,
 * hand new orders to idle workers, wait for an answer. Results are parked per level under a key
 * made from the order, since they may arrive before their search asks for them. Orders and results
 * travel as length-prefixed byte strings that must be read in exactly the sequence they were
 * written. With one job the pool is bypassed and a plain loop plays the orders in this process.
 */
#include "tools/levelsolver/ParallelSolve.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

namespace tools {

namespace {

// Uses the steady clock, so a change of the system time during a play cannot distort the duration.
double WallSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// ---- messages: a 4-byte length, then the fields in a fixed order ----

struct Writer {
  // Numbers are appended in the host's own byte layout. That works because the reader is always a
  // fork of the same program on the same machine.
  std::string bytes;
  void Raw(const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); }
  void U32(uint32_t v) { Raw(&v, sizeof v); }
  void U64(uint64_t v) { Raw(&v, sizeof v); }
  void F64(double v) { Raw(&v, sizeof v); }
  void Str(const std::string& s) {
    U32(uint32_t(s.size()));
    Raw(s.data(), s.size());
  }
  // A count, then 8 bytes per action: two actions take 4 + 2 * 8 = 20 bytes.
  void Actions(const std::vector<SolverAction>& actions) {
    U32(uint32_t(actions.size()));
    for (const SolverAction& a : actions) {
      U32(uint32_t(a.kind));
      U32(uint32_t(a.index));
    }
  }
};

// Reads back what Writer produced. The first failed read clears `ok`, and from then on each read
// yields zero or an empty value, so callers may read a whole message and test `ok` once at the
// end. It only refers to `bytes`, which must outlive it.
struct Reader {
  const std::string& bytes;
  size_t at = 0;
  bool ok = true;
  bool Raw(void* p, size_t n) {
    // `at` never passes the end, so the subtraction cannot wrap around; comparing `at + n` with
    // the size could overflow instead.
    if (!ok || bytes.size() - at < n) return ok = false;
    std::memcpy(p, bytes.data() + at, n);
    at += n;
    return true;
  }
  uint32_t U32() {
    uint32_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  uint64_t U64() {
    uint64_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  double F64() {
    double v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  std::string Str() {
    const uint32_t n = U32();
    if (!ok || bytes.size() - at < n) {
      ok = false;
      return {};
    }
    std::string s = bytes.substr(at, n);
    at += n;
    return s;
  }
  std::vector<SolverAction> Actions() {
    std::vector<SolverAction> out;
    const uint32_t n = U32();
    // Testing `ok` in the loop stops a damaged count from running on after the bytes are used up.
    for (uint32_t i = 0; i < n && ok; ++i) {
      SolverAction a;
      const uint32_t kind = U32();
      a.index = int(U32());
      if (kind > uint32_t(SolverAction::Kind::Fan)) ok = false;
      a.kind = SolverAction::Kind(kind);
      out.push_back(a);
    }
    return out;
  }
};

// A pipe may take only part of the data, so the loop goes on from where the last write stopped. An
// interrupted call is retried; any other failure gives false.
bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}

bool ReadAll(int fd, char* p, size_t n) {
  while (n > 0) {
    const ssize_t r = read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    // Zero means that all write ends are closed, so a message cut short counts as a failure just
    // like a read error.
    if (r <= 0) return false;
    p += r;
    n -= size_t(r);
  }
  return true;
}

bool Send(int fd, const std::string& payload) {
  const uint32_t n = uint32_t(payload.size());
  return WriteAll(fd, reinterpret_cast<const char*>(&n), sizeof n) && WriteAll(fd, payload.data(), payload.size());
}

bool Receive(int fd, std::string& payload) {
  uint32_t n = 0;
  if (!ReadAll(fd, reinterpret_cast<char*>(&n), sizeof n)) return false;
  payload.resize(n);
  return ReadAll(fd, payload.data(), n);
}

// The field sequence here must match DecodeResult; change both together.
std::string EncodeResult(const PlayResult& r, double wall) {
  Writer w;
  w.U32(r.ok);
  w.Str(r.error);
  w.U32(uint32_t(r.outcome));
  w.U32(r.decidedWhileActing);
  w.F64(r.seconds);
  w.U64(r.stateHash);
  w.Actions(r.available);
  w.U32(uint32_t(r.inputs.size()));
  for (const std::string& s : r.inputs) w.Str(s);
  w.F64(wall);
  return std::move(w.bytes);
}

bool DecodeResult(const std::string& bytes, PlayResult& r, double& wall) {
  Reader in{bytes};
  r.ok = in.U32() != 0;
  r.error = in.Str();
  const uint32_t outcome = in.U32();
  // Checked before the cast, so an out-of-range number never becomes an Outcome.
  if (outcome > uint32_t(Outcome::Lose)) return false;
  r.outcome = Outcome(outcome);
  r.decidedWhileActing = in.U32() != 0;
  r.seconds = in.F64();
  r.stateHash = in.U64();
  r.available = in.Actions();
  const uint32_t inputs = in.U32();
  for (uint32_t i = 0; i < inputs && in.ok; ++i) r.inputs.push_back(in.Str());
  wall = in.F64();
  // Leftover bytes are refused as well as missing ones, which catches an encoder and decoder that
  // no longer agree.
  return in.ok && in.at == bytes.size();
}

// The encoded actions serve as the map key: orders with the same kinds and indices in the same
// sequence give equal strings, and the leading count keeps lengths apart.
std::string Key(const std::vector<SolverAction>& order) {
  Writer w;
  w.Actions(order);
  return std::move(w.bytes);
}

PlayResult Failed(const std::string& why) {
  PlayResult r;
  r.ok = false;
  r.error = why;
  return r;
}

// A worker process: plays the orders it is sent, one at a time, and answers each result.
[[noreturn]] void WorkerMain(int jobs, int results, const ParallelSolveHooks& hooks) {
  // One simulator per level, made on the first order for that level and kept for later ones, so a
  // worker can switch between levels without building them again.
  std::map<size_t, std::unique_ptr<LevelSimulator>> sims;
  std::string job;
  while (Receive(jobs, job)) {
    Reader in{job};
    const size_t level = in.U32();
    const std::vector<SolverAction> order = in.Actions();
    PlayResult r;
    const auto t0 = std::chrono::steady_clock::now();
    if (!in.ok) {
      r = Failed("a garbled order reached the worker");
    } else {
      std::unique_ptr<LevelSimulator>& sim = sims[level];
      if (!sim && hooks.simulator) sim = hooks.simulator(level);
      r = sim ? sim->Play(order) : Failed("the level has no simulator");
    }
    if (!Send(results, EncodeResult(r, WallSince(t0)))) break;
  }
  sims.clear();  // drivers remove their scratch folders
  // _exit runs no destructors, exit handlers or stdio flushing, so the simulators are released and
  // the output flushed by hand first.
  std::fflush(nullptr);
  _exit(0);
}

// The parent's view of one process. A pid of -1 means there is none; `level` and `key` name the
// order in play and count only while `busy`.
struct Worker {
  pid_t pid = -1;
  int jobs = -1, results = -1;
  bool busy = false;
  size_t level = 0;
  std::string key;
};

// Exists from the moment an order is sent; `ready` turns true when its result, or its failure, is
// in.
struct Slot {
  bool ready = false;
  PlayResult result;
  double wall = 0;
};

class Pool {
 public:
  Pool(const std::vector<LevelToSolve>& levels, const SearchOptions& options, int jobs,
       const ParallelSolveHooks& hooks)
      : levels_(levels), hooks_(hooks), slots_(levels.size()), reports_(levels.size()), finished_(levels.size()) {
    for (size_t i = 0; i < levels.size(); ++i) {
      if (!levels[i].error.empty()) {
        reports_[i].name = levels[i].name;
        reports_[i].error = levels[i].error;
        finished_[i] = true;
        // The empty entry keeps searches_ lined up with the level indices.
        searches_.emplace_back();
      } else {
        searches_.push_back(std::make_unique<LevelSearch>(levels[i].name, options));
      }
    }
    workers_.resize(size_t(jobs));
  }

  ~Pool() {
    for (Worker& w : workers_) Stop(w);
  }

  std::vector<LevelReport> Run() {
    for (Worker& w : workers_) Spawn(w);
    for (;;) {
      Consume();
      if (reported_ == levels_.size()) break;
      Dispatch();
      if (!Collect()) {
        // Nothing is being played and nothing could be sent: should not happen, but never hang on it.
        for (size_t i = reported_; i < levels_.size(); ++i)
          if (!finished_[i]) Finish(i, "the solver's workers could not be started");
        Consume();
        break;
      }
    }
    return std::move(reports_);
  }

 private:
  void Spawn(Worker& w) {
    int jobPipe[2], resultPipe[2];
    if (pipe(jobPipe) != 0) return;
    if (pipe(resultPipe) != 0) {
      close(jobPipe[0]);
      close(jobPipe[1]);
      return;
    }
    std::fflush(nullptr);  // nothing buffered may be written twice
    const pid_t pid = fork();
    if (pid == 0) {
      // The child inherits the parent's ends of the other workers' pipes. If it kept a copy of a
      // job pipe's write end, that worker would not see end of input when the parent closes its
      // own, and Stop would wait forever.
      for (Worker& other : workers_) {
        if (other.jobs >= 0) close(other.jobs);
        if (other.results >= 0) close(other.results);
      }
      close(jobPipe[1]);
      close(resultPipe[0]);
      WorkerMain(jobPipe[0], resultPipe[1], hooks_);
    }
    // The parent must drop the child's ends: while it held the results write end, the death of the
    // worker would not show as a hang-up in Collect.
    close(jobPipe[0]);
    close(resultPipe[1]);
    if (pid < 0) {
      close(jobPipe[1]);
      close(resultPipe[0]);
      return;
    }
    w = Worker{};
    w.pid = pid;
    w.jobs = jobPipe[1];
    w.results = resultPipe[0];
  }

  static void Stop(Worker& w) {
    if (w.pid < 0) return;
    close(w.jobs);  // the worker's end of input: it cleans up and exits
    close(w.results);
    int status = 0;
    // Reaps the child so that no zombie remains. A worker in the middle of a play finishes it
    // first, then fails to send the result and exits.
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    w = Worker{};
  }

  void Finish(size_t i, const std::string& error = {}) {
    if (searches_[i]) reports_[i] = searches_[i]->report();
    if (!error.empty()) reports_[i].error = error;
    finished_[i] = true;
    slots_[i].clear();  // results still on their way for it are dropped
  }

  // Feeds every search the results it is waiting for, in its own order; reports finished levels in
  // level order.
  void Consume() {
    for (size_t i = reported_; i < levels_.size(); ++i) {
      if (finished_[i]) continue;
      LevelSearch& s = *searches_[i];
      while (!s.Done()) {
        auto it = slots_[i].find(Key(s.Next()));
        // Later orders may be ready already, but feeding stops at the first gap so the search sees
        // results only in its own sequence.
        if (it == slots_[i].end() || !it->second.ready) break;
        Slot slot = std::move(it->second);
        slots_[i].erase(it);
        // Must come before Feed, which may change what Next returns.
        if (hooks_.played) hooks_.played(i, s.Next(), slot.result, slot.wall);
        s.Feed(slot.result);
      }
      if (s.Done()) Finish(i);
    }
    // If level 2 finishes while level 0 is still searching, its report waits here until levels 0
    // and 1 are finished too.
    while (reported_ < levels_.size() && finished_[reported_]) {
      if (hooks_.done) hooks_.done(reported_, reports_[reported_]);
      ++reported_;
    }
  }

  // Gives each idle worker the soonest order nobody plays yet: earlier levels first, then the top of
  // the search's stack.
  void Dispatch() {
    for (Worker& w : workers_) {
      if (w.pid < 0 || w.busy) continue;
      bool sent = false;
      for (size_t i = reported_; i < levels_.size() && !sent; ++i) {
        if (finished_[i]) continue;
        const LevelSearch& s = *searches_[i];
        for (size_t k = 0; k < s.Waiting() && !sent; ++k) {
          std::string key = Key(s.Upcoming(k));
          // A slot means the order is in play or its result is waiting. With three orders waiting
          // and two idle workers, the first takes Upcoming(0) and the second skips it and takes
          // Upcoming(1).
          if (slots_[i].count(key)) continue;
          Writer job;
          job.U32(uint32_t(i));
          job.Actions(s.Upcoming(k));
          slots_[i][key];
          // The worker's record is filled in before sending, because Lost reads it to fail this
          // order if the write does not go through.
          w.busy = true;
          w.level = i;
          w.key = std::move(key);
          if (!Send(w.jobs, job.bytes)) Lost(w);
          sent = true;
        }
      }
      if (!sent) return;  // nothing left to hand out
    }
  }

  // A worker died: the order it had fails, and a fresh worker takes its place.
  void Lost(Worker& w) {
    // Copied first, since Stop resets the record.
    const bool had = w.busy;
    const size_t level = w.level;
    const std::string key = w.key;
    Stop(w);
    if (had && !finished_[level]) {
      Slot& slot = slots_[level][key];
      slot.ready = true;
      slot.result = Failed("the worker playing this order stopped");
    }
    Spawn(w);
  }

  // Waits for at least one result; false when no worker is playing anything.
  bool Collect() {
    std::vector<pollfd> fds;
    std::vector<Worker*> who;
    for (Worker& w : workers_)
      if (w.pid >= 0 && w.busy) {
        fds.push_back({w.results, POLLIN, 0});
        who.push_back(&w);
      }
    if (fds.empty()) return false;
    int n;
    // Waits without a time limit; a worker that dies still wakes it, through the hang-up on its
    // pipe.
    do n = poll(fds.data(), fds.size(), -1);
    while (n < 0 && errno == EINTR);
    if (n < 0) return false;
    for (size_t j = 0; j < fds.size(); ++j) {
      if (!(fds[j].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *who[j];
      std::string bytes;
      PlayResult r;
      double wall = 0;
      if (!Receive(w.results, bytes) || !DecodeResult(bytes, r, wall)) {
        Lost(w);
        continue;
      }
      w.busy = false;
      // The level ended while this order was in play, so the result is dropped and the worker is
      // simply idle again.
      if (finished_[w.level]) continue;
      auto it = slots_[w.level].find(w.key);
      if (it == slots_[w.level].end()) continue;
      it->second.ready = true;
      it->second.result = std::move(r);
      it->second.wall = wall;
    }
    return true;
  }

  const std::vector<LevelToSolve>& levels_;
  const ParallelSolveHooks& hooks_;
  std::vector<std::unique_ptr<LevelSearch>> searches_;
  std::vector<std::map<std::string, Slot>> slots_;  // per level: orders sent, by Key
  std::vector<LevelReport> reports_;
  std::vector<bool> finished_;
  // Levels below this index are finished and have been passed to `done`, so the scans start here.
  size_t reported_ = 0;
  std::vector<Worker> workers_;
};

// The same searches without processes: each level is played to its end before the next starts,
// which gives `played` and `done` calls in level order.
std::vector<LevelReport> SolveHere(const std::vector<LevelToSolve>& levels, const SearchOptions& options,
                                   const ParallelSolveHooks& hooks) {
  std::vector<LevelReport> reports;
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelReport report;
    if (!levels[i].error.empty()) {
      report.name = levels[i].name;
      report.error = levels[i].error;
    } else {
      std::unique_ptr<LevelSimulator> sim = hooks.simulator ? hooks.simulator(i) : nullptr;
      LevelSearch search(levels[i].name, options);
      while (!search.Done()) {
        const auto t0 = std::chrono::steady_clock::now();
        const PlayResult r = sim ? sim->Play(search.Next()) : Failed("the level has no simulator");
        if (hooks.played) hooks.played(i, search.Next(), r, WallSince(t0));
        search.Feed(r);
      }
      report = search.report();
    }
    if (hooks.done) hooks.done(i, report);
    reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace

int AvailableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask comes first because it can be narrower than the machine: a process bound to
  // 2 of 16 processors gets 2.
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  // The library may return 0 when it cannot tell, hence the fallback to 1.
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? int(n) : 1;
}

std::vector<LevelReport> SolveLevels(const std::vector<LevelToSolve>& levels, const SearchOptions& options,
                                     int jobs, const ParallelSolveHooks& hooks) {
  if (jobs <= 1) return SolveHere(levels, options, hooks);
  // A worker that dies must not take this process with it on the next write to its pipe.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Set before the pool forks, so workers inherit it: a write to a closed results pipe then
  // returns an error and they can still clean up.
  sigaction(SIGPIPE, &ignore, &old);
  std::vector<LevelReport> reports;
  {
    // The inner block destroys the pool, and so stops the workers, before the old SIGPIPE handling
    // returns.
    Pool pool(levels, options, jobs, hooks);
    reports = pool.Run();
  }
  sigaction(SIGPIPE, &old, nullptr);
  return reports;
}

}  // namespace tools
