#include "tools/levelsolver/RandomPlayer.h"

#include <set>

namespace tools {

namespace {

std::vector<int> Key(const std::vector<SolverAction>& order) {
  std::vector<int> k;
  for (const SolverAction& a : order) {
    k.push_back(int(a.kind));
    k.push_back(a.index);
  }
  return k;
}

// The walk ends here: the level decided (the player watches what the last action set going), or there
// is nothing left to do.
bool Settled(const PlayResult& r) { return !r.ok || r.outcome != Outcome::Undecided || r.available.empty(); }

RandomShares OneHot(const PlayResult& r) {
  RandomShares s;
  if (r.ok && r.outcome == Outcome::Win) s.win = 1;
  else if (r.ok && r.outcome == Outcome::Lose) s.loss = 1;
  else s.undecided = 1;
  return s;
}

}  // namespace

void RandomPlayer::Add(const std::vector<SolverAction>& order, const PlayResult& result) {
  if (!order.empty() && order.front().IsVariant()) return;  // a replay, not a player's order
  played_[Key(order)] = result;
  // The orders the search extends: the first of each rounded state.
  if (result.ok && !result.decidedWhileActing) firstWithState_.emplace(result.stateHash, order);
}

const PlayResult* RandomPlayer::Find(const std::vector<SolverAction>& order) const {
  auto it = played_.find(Key(order));
  return it == played_.end() ? nullptr : &it->second;
}

bool RandomPlayer::Exact(RandomShares& out) const {
  std::map<uint64_t, RandomShares> done;
  std::set<uint64_t> open;
  bool complete = true;
  // Returns false for an action that leads back to a state still being worked out.
  std::function<bool(const std::vector<SolverAction>&, RandomShares&)> value =
      [&](const std::vector<SolverAction>& order, RandomShares& v) {
        const PlayResult* r = Find(order);
        if (!r) {
          complete = false;
          return true;
        }
        if (Settled(*r)) {
          v = OneHot(*r);
          return true;
        }
        if (auto d = done.find(r->stateHash); d != done.end()) {
          v = d->second;
          return true;
        }
        if (open.count(r->stateHash)) return false;
        // The search extended only the first order that reached this state.
        const auto first = firstWithState_.find(r->stateHash);
        const std::vector<SolverAction>& from = first == firstWithState_.end() ? order : first->second;
        if (from != order) return value(from, v);
        open.insert(r->stateHash);
        RandomShares sum;
        size_t counted = 0;
        for (const SolverAction& a : r->available) {
          std::vector<SolverAction> next = order;
          next.push_back(a);
          RandomShares c;
          if (!value(next, c)) continue;
          sum.win += c.win;
          sum.loss += c.loss;
          sum.undecided += c.undecided;
          ++counted;
        }
        open.erase(r->stateHash);
        if (counted == 0) {
          v = RandomShares{0, 0, 1, 0};  // nothing but retries: stuck
        } else {
          v = RandomShares{sum.win / double(counted), sum.loss / double(counted), sum.undecided / double(counted), 0};
        }
        done[r->stateHash] = v;
        return true;
      };
  RandomShares v;
  value({}, v);
  if (!complete) return false;
  out = v;
  return true;
}

RandomShares RandomPlayer::Sample(size_t walks, uint64_t seed, const Play& play) {
  uint64_t state = seed;
  auto next = [&] {  // splitmix64
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  };
  RandomShares s;
  s.samples = walks;
  constexpr size_t kMaxSteps = 40;  // a walk that keeps retrying blocked pulls ends undecided
  for (size_t w = 0; w < walks; ++w) {
    std::vector<SolverAction> order;
    RandomShares end{0, 0, 1, 0};
    for (size_t step = 0; step <= kMaxSteps; ++step) {
      const PlayResult* r = Find(order);
      if (!r) {
        Add(order, play(order));
        r = Find(order);
      }
      if (Settled(*r)) {
        end = OneHot(*r);
        break;
      }
      if (step == kMaxSteps) break;
      const auto first = firstWithState_.find(r->stateHash);
      if (first != firstWithState_.end() && first->second != order) {
        order = first->second;  // the same state, as the search reached it
        r = Find(order);
      }
      order.push_back(r->available[size_t(next() % r->available.size())]);
    }
    s.win += end.win;
    s.loss += end.loss;
    s.undecided += end.undecided;
  }
  if (walks > 0) {
    s.win /= double(walks);
    s.loss /= double(walks);
    s.undecided /= double(walks);
  }
  return s;
}

}  // namespace tools
