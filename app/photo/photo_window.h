// "图片取色": a window of its own that shows a photo opened, dropped or pasted, with the
// eyedropper's loupe, sampling and keys over it (photo_view.h). A left click picks the sampled
// colour into the main window and the window stays open for the next pick; Esc or Ctrl+W
// close it. An image file dropped on it opens there. "以此为白" in the photo's menu (or W) takes
// the sample under the pointer as the photo's white, until "取消白点校正".
#pragma once

#include <functional>

#include <QImage>
#include <QString>
#include <QWidget>

#include "core/colour8.h"
#include "eyedropper/pixel_namer.h"

class QLabel;
class QMenu;

namespace velquor {
class LoupeReadout;
}

namespace velquor::app {

class PhotoView;

class PhotoWindow : public QWidget {
    Q_OBJECT
  public:
    // `open_file` opens a dropped file, as the main window opens one (its failures in a box).
    PhotoWindow(std::function<void(const QString& path)> open_file, QWidget* parent = nullptr);

    // Shows `photo` (32-bit sRGB, as read_photo gives it) fitted to the window; `name` names it
    // in the title.
    void show_photo(QImage photo, const QString& name);

    // The loupe names the sampled colour by `namer` from now on, or says `note` in its place.
    void name_with(PixelNamer namer);
    void note_in_loupe(const QString& note);

    // The photo's menu at `at` (the view's own pixels): "以此为白", "取消白点校正", "适合窗口".
    // The caller owns it.
    QMenu* create_photo_menu(QPoint at);
    // "以此为白" at `position`: a colour too dark to be a white says so on the status line.
    void take_white_at(QPointF position);

    PhotoView* view() const { return view_; }
    QLabel* status_label() const { return status_; }

  signals:
    // A left click on the photo: the sample's colour.
    void picked(velquor::Colour8 colour);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void update_status();

    std::function<void(const QString&)> open_file_;
    PhotoView* view_ = nullptr;
    QLabel* status_ = nullptr;
    LoupeReadout* readout_ = nullptr;
    QString name_;
    QString white_note_;  // why the last "以此为白" took no white
};

}  // namespace velquor::app
