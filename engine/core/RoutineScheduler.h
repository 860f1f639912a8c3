#pragma once
// The world's routines: which are waiting for what, and resuming them when
// their wait is over.
//
// A waiting routine costs nothing until it can go on: timed waits sit in a
// heap ordered by their deadline (one for game time, one for real time), and
// the fixed-step and end-of-frame waits in lists of their own. Only the waits
// that must be looked at every frame (the next frame, a predicate, a nested
// routine) are visited every update.
//
// The order is the same as it always was: within a pass, the routines that
// may go on resume in the order they were started (a nested routine after
// its parent), each checked when its turn comes, so a routine resumed
// earlier in the pass can stop a later one or make its condition hold; no
// routine resumes in the pass (or frame) in which it began its wait; one
// started during a pass waits for the next.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Behaviour;
struct TimeState;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` to its first wait; the owner must be active.
  RoutineHandle start(Behaviour& owner, Routine routine, std::string name);
  void stop(RoutineHandle routine);
  /// Every routine of `owner` (of that name, when one is given).
  void stopAll(const Behaviour& owner, std::string_view name = {});
  bool isRunning(RoutineHandle routine) const;

  /// Resumes the routines whose wait is over: `NextFrame` is the update
  /// pass (every wait but the fixed step and the end of frame), `FixedStep`
  /// and `EndOfFrame` the passes of those waits.
  void run(Wait::Kind phase);
  /// Frees the routines that have ended or been stopped.
  void reap();
  /// Ends every routine without resuming it (the world is going).
  void clear();

  /// Awaiting `child` from `parent`: runs the child to its first wait; false
  /// when it ended at once (or the parent is gone) and the parent goes on.
  bool nest(Routine::Handle parent, Routine::Handle& child, uint64_t& childId);

 private:
  struct Entry;
  enum class Bucket : uint8_t { None, Polled, Fixed, EndOfFrame, GameTimer, RealTimer };
  struct Timer {
    double deadline;
    uint64_t id;
    uint32_t arm;
  };
  struct LaterTimer {
    bool operator()(const Timer& a, const Timer& b) const {
      return a.deadline != b.deadline ? a.deadline > b.deadline : a.id > b.id;
    }
  };
  /// The routines of one bucket in the order they were started (kept lazily:
  /// sorted before a pass when something joined out of order; entries that
  /// left are dropped after it).
  struct Queue {
    std::vector<Entry*> entries;
    bool sorted = true;
  };

  Entry* find(uint64_t id) const;
  Entry& add(Handle<Behaviour> owner, Routine::Handle frame, std::string name, uint64_t parent);
  bool resume(Entry& e);  // false when it has ended
  void arm(Entry& e);
  void pushTimer(std::vector<Timer>& heap, const Entry& e);
  void join(Queue& q, Bucket bucket, Entry& e);
  void resumeParent(Entry& child);
  void stopEntry(Entry& e);
  void finished(Entry& e);
  bool ready(const Entry& e, Wait::Kind phase) const;
  void dueTimers(std::vector<Timer>& heap, double now, std::vector<Entry*>& due);
  void runQueue(Queue& q, Bucket bucket, Wait::Kind phase, const std::vector<Entry*>& alsoDue);
  void visit(Entry& e, Wait::Kind phase);

  const TimeState& time_;
  std::unordered_map<uint64_t, std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  Queue polled_, fixed_, endOfFrame_;
  std::vector<Timer> gameTimers_, realTimers_;  // heaps, soonest on top
  std::vector<uint64_t> ended_;                 // to free at the next reap
  std::vector<Entry*> due_;                     // scratch for a pass
  std::vector<Timer> deferred_;
};

}  // namespace eng
