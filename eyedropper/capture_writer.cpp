/*
 * Runs write_capture_png on a worker thread and keeps its outcome in a shared future.
 */
#include "eyedropper/capture_writer.h"

#include <QMetaObject>

#include "eyedropper/capture_png.h"

namespace velquor {

CaptureWriter::CaptureWriter(QImage image, QString path) {
    written_ =
        std::async(std::launch::async, [this, image = std::move(image), path = std::move(path)] {
            try {
                write_capture_png(image, path);
            } catch (...) {
                // Queued to this object: dropped if it is gone by then.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (on_failure_) on_failure_();
                    },
                    Qt::QueuedConnection);
                // Leaves the error in the future, so each wait() throws it.
                throw;
            }
        }).share();
}

// Only waits, without get(), so a failed write cannot throw out of the destructor.
CaptureWriter::~CaptureWriter() { written_.wait(); }

void CaptureWriter::wait() const { written_.get(); }

}  // namespace velquor
