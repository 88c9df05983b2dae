// Runs the copies of an export's next items on helper threads, ahead of the
// export that names and commits them one by one, in order, on its own
// thread. Over USB each copy waits on round trips to the phone: several at
// once keep the cable busy, and a picture is converted on one core while
// the next ones arrive. Only the export's thread reports progress: it
// passes on every step a copy made, in order, when it gets to that copy,
// and a stop it is told reaches every copy at its next step.
//
// With one thread there are no helpers: each copy runs when the export
// waits for it, on the export's thread, and reports its steps as it makes
// them.
#ifndef TABFERRO_EXPORT_COPY_AHEAD_H
#define TABFERRO_EXPORT_COPY_AHEAD_H

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CopyAhead {
 public:
  // What the export's thread does with a step of the copy it waits for:
  // false stops the export.
  using Report = std::function<bool(int step)>;

  // How one copy tells how far it got, and hears that it should stop.
  class Progress {
   public:
    // Step 0 to 10000; false once the copies are to stop.
    bool Step(int step);

   private:
    friend class CopyAhead;
    explicit Progress(CopyAhead* owner) : owner_(owner) {}
    CopyAhead* owner_;
    std::vector<int> steps_;          // not yet reported; owner's mutex
    bool stop_ = false;               // owner's mutex
    const Report* inline_ = nullptr;  // reporting as it goes, on the export's thread
  };

  // One item's copy.
  using Work = std::function<void(Progress& progress)>;

  // threads: copies at once; with more than one, on helpers started at the
  // first Add.
  explicit CopyAhead(size_t threads);
  // Stops the copies and waits for the helpers.
  ~CopyAhead();
  CopyAhead(const CopyAhead&) = delete;
  CopyAhead& operator=(const CopyAhead&) = delete;

  size_t threads() const { return threads_; }
  // Queues the copy of item index; copies start in the order of index.
  void Add(size_t index, Work work);
  // Waits until the copy of item index (added) has ended and forgets it,
  // reporting each of its steps in order. After a report's false, the
  // copies still under way are stopped and the rest are not reported; Wait
  // then answers false once this copy has ended.
  bool Wait(size_t index, const Report& report);
  // Stops every copy, drops those not started and waits for the others to
  // give up; the ones that ended are forgotten too.
  void StopAll();

 private:
  struct Job {
    explicit Job(CopyAhead* owner) : progress(owner) {}
    Work work;
    Progress progress;
    bool started = false;
    bool ended = false;
  };

  void Help();
  // Runs a job that was taken with the lock held; takes it again after.
  void Run(Job* job, std::unique_lock<std::mutex>& lock);

  const size_t threads_;
  std::mutex mutex_;
  // A job was added, stepped or ended.
  std::condition_variable changed_;
  std::map<size_t, std::unique_ptr<Job>> jobs_;
  size_t running_ = 0;
  bool closing_ = false;
  std::vector<std::thread> helpers_;
};

#endif
