// Background work: jobs that need not hold up a frame (encoding a photo, writing it to
// disk). While a BackgroundWorker exists (the window makes one) they run in order on
// its thread; without one (headless runs, tests) a job runs at once on the caller's
// thread, so there nothing depends on timing. Jobs are started from the engine thread;
// a job must not touch scene objects, only what it owns.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace pf {

class BackgroundJob {
 public:
  explicit BackgroundJob(std::function<void()> work) : work_(std::move(work)) {}
  // True once the work has run; what it wrote is then visible to the caller.
  bool done() const { return done_.load(std::memory_order_acquire); }
  void run();

 private:
  std::function<void()> work_;
  std::atomic<bool> done_{false};
};

// Starts `work` on the worker, or runs it now when there is none.
std::shared_ptr<const BackgroundJob> runInBackground(std::function<void()> work);

class BackgroundWorker {
 public:
  BackgroundWorker();
  // Runs the jobs still queued (a photo being saved at exit is saved), then ends.
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  void queue(std::shared_ptr<BackgroundJob> job);

 private:
  void work();

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<BackgroundJob>> jobs_;
  bool stopping_ = false;
  BackgroundWorker* previous_ = nullptr;
  std::thread thread_;
};

}  // namespace pf
