// The X server's screen read through its shared-memory extension (MIT-SHM): the server writes
// the pixels straight into memory that it shares with this program, where a plain read sends
// them through its socket (33 MB at 3840x2160, most of the time a capture takes).
#pragma once

#include <cstdint>
#include <memory>

#include <QImage>
#include <QRect>

struct xcb_connection_t;

namespace velquor {

class ShmScreenCapture {
  public:
    // Null where the program does not run on X11, where the display cannot take memory as a
    // descriptor (version 1.2 of the extension) or has no 24-bit true-colour root window, and
    // where QT_X11_NO_MITSHM is set. A display on another machine refuses the memory itself:
    // capture() then gives a null image.
    static std::unique_ptr<ShmScreenCapture> open();
    ~ShmScreenCapture();
    ShmScreenCapture(const ShmScreenCapture&) = delete;
    ShmScreenCapture& operator=(const ShmScreenCapture&) = delete;

    // Makes the memory for the next capture of `area` ready: the last capture's, where its image
    // is gone, or else new memory, which the server reads `area` into once (it is read again at
    // the capture), so that the capture itself costs only the server's copy.
    void prepare(QRect area);

    // `area` of the root window, in device pixels, as Format_RGB32 in memory that the image
    // owns. Null where the server refuses it; the caller then captures another way.
    QImage capture(QRect area);

  private:
    struct Segment;
    ShmScreenCapture(xcb_connection_t* connection, std::uint32_t root);
    bool holds_free_segment(QSize size) const;
    // Has the server write `area` of the root window into `segment`; false where it refuses.
    bool read_into(const Segment& segment, QRect area) const;

    xcb_connection_t* xcb_;  // Qt's connection to the display
    std::uint32_t root_;     // the root window of its first screen
    std::shared_ptr<Segment> segment_;
};

}  // namespace velquor
