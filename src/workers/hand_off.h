// The one way a worker thread asks the window thread to act and waits until
// it has. The worker holds the hand-off's mutex from before it queues the
// event until it waits, so the window's handler (which must lock the same
// mutex first) cannot signal before the worker listens.
#ifndef TABFERRO_WORKERS_HAND_OFF_H
#define TABFERRO_WORKERS_HAND_OFF_H

#include <wx/event.h>
#include <wx/thread.h>

// Worker side: queue the event to the window and wait for its answer. The
// window takes ownership of the event.
inline void HandOffAndWait(wxEvtHandler* window, wxThreadEvent* event, wxMutex& lock,
                           wxCondition& answered) {
  wxMutexLocker hold(lock);
  window->QueueEvent(event);
  answered.Wait();
}

// Worker side, for a hand-off that two workers may wait on at once (a
// retired thumbnail worker beside its successor): the worker waits until
// its own record says it was answered, whichever worker a signal woke.
inline void HandOffAndWaitFor(wxEvtHandler* window, wxThreadEvent* event, wxMutex& lock,
                              wxCondition& answered, const bool& answered_flag) {
  wxMutexLocker hold(lock);
  window->QueueEvent(event);
  while (!answered_flag) answered.Wait();
}

// Window side: lives for the whole handler, so the worker is answered on
// every path through it, also when the handler decides to do nothing.
class HandOffAnswer {
 public:
  HandOffAnswer(wxMutex& lock, wxCondition& answered) : lock_(lock), answered_(answered) {
    lock_.Lock();
  }
  // The answer to HandOffAndWaitFor: sets the worker's flag and wakes every
  // waiter, so that the one it belongs to sees it.
  HandOffAnswer(wxMutex& lock, wxCondition& answered, bool& answered_flag)
      : HandOffAnswer(lock, answered) {
    answered_flag_ = &answered_flag;
  }
  ~HandOffAnswer() {
    if (answered_flag_) {
      *answered_flag_ = true;
      answered_.Broadcast();
    } else {
      answered_.Signal();
    }
    lock_.Unlock();
  }
  HandOffAnswer(const HandOffAnswer&) = delete;
  HandOffAnswer& operator=(const HandOffAnswer&) = delete;

 private:
  wxMutex& lock_;
  wxCondition& answered_;
  bool* answered_flag_ = nullptr;
};

#endif
