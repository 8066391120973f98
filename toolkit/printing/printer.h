// The drawing device of a printer page. It opens the default printer of the profile (the
// "Device" entry of [windows]: device, driver, port) or one given by name, runs one print job
// through the driver's escapes with the abort dialog shown while it spools, and can call the
// driver's own set-up dialog. Every failure is reported in a box captioned "printer", or is
// silent where nothing is to be told; callers draw regardless, and on a printer that did not
// open drawing has no effect.
//
// The program follows one order: new Printer(), StartDocument, Height() and Width() for the
// layout, the page's drawing, NewPage(), EndDocument (always, whatever StartDocument gave),
// delete. One job runs at a time: while one runs (its abort procedure pumps messages, so the
// program's windows keep working), another printer's StartDocument and EndDocument do nothing
// and give 0; JobRunning() lets a caller skip the request altogether.
#pragma once

#include <cstdint>

#include "toolkit/drawing/drawing_device.h"

namespace toolkit {

class Window;

class Printer : public DrawingDevice {
  public:
    static constexpr int kNameSize = 40;

    // The default printer of the profile.
    Printer();
    Printer(const char* deviceName, const char* driverName, const char* portName);
    ~Printer() override;

    // 1 when the job started, 0 otherwise. The document name is kept, not copied, until
    // EndDocument. parent, disabled while the job runs, may be null.
    int StartDocument(const char* documentName, Window* parent);
    // Always 1.
    int NewPage();
    // 1 when the driver took the end of the document, 0 otherwise; parent enabled again, the
    // abort dialog gone.
    int EndDocument(Window* parent);
    void Abort();
    // 1 when the driver's set-up entry was called, 0 otherwise.
    int SetupDriver(Window* parent);

    const char* DeviceName() const { return deviceName; }
    const char* DriverName() const { return driverName; }
    const char* PortName() const { return portName; }
    // Whether a job of any printer is running now.
    static bool JobRunning();
    // Ends the running job, whichever printer runs it, as its dialog's Cancel does; nothing when
    // none runs. The job's EndDocument then gives 0.
    static void AbortRunningJob();

  private:
    void ReadDefaultPrinter();
    void Open();
    // Whether a job of another printer runs, so that this one must leave the job state alone.
    bool AnotherJobRuns() const;

    char deviceName[kNameSize] = {};
    char portName[kNameSize] = {};
    char driverName[kNameSize] = {};
    std::int32_t failed = 0;
};

}  // namespace toolkit
