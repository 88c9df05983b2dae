// libgpod stops the whole process (g_assert) on some damaged photo
// databases instead of answering an error; this walks the chunk structure
// first so that only a sound file reaches it.
#ifndef KORV_DEVICE_ARTWORK_DATABASE_CHECK_H
#define KORV_DEVICE_ARTWORK_DATABASE_CHECK_H

#include <string>

namespace korv {

class ArtworkDatabaseCheck {
 public:
  // Whether every chunk of an ArtworkDB / Photo Database file ("mhfd" and
  // below) lies within its parent and the file, and so does every string.
  static bool IsSound(const std::string& data);
};

}  // namespace korv

#endif
