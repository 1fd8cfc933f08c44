/*
 * Splits a job into work, run on the worker's thread, and a follow-up, run by whoever calls
 * deliver(). With a current worker, queue() adds the job, work() runs it and moves it to the
 * finished list, and deliver() empties that list; with none, both halves run on the spot. The
 * mutex guards the two lists and the stopping flag.
 */
#include "platform/services/background.h"

#include <exception>
#include <utility>

#include "platform/services/log.h"

namespace pf {
namespace {
BackgroundWorker* current = nullptr;
}  // namespace

void BackgroundJob::run() {
  try {
    if (work_) work_();
  } catch (const std::exception& e) {
    log::error(std::string("background job failed: ") + e.what());
  }
  // Whatever the work captured is released before done() can turn true.
  work_ = nullptr;
  done_.store(true, std::memory_order_release);
}

void BackgroundJob::runThen() {
  // Emptied before the call, so a follow-up runs at most once.
  if (auto then = std::exchange(then_, nullptr)) then();
}

std::shared_ptr<const BackgroundJob> runInBackground(std::function<void()> work, std::function<void()> then) {
  auto job = std::make_shared<BackgroundJob>(std::move(work), std::move(then));
  if (current) {
    current->queue(job);
  } else {
    job->run();
    job->runThen();
  }
  return job;
}

void deliverBackgroundResults() {
  if (current) current->deliver();
}

BackgroundWorker::BackgroundWorker() : previous_(current), thread_([this] { work(); }) { current = this; }

BackgroundWorker::~BackgroundWorker() {
  // Restored first, so jobs started by the follow-ups below do not go to this stopped worker.
  current = previous_;
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  thread_.join();
  deliver();
}

void BackgroundWorker::queue(std::shared_ptr<BackgroundJob> job) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    jobs_.push_back(std::move(job));
  }
  cv_.notify_one();
}

void BackgroundWorker::deliver() {
  std::vector<std::shared_ptr<BackgroundJob>> finished;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Taken under the lock but run outside it, so a follow-up may queue more work without
    // deadlock.
    finished.swap(finished_);
  }
  for (auto& job : finished) job->runThen();
}

void BackgroundWorker::work() {
  for (;;) {
    std::shared_ptr<BackgroundJob> job;
    {
      std::unique_lock<std::mutex> lock(mu_);
      cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job->run();
    std::lock_guard<std::mutex> lock(mu_);
    finished_.push_back(std::move(job));
  }
}

}  // namespace pf
