/*
 * Hands jobs to a single thread through one slot, job_, which the mutex guards together with
 * error_ and stopping_. A filled slot means busy: start fills it, serve empties it only after the
 * job has run, and wait sleeps until then. The one condition variable signals both directions.
 */
#include "drawing/background_worker.h"

#include <utility>

namespace well {

BackgroundWorker::BackgroundWorker() : thread_([this] { serve(); }) {}

BackgroundWorker::~BackgroundWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWorker::start(std::function<void()> job) {
  wait();
  {
    const std::lock_guard lock(mutex_);
    job_ = std::move(job);
  }
  changed_.notify_all();
}

void BackgroundWorker::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !job_; });
  // The exchange clears error_, so a failure is thrown once and does not come back at the next
  // wait.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void BackgroundWorker::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return job_ || stopping_; });
    // A pending job is run even when stopping_ is set; the thread ends only with the slot empty.
    if (!job_) return;
    lock.unlock();
    std::exception_ptr error;
    try {
      job_();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    job_ = nullptr;
    error_ = error;
    changed_.notify_all();
  }
}

}  // namespace well
