#include "export/copy_ahead.h"

#include <system_error>

bool CopyAhead::Progress::Step(int step) {
  if (inline_) {
    if (!stop_ && !(*inline_)(step)) stop_ = true;
    return !stop_;
  }
  std::lock_guard<std::mutex> lock(owner_->mutex_);
  steps_.push_back(step);
  owner_->changed_.notify_all();
  return !stop_;
}

CopyAhead::CopyAhead(size_t threads) : threads_(threads < 1 ? 1 : threads) {}

CopyAhead::~CopyAhead() {
  StopAll();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void CopyAhead::Add(size_t index, Work work) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<Job>& job = jobs_[index];
    job.reset(new Job(this));
    job->work = std::move(work);
  }
  // A helper that cannot be made leaves the copies to the ones there are,
  // or, with none, to Wait.
  while (threads_ > 1 && helpers_.size() < threads_) {
    try {
      helpers_.emplace_back(&CopyAhead::Help, this);
    } catch (const std::system_error&) {
      break;
    }
  }
  changed_.notify_all();
}

void CopyAhead::Run(Job* job, std::unique_lock<std::mutex>& lock) {
  job->started = true;
  ++running_;
  lock.unlock();
  job->work(job->progress);
  lock.lock();
  job->ended = true;
  --running_;
  changed_.notify_all();
}

void CopyAhead::Help() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    Job* next = nullptr;
    changed_.wait(lock, [&] {
      for (auto& entry : jobs_) {
        if (!entry.second->started) {
          next = entry.second.get();
          break;
        }
      }
      return closing_ || next;
    });
    if (closing_) return;
    Run(next, lock);
  }
}

bool CopyAhead::Wait(size_t index, const Report& report) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto found = jobs_.find(index);
  if (found == jobs_.end()) return true;
  Job* job = found->second.get();
  bool go_on = true;
  if (!job->started && helpers_.empty()) {
    job->progress.inline_ = &report;
    Run(job, lock);
    go_on = !job->progress.stop_;
  }
  for (;;) {
    changed_.wait(lock, [job] { return job->ended || !job->progress.steps_.empty(); });
    std::vector<int> steps;
    steps.swap(job->progress.steps_);
    for (int step : steps) {
      if (!go_on) break;
      lock.unlock();
      go_on = report(step);
      lock.lock();
      // The copies under way hear it at their next step.
      if (!go_on)
        for (auto& entry : jobs_) entry.second->progress.stop_ = true;
    }
    if (job->ended && job->progress.steps_.empty()) break;
  }
  jobs_.erase(index);
  return go_on;
}

void CopyAhead::StopAll() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (auto entry = jobs_.begin(); entry != jobs_.end();) {
    entry->second->progress.stop_ = true;
    if (!entry->second->started) {
      entry = jobs_.erase(entry);
    } else {
      ++entry;
    }
  }
  changed_.wait(lock, [this] { return running_ == 0; });
  jobs_.clear();
}
