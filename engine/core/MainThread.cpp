#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace eng {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void MainThread::post(std::function<void()> work) {
  std::lock_guard lock(gMutex);
  gQueue.push_back(std::move(work));
}

void MainThread::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(gMutex);
    batch.swap(gQueue);
  }
  for (auto& work : batch) work();
}

size_t MainThread::pending() {
  std::lock_guard lock(gMutex);
  return gQueue.size();
}

void MainThread::clear() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(gMutex);
    dropped.swap(gQueue);
  }
  // Destroyed outside the lock: a dropped task may hold work that posts.
}

}  // namespace eng
