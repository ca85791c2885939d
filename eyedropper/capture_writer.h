// Writing the capture file on a worker thread, so that the overlay can show the capture from
// memory meanwhile.
#pragma once

#include <functional>
#include <future>

#include <QImage>
#include <QObject>
#include <QString>

namespace velquor {

class CaptureWriter : public QObject {
  public:
    // Starts writing `image` to `path` (write_capture_png) on a worker thread. The image is
    // only read there; Qt's implicit sharing lets the overlay draw the same pixels meanwhile.
    CaptureWriter(QImage image, QString path);
    // Waits for the worker.
    ~CaptureWriter() override;
    CaptureWriter(const CaptureWriter&) = delete;
    CaptureWriter& operator=(const CaptureWriter&) = delete;

    // Blocks until the file is written; throws the write's Error where it failed.
    void wait() const;

    // Runs `handler` on this object's thread, from its event loop, once a write has failed.
    void on_failure(std::function<void()> handler) { on_failure_ = std::move(handler); }

  private:
    std::function<void()> on_failure_;
    std::shared_future<void> written_;
};

}  // namespace velquor
