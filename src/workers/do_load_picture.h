// The thumbnail worker of one picture category: asks the window which
// picture comes next, makes its thumbnail (from the disk cache, or from the
// device through ranged reads) and hands it back, until the window says
// every picture is loaded or a new device choice or detection has retired
// its generation. The camera roll and the photos each have their own.
#ifndef TABFERRO_WORKERS_DO_LOAD_PICTURE_H
#define TABFERRO_WORKERS_DO_LOAD_PICTURE_H

#include <wx/thread.h>

#include "workers/picture_channel.h"

class LoadPictureInfo;
class wxEvtHandler;

class DoLoadPicture : public wxThread {
 public:
  // generation: the channel's when the worker is made.
  DoLoadPicture(wxEvtHandler* target, PictureChannel& channel, int generation)
      : wxThread(wxTHREAD_DETACHED), target_(target), channel_(channel), generation_(generation) {}

  // Makes the thumbnail of info.path of the selected device into info.
  void LoadOnePictureFromDevice(LoadPictureInfo& info);

 protected:
  ExitCode Entry() override;

 private:
  bool Current();

  wxEvtHandler* const target_;
  PictureChannel& channel_;
  const int generation_;
};

#endif
