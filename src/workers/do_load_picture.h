// The thumbnail worker of one picture category: asks the window which
// picture comes next, makes its thumbnail (from the disk cache, or from the
// device through ranged reads) and hands it back, until the window says
// every picture is loaded or a new device choice or detection has retired
// its generation. The camera roll and the photos each have their own. It
// holds its device: a new detection or a pulled device releases the
// device only when the worker lets it go.
#ifndef TABFERRO_WORKERS_DO_LOAD_PICTURE_H
#define TABFERRO_WORKERS_DO_LOAD_PICTURE_H

#include <wx/string.h>
#include <wx/thread.h>

#include <memory>
#include <string>

#include "workers/picture_channel.h"

class Device;
class LoadPictureInfo;
class wxEvtHandler;

// The device a thumbnail worker reads from, and what tells its pictures
// apart in the thumbnail cache (the device's identifier).
struct PictureDevice {
  std::shared_ptr<Device> device;
  std::string id;
};

class DoLoadPicture : public wxThread {
 public:
  // generation: the channel's when the worker is made.
  DoLoadPicture(wxEvtHandler* target, PictureChannel& channel, int generation, PictureDevice device)
      : wxThread(wxTHREAD_DETACHED),
        target_(target),
        channel_(channel),
        generation_(generation),
        device_(std::move(device)) {}

  // Makes the thumbnail of info.path of the worker's device into info.
  void LoadOnePictureFromDevice(LoadPictureInfo& info);

 protected:
  ExitCode Entry() override;

 private:
  bool Current() const;

  wxEvtHandler* const target_;
  PictureChannel& channel_;
  const int generation_;
  const PictureDevice device_;
};

#endif
