#pragma once
// One job at a time on a thread of its own, so that the caller can prepare
// the next job while this one runs (the PNG encoder works through one band
// while the next is painted).
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace well {

class BackgroundWorker {
 public:
  // Starts the thread at once: starting it costs about as much as painting
  // a band, so it is started before it is needed. Throws std::system_error
  // when no thread can be had.
  BackgroundWorker();
  // Finishes the job at hand, if any, and ends the thread.
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  // Waits for the job before, then hands this one over; rethrows what the
  // job before threw.
  void start(std::function<void()> job);

  // Waits until no job is left and rethrows what the last one threw.
  void wait();

 private:
  void serve();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  std::exception_ptr error_;
  bool stopping_ = false;
  std::thread thread_;  // last, so it starts once the rest is ready
};

}  // namespace well
