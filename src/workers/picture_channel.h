// What one picture category's thumbnail worker and the window share: the
// generation (a device choice or a new detection starts a new one and
// retires the workers of the old) and the two hand-offs, which picture
// comes next and its thumbnail. The camera roll and the photos each have
// one. The generation is an atomic, never a lock held while a picture
// loads: a retired worker still reading from a stalled device must not
// keep a device choice waiting.
#ifndef TABFERRO_WORKERS_PICTURE_CHANNEL_H
#define TABFERRO_WORKERS_PICTURE_CHANNEL_H

#include <wx/thread.h>

#include <atomic>

struct PictureChannel {
  PictureChannel(int request, int result) : request_id(request), result_id(result) {}
  PictureChannel(const PictureChannel&) = delete;
  PictureChannel& operator=(const PictureChannel&) = delete;

  // The generation now.
  int Generation() const { return generation.load(); }
  // Starts a new generation: the workers of the old one end.
  void Retire() { ++generation; }

  const int request_id;  // thread event: which picture next
  const int result_id;   // thread event: its thumbnail
  std::atomic<int> generation{0};
  wxMutex begin_lock;
  wxCondition begin_cond{begin_lock};
  wxMutex end_lock;
  wxCondition end_cond{end_lock};
};

#endif
