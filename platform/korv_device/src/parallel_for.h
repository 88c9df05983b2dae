// Runs work(0) ... work(count - 1) on up to `threads` threads, the calling
// one among them, and returns when all are done. Over USB every request
// waits a round trip; requests on separate connections wait together.
#ifndef KORV_DEVICE_PARALLEL_FOR_H
#define KORV_DEVICE_PARALLEL_FOR_H

#include <stddef.h>

#include <functional>

namespace korv {

void ParallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& work);

}  // namespace korv

#endif
