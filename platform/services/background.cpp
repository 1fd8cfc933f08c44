#include "platform/services/background.h"

#include <exception>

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
  work_ = nullptr;
  done_.store(true, std::memory_order_release);
}

std::shared_ptr<const BackgroundJob> runInBackground(std::function<void()> work) {
  auto job = std::make_shared<BackgroundJob>(std::move(work));
  if (current) current->queue(job);
  else job->run();
  return job;
}

BackgroundWorker::BackgroundWorker() : previous_(current), thread_([this] { work(); }) { current = this; }

BackgroundWorker::~BackgroundWorker() {
  current = previous_;
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

void BackgroundWorker::queue(std::shared_ptr<BackgroundJob> job) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    jobs_.push_back(std::move(job));
  }
  cv_.notify_one();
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
  }
}

}  // namespace pf
