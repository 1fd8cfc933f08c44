// Background work: at once without a worker; with one, in order beside the caller, and
// whatever is queued when the worker goes is still done.
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <vector>

#include "platform/services/background.h"
#include "platform/services/log.h"

TEST(Background, WithoutAWorkerAJobRunsAtOnce) {
  int ran = 0;
  auto job = pf::runInBackground([&] { ++ran; });
  EXPECT_TRUE(job->done());
  EXPECT_EQ(ran, 1);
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
    job = pf::runInBackground([] { throw std::runtime_error("disk gone"); });
  }
  EXPECT_TRUE(job->done());
  EXPECT_TRUE(logs.contains("disk gone"));
}
