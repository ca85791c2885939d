// What the whole-run tests share: a stand-in for the main window, a window that puts known
// colours on the screen, and a way to act inside the eyedropper's nested wait.
#pragma once

#include <exception>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/colour8.h"

// Readable failures for Qt's texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace velquor {

class absorb_color;
class Eyedropper;

// The main window as the eyedropper sees it; it records each pick and each failure reported.
class TestMainWindow : public QWidget {
  public:
    struct Pick {
        QString text;
        int r, g, b;
        bool window_minimised;  // the window's state when the pick arrived
    };

    TestMainWindow();
    // From now on records what `eyedropper` reports.
    void watch(Eyedropper& eyedropper);
    void record_pick(Colour8 colour);
    void record_failure(const std::exception& failure);

    struct Failure {
        std::string message;
        bool window_minimised;  // the window's state when the failure arrived
    };
    std::vector<Pick> picks;
    std::vector<Failure> failures;
};

// A screen-sized window that shows a pattern with a different colour at every device pixel,
// and patches of the colours named below.
class PatternWindow : public QWidget {
  public:
    PatternWindow();
    // The colour the pattern gives the device pixel `p`.
    QColor colour_at(QPoint p) const { return pattern_.pixelColor(p); }
    QSize device_size() const { return pattern_.size(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QImage pattern_;
};

struct Patch {
    const char* text;
    int r, g, b;
    QPoint centre;  // in device pixels
};
extern const std::vector<Patch> kPatches;
// Where the pattern shows a checkerboard of black and white device pixels, as large as a patch.
extern const QPoint kCheckerboardCentre;

// Logical position of a device pixel on the primary screen.
QPoint logical(QPoint device);

struct RunRecord {
    bool overlay_seen = false;
    QString png;  // the overlay's capture file
};

// One eyedropper run; `during` is called inside the run's wait once the overlay is on the
// screen, and must end the run (by a pick, say). An overlay still open after 30 s is closed
// and counted as a failure, so that a broken run cannot hang the tests.
RunRecord run_eyedropper(Eyedropper& eyedropper, const std::function<void(absorb_color&)>& during);

// Real pointer events through the X server: xdotool with these arguments.
void xdotool(const QStringList& arguments);

}  // namespace velquor
