#include "drawing/background_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace well {
namespace {

TEST(BackgroundWorker, RunsOneJobAtATimeInTheOrderGiven) {
  std::vector<int> done;  // touched by one job at a time only
  {
    BackgroundWorker worker;
    for (int job = 0; job < 5; ++job) {
      worker.start([&done, job] {
        // The slow first job must still end before the second starts.
        if (job == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done.push_back(job);
      });
    }
    worker.wait();
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4}));
    worker.start([&done] { done.push_back(5); });
  }  // leaving the scope finishes the job at hand
  EXPECT_EQ(done.size(), 6u);
}

TEST(BackgroundWorker, HandsAFailedJobsErrorToTheNextCallOnce) {
  BackgroundWorker worker;
  worker.start([] { throw std::runtime_error("disk full"); });
  try {
    worker.wait();
    FAIL() << "expected the job's error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "disk full");
  }
  EXPECT_NO_THROW(worker.wait());  // reported once

  worker.start([] { throw std::runtime_error("second"); });
  bool ran = false;
  try {
    worker.start([&ran] { ran = true; });  // waits for the failed job first
    FAIL() << "expected the job's error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "second");
  }
  worker.wait();
  EXPECT_FALSE(ran);  // a job handed over after a failure is not started
}

}  // namespace
}  // namespace well
