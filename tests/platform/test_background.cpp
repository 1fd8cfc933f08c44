// Background work: at once without a worker; with one, in order beside the caller, and
// whatever is queued when the worker goes is still done.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <stdexcept>
#include <vector>

#include "platform/services/background.h"
#include "platform/services/log.h"

// Checks background jobs in both modes, which depend on whether a BackgroundWorker exists. With
// none, the work and its follow-up run inside the call; with one, the work goes to the worker and
// the follow-up waits until deliverBackgroundResults is called. The worker's destructor finishes
// the queue, so tests that need every job done put the worker in a block and check after it.
TEST(Background, WithoutAWorkerAJobAndItsThenRunAtOnce) {
  std::vector<std::string> ran;
  auto job = pf::runInBackground([&] { ran.push_back("work"); }, [&] { ran.push_back("then"); });
  EXPECT_TRUE(job->done());
  EXPECT_EQ(ran, (std::vector<std::string>{"work", "then"}));
}

TEST(Background, ThenRunsOnTheCallersThreadWhenDeliveredInTheOrderStarted) {
  const auto caller = std::this_thread::get_id();
  std::vector<int> delivered;
  std::promise<void> finished;
  pf::BackgroundWorker worker;
  for (int i = 0; i < 3; ++i)
    pf::runInBackground([] {}, [&, i] {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      delivered.push_back(i);
    });
  // Jobs run in the order queued, so once this one has run the three before it have too, and just
  // their delivery is outstanding.
  pf::runInBackground([&] { finished.set_value(); });
  finished.get_future().wait();
  EXPECT_TRUE(delivered.empty()) << "nothing is handed back before it is asked for";
  pf::deliverBackgroundResults();
  EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2}));
  pf::deliverBackgroundResults();
  EXPECT_EQ(delivered.size(), 3u) << "each only once";
}

TEST(Background, AWorkerRunsItsJobsInOrderAndFinishesThemBeforeItEnds) {
  std::mutex mu;
  std::vector<int> order;
  std::vector<std::shared_ptr<const pf::BackgroundJob>> jobs;
  {
    pf::BackgroundWorker worker;
    for (int i = 0; i < 5; ++i)
      jobs.push_back(pf::runInBackground([&, i] {
        std::lock_guard<std::mutex> lock(mu);
        order.push_back(i);
      }));
  }
  // The worker ended with the block, so nothing else writes to `order` and it can be read without
  // the lock.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  for (auto& j : jobs) EXPECT_TRUE(j->done());
  // The worker gone, jobs run at once again.
  EXPECT_TRUE(pf::runInBackground([] {})->done());
}

TEST(Background, AJobThatThrowsIsLoggedAndCountsAsDone) {
  pf::log::Capture logs;
  std::shared_ptr<const pf::BackgroundJob> job;
  {
    pf::BackgroundWorker worker;
    // Thrown on the worker's thread, where an exception nobody catches would end the whole
    // process.
    job = pf::runInBackground([] { throw std::runtime_error("disk gone"); });
  }
  EXPECT_TRUE(job->done());
  EXPECT_TRUE(logs.contains("disk gone"));
}
