/*
 * Resumes suspended coroutines when their waits are over. start and nest create a heap-held Entry
 * and run it at once to its first wait; arm then files it in a timer heap or a queue, by kind of
 * wait. run drives one phase, visiting waiting routines in order of id, oldest first. Ending or
 * stopping only marks an entry and lists its id in ended_. Frame and entry stay until reap or
 * clear, so references hold while routines run and stop one another.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Summed frame times can fall a hair short of a deadline; without this slack the routine would
// wait one frame more.
constexpr double kTimeEpsilon = 1e-7;
// Separate bits, because a routine that changes its kind of wait can still sit in its old queue
// when it joins a new one.
enum : uint8_t { kInPolled = 1, kInFixed = 2, kInEndOfFrame = 4 };
}  // namespace

// A started routine and its bookkeeping. bucket says where it waits now, while listed says which
// queues still hold a pointer to it; the two differ until a queue is swept.
struct RoutineScheduler::Entry {
  uint64_t id;
  Handle<Behaviour> owner;
  Routine::Handle frame;
  std::string name;
  uint64_t parent = 0;     // the routine this one runs nested in
  uint64_t child = 0;      // the nested routine it last awaited
  double deadline = 0;     // for timed waits
  int64_t armedFrame = 0;  // frame in which the current wait was set
  int64_t armedFixed = 0;  // fixed-step count when the current wait was set
  uint32_t arms = 0;       // waits begun so far: tells a stale timer from the current one
  Bucket bucket = Bucket::None;
  uint8_t listed = 0;      // the queues whose lists hold it (kIn...)
  bool running = false;
  bool stopped = false;
  bool done = false;
};

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
  // Frames refer to their behaviours: end them without resuming them.
  for (auto& [id, e] : entries_)
    if (e->frame) e->frame.destroy();
  entries_.clear();
  polled_ = {};
  fixed_ = {};
  endOfFrame_ = {};
  gameTimers_.clear();
  realTimers_.clear();
  ended_.clear();
}

RoutineScheduler::Entry* RoutineScheduler::find(uint64_t id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.get();
}

RoutineScheduler::Entry& RoutineScheduler::add(Handle<Behaviour> owner, Routine::Handle frame, std::string name,
                                               uint64_t parent) {
  auto entry = std::make_unique<Entry>();
  Entry& e = *entry;
  e.id = nextId_++;
  e.owner = owner;
  e.frame = frame;
  e.name = std::move(name);
  e.parent = parent;
  // Lets nest find the entry of an awaiting parent from its coroutine handle alone.
  e.frame.promise().entry = e.id;
  entries_.emplace(e.id, std::move(entry));
  return e;
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine, std::string name) {
  Entry& e = add(Handle<Behaviour>(&owner), routine.release(), std::move(name), 0);
  const RoutineHandle handle{e.id};
  // The routine may already have ended here; the handle then simply reads as not running.
  resume(e);
  return handle;
}

// Called while the parent is suspending. True keeps it suspended until the child ends; false lets
// it continue at once. The child shares the parent's owner and name, so stopAll reaches both.
bool RoutineScheduler::nest(Routine::Handle parent, Routine::Handle& child, uint64_t& childId) {
  Entry* p = find(parent.promise().entry);
  if (!p || !p->owner) {
    child.destroy();
    child = {};
    return false;
  }
  Entry& e = add(p->owner, std::exchange(child, {}), p->name, p->id);
  childId = e.id;
  p->child = e.id;
  if (!resume(e)) return false;  // finished at once: carry on without waiting
  parent.promise().wait = Wait{Wait::Kind::Routine, 0, {}, childId};
  return true;
}

bool RoutineScheduler::resume(Entry& e) {
  if (e.stopped || e.done || !e.owner) {
    if (!e.stopped && !e.done) {
      e.stopped = true;
      finished(e);
    }
    return false;
  }
  e.bucket = Bucket::None;
  e.running = true;
  // Clears the previous wait, so a stale one cannot be mistaken for what the routine awaits next.
  e.frame.promise().wait = Wait{};
  e.frame.resume();
  // Entries live on the heap and are freed only by reap(): `e` still stands.
  e.running = false;
  if (e.frame.done()) {
    e.done = true;
    finished(e);
    // The parent runs on before the child's error is logged. An exception ends only the child; it
    // is not rethrown in the parent.
    resumeParent(e);
    if (auto err = e.frame.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& ex) {
        Log::error(fmt::format("Routine '{}' stopped by an exception: {}", e.name, ex.what()));
      } catch (...) {
        Log::error(fmt::format("Routine '{}' stopped by an exception", e.name));
      }
    }
    return false;
  }
  // A routine that stopped itself must not be armed, or it would return to a queue after being
  // marked as ended.
  if (e.stopped) return false;
  arm(e);
  return true;
}

void RoutineScheduler::resumeParent(Entry& child) {
  // A nested routine that ends hands control straight back to its parent.
  Entry* p = child.parent ? find(child.parent) : nullptr;
  // A child that finishes during its first run finds the parent still running; nest returns false
  // then, and the parent goes on by itself. Resuming it here as well would re-enter a running
  // coroutine.
  if (!p || p->running || p->done || p->stopped) return;
  const Wait& w = p->frame.promise().wait;
  if (w.kind == Wait::Kind::Routine && w.routine == child.id) resume(*p);
}

void RoutineScheduler::join(Queue& q, Bucket bucket, Entry& e) {
  e.bucket = bucket;
  const uint8_t bit = bucket == Bucket::Polled ? kInPolled : bucket == Bucket::Fixed ? kInFixed : kInEndOfFrame;
  // Adding it again would put the routine in the queue twice.
  if (e.listed & bit) return;  // still in its place from an earlier wait
  // Ids grow with each start, so appending usually keeps the order; only an older routine joining
  // behind a newer one forces a sort.
  if (!q.entries.empty() && q.entries.back()->id > e.id) q.sorted = false;
  q.entries.push_back(&e);
  e.listed |= bit;
}

void RoutineScheduler::pushTimer(std::vector<Timer>& heap, const Entry& e) {
  heap.push_back({e.deadline, e.id, e.arms});
  std::push_heap(heap.begin(), heap.end(), LaterTimer{});
  // Stopped routines leave their timers behind until they fall due; when
  // they pile up (long waits stopped early), sweep them out.
  if (heap.size() > 64 && heap.size() > 2 * entries_.size()) {
    std::erase_if(heap, [this](const Timer& t) {
      const Entry* owner = find(t.id);
      return !owner || owner->arms != t.arm || owner->done || owner->stopped;
    });
    std::make_heap(heap.begin(), heap.end(), LaterTimer{});
  }
}

void RoutineScheduler::arm(Entry& e) {
  const Wait& w = e.frame.promise().wait;
  e.armedFrame = time_.frameCount;
  e.armedFixed = time_.fixedStepCount;
  // Outdates every timer pushed for an earlier wait, since a timer counts only while its arm
  // number matches.
  ++e.arms;
  switch (w.kind) {
    case Wait::Kind::GameSeconds:
      e.deadline = time_.time + w.seconds;
      e.bucket = Bucket::GameTimer;
      pushTimer(gameTimers_, e);
      break;
    case Wait::Kind::RealSeconds:
      e.deadline = time_.unscaledTime + w.seconds;
      e.bucket = Bucket::RealTimer;
      pushTimer(realTimers_, e);
      break;
    case Wait::Kind::FixedStep: join(fixed_, Bucket::Fixed, e); break;
    case Wait::Kind::EndOfFrame: join(endOfFrame_, Bucket::EndOfFrame, e); break;
    default: join(polled_, Bucket::Polled, e); break;
  }
}

void RoutineScheduler::finished(Entry& e) {
  // Leaving the bucket makes runQueue skip the entry and sweep it out. An id can be listed twice,
  // when a routine stops itself and then runs to its end; reap allows for that.
  e.bucket = Bucket::None;
  ended_.push_back(e.id);
}

void RoutineScheduler::stopEntry(Entry& e) {
  if (e.stopped || e.done) return;
  e.stopped = true;
  finished(e);
  // The routine nested in this one stops with it.
  if (Entry* c = e.child ? find(e.child) : nullptr) stopEntry(*c);
}

void RoutineScheduler::stop(RoutineHandle routine) {
  if (Entry* e = find(routine.id)) stopEntry(*e);
}

void RoutineScheduler::stopAll(const Behaviour& owner, std::string_view name) {
  // Stopping only marks entries and never erases them, so the map can be walked meanwhile. An
  // empty name matches every routine of the owner.
  for (auto& [id, e] : entries_)
    if (e->owner.get() == &owner && (name.empty() || e->name == name)) stopEntry(*e);
}

bool RoutineScheduler::isRunning(RoutineHandle routine) const {
  const Entry* e = find(routine.id);
  return e && !e->done && !e->stopped;
}

bool RoutineScheduler::ready(const Entry& e, Wait::Kind phase) const {
  const Wait& w = e.frame.promise().wait;
  if (phase == Wait::Kind::EndOfFrame) return w.kind == Wait::Kind::EndOfFrame;
  // Armed at step count 10, it is ready from count 11, so a wait set during a step holds until the
  // next one. End-of-frame waits have no such test and can end in the frame that set them.
  if (phase == Wait::Kind::FixedStep) return w.kind == Wait::Kind::FixedStep && time_.fixedStepCount > e.armedFixed;
  // The update pass: every other kind, never in the frame it was set.
  if (e.armedFrame >= time_.frameCount) return false;
  switch (w.kind) {
    case Wait::Kind::None:
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::GameSeconds: return time_.time + kTimeEpsilon >= e.deadline;
    case Wait::Kind::RealSeconds: return time_.unscaledTime + kTimeEpsilon >= e.deadline;
    case Wait::Kind::Until: return !w.predicate || w.predicate();
    case Wait::Kind::While: return !w.predicate || !w.predicate();
    case Wait::Kind::Routine: {
      const Entry* child = find(w.routine);
      // An id no longer in the table belongs to a routine that has ended and been freed.
      return !child || child->done || child->stopped;
    }
    default: return false;
  }
}

void RoutineScheduler::dueTimers(std::vector<Timer>& heap, double now, std::vector<Entry*>& due) {
  deferred_.clear();
  while (!heap.empty() && heap.front().deadline <= now + kTimeEpsilon) {
    std::pop_heap(heap.begin(), heap.end(), LaterTimer{});
    const Timer t = heap.back();
    heap.pop_back();
    Entry* e = find(t.id);
    // Timers hold ids rather than pointers, so one that outlives its freed routine just finds
    // nothing here.
    if (!e || e->arms != t.arm || e->done || e->stopped) continue;  // an older wait, or gone
    if (e->armedFrame >= time_.frameCount) {
      // Put back only after the loop; pushed straight back, it would be due again at once and the
      // loop would never end.
      deferred_.push_back(t);  // a zero wait set this frame: next frame
      continue;
    }
    due.push_back(e);
  }
  for (const Timer& t : deferred_) {
    heap.push_back(t);
    std::push_heap(heap.begin(), heap.end(), LaterTimer{});
  }
}

void RoutineScheduler::visit(Entry& e, Wait::Kind phase) {
  if (e.done || e.stopped || e.running) return;
  if (!e.owner) {
    e.stopped = true;
    finished(e);
    return;
  }
  // A due timer has already left its heap, so ready must agree with dueTimers on slack and frame
  // test; if it refused, nothing would wake the routine again.
  if (ready(e, phase)) resume(e);
}

void RoutineScheduler::runQueue(Queue& q, Bucket bucket, Wait::Kind phase, const std::vector<Entry*>& alsoDue) {
  if (!q.sorted) {
    std::sort(q.entries.begin(), q.entries.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
    q.sorted = true;
  }
  // Routines that join during the pass wait for the next one.
  const size_t n = q.entries.size();
  size_t i = 0, j = 0;
  while (i < n || j < alsoDue.size()) {
    // Merges two lists sorted by id, so polled and timed routines run in one common order: queue
    // 2, 5 and due 3 run as 2, 3, 5.
    if (j >= alsoDue.size() || (i < n && q.entries[i]->id < alsoDue[j]->id)) {
      Entry& e = *q.entries[i++];
      // The entry may have stopped or begun another kind of wait since it was listed.
      if (e.bucket == bucket) visit(e, phase);
    } else {
      visit(*alsoDue[j++], phase);
    }
  }
  const uint8_t bit = bucket == Bucket::Polled ? kInPolled : bucket == Bucket::Fixed ? kInFixed : kInEndOfFrame;
  // Swept only after the pass, since erasing during it would shift the positions that i and n
  // refer to.
  std::erase_if(q.entries, [&](Entry* e) {
    if (e->bucket == bucket) return false;
    e->listed &= static_cast<uint8_t>(~bit);
    return true;
  });
}

void RoutineScheduler::run(Wait::Kind phase) {
  switch (phase) {
    case Wait::Kind::FixedStep: runQueue(fixed_, Bucket::Fixed, phase, {}); break;
    case Wait::Kind::EndOfFrame: runQueue(endOfFrame_, Bucket::EndOfFrame, phase, {}); break;
    default: {
      due_.clear();
      dueTimers(gameTimers_, time_.time, due_);
      dueTimers(realTimers_, time_.unscaledTime, due_);
      // Game and real timers come out in deadline order, each heap apart; the merge needs them by
      // id.
      std::sort(due_.begin(), due_.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
      runQueue(polled_, Bucket::Polled, phase, due_);
      due_.clear();
      break;
    }
  }
}

void RoutineScheduler::reap() {
  if (ended_.empty()) return;
  // Ended routines still listed in a queue leave it before they are freed.
  uint8_t listed = 0;
  for (uint64_t id : ended_)
    if (const Entry* e = find(id)) listed |= e->listed;
  // Queues hold raw pointers, so each ended entry must leave them before its memory goes. Only
  // queues that hold one are scanned.
  auto drop = [](Queue& q, uint8_t bit) {
    std::erase_if(q.entries, [bit](Entry* e) {
      if (!e->done && !e->stopped) return false;
      e->listed &= static_cast<uint8_t>(~bit);
      return true;
    });
  };
  if (listed & kInPolled) drop(polled_, kInPolled);
  if (listed & kInFixed) drop(fixed_, kInFixed);
  if (listed & kInEndOfFrame) drop(endOfFrame_, kInEndOfFrame);
  std::vector<uint64_t> later;
  for (uint64_t id : ended_) {
    auto it = entries_.find(id);
    // Already freed through an earlier listing of the same id.
    if (it == entries_.end()) continue;
    Entry& e = *it->second;
    // Destroying a coroutine that is not suspended is undefined behaviour, so its id is kept for
    // the next reap.
    if (e.running) {
      later.push_back(id);  // it stopped itself; it is freed once it has suspended
      continue;
    }
    assert(e.listed == 0);
    if (e.frame) e.frame.destroy();
    entries_.erase(it);
  }
  ended_ = std::move(later);
}

}  // namespace eng
