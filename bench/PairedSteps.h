#pragma once
// Two worlds stepped in one loop, so that they share the machine's state: the seconds each spent, summed
// over the benchmark's iterations.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

struct PairedSeconds {
  double raw = 0, wrapper = 0;
};

template <class Raw, class Wrapper>
PairedSeconds StepPaired(benchmark::State& state, Raw& raw, Wrapper& wrapper) {
  using Clock = std::chrono::steady_clock;
  PairedSeconds s;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    raw.Step();
    const auto t1 = Clock::now();
    wrapper.Step();
    const auto t2 = Clock::now();
    s.raw += std::chrono::duration<double>(t1 - t0).count();
    s.wrapper += std::chrono::duration<double>(t2 - t1).count();
  }
  return s;
}

}  // namespace bench
