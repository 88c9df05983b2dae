#include "workers/do_load_photo_picture.h"

#include "workers/app_data.h"

DoLoadPhotoPicture::DoLoadPhotoPicture(wxEvtHandler* target, int generation, PictureDevice device)
    : DoLoadPicture(target, AppData::photo_pictures_, generation, std::move(device)) {}
