// Background work: jobs that need not hold up a frame (encoding a photo, writing it to
// disk, reading stored photos). While a BackgroundWorker exists (the window makes one)
// they run in order on its thread; without one (headless runs, tests) a job runs at
// once on the caller's thread, so there nothing depends on timing. Jobs are started
// from the engine thread; a job touches only what it owns, and what it found is taken
// up on the engine thread, by polling done() or in its `then`.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pf {

class BackgroundJob {
 public:
  BackgroundJob(std::function<void()> work, std::function<void()> then)
      : work_(std::move(work)), then_(std::move(then)) {}
  // True once the work has run; what it wrote is then visible to the caller.
  bool done() const { return done_.load(std::memory_order_acquire); }
  void run();
  void runThen();

 private:
  std::function<void()> work_, then_;
  std::atomic<bool> done_{false};
};

// Starts `work` on the worker, or runs it now when there is none. `then`, if given,
// runs on the engine thread once the work is done: at once without a worker, else at
// the first deliverBackgroundResults() after it (the window calls it every frame), so
// it does not depend on whoever started the work still being there to poll.
std::shared_ptr<const BackgroundJob> runInBackground(std::function<void()> work, std::function<void()> then = {});
// Runs the `then` of every job finished since the last call, in the order started.
void deliverBackgroundResults();

class BackgroundWorker {
 public:
  BackgroundWorker();
  // Runs the jobs still queued (a photo being saved at exit is saved), then their
  // `then`s on this thread.
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  void queue(std::shared_ptr<BackgroundJob> job);
  void deliver();

 private:
  void work();

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<BackgroundJob>> jobs_;
  std::vector<std::shared_ptr<BackgroundJob>> finished_;  // their `then` not yet run
  bool stopping_ = false;
  BackgroundWorker* previous_ = nullptr;
  std::thread thread_;
};

}  // namespace pf
