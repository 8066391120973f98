// A drawing device that records into a metafile, in memory or into a file, so that one drawing
// routine can make a scalable picture; and the transfer of such a picture to the clipboard.
#pragma once

#include "toolkit/drawing/drawing_device.h"
#include "win/gdi.h"
#include "win/user.h"

namespace toolkit {

class MetaDevice : public DrawingDevice {
  public:
    // A null file name records into memory. Drawing code sees a device of width x height.
    MetaDevice(const char* fileName, int width, int height);
    // Neither ends the recording nor deletes the metafile: Close hands it over first.
    ~MetaDevice() override = default;

    // Ends the recording; the metafile is the caller's from now on. Nothing more is drawn here.
    win::HMETAFILE Close();

    // Puts the metafile on the clipboard as a picture of the suggested size width x height, half
    // a millimetre a unit, and beeps to tell the user it is there. The clipboard owns the
    // metafile afterwards. Nothing is reported when any step fails.
    static void CopyToClipboard(win::HWND window, win::HMETAFILE metafile, int width, int height);
};

}  // namespace toolkit
