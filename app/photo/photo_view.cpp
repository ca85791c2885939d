/*
 * Turns mouse, wheel and key input into a place for the photo and an aimed pixel, and paints the
 * photo there. Changes of place go through place_at, which holds the photo in the view, aims
 * again, asks for a repaint and tells the on_placed_ handler. The aimed pixel is the one under
 * pointer_ plus nudge_, and aim() hands it to the loupe. The loupe holds the sample size and the
 * reference white, which a click reads back to work out the picked colour. Handlers may be unset,
 * so each is tested before its call.
 */
#include "app/photo/photo_view.h"

#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/error.h"
#include "eyedropper/area_pixels.h"
#include "eyedropper/loupe.h"
#include "eyedropper/overlay_keyboard.h"

namespace velquor::app {

namespace {

// Neutral, so that the photo's colours are judged against no tint.
const QColor kBackground(96, 96, 96);

}  // namespace

QString photo_loupe_hint() {
    return QStringLiteral("单击取色 · 滚轮缩放 · 0 适合窗口 · 中键或空格+拖动 平移");
}

PhotoView::PhotoView(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole exposed area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is down and the loupe would not follow
    // the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    loupe_ = new Loupe(photo_, this);
    loupe_->set_hint(photo_loupe_hint());
    loupe_->hide();
}

void PhotoView::show_photo(QImage photo) {
    photo_ = std::move(photo);  // the loupe keeps its reference to photo_ itself
    reduced_ = QImage();
    // No place has a zoom of 0, so reduced() scales the new photo even when its zoom equals the
    // last one's.
    reduced_zoom_ = 0;
    nudge_ = QPoint();
    fit();
}

void PhotoView::fit() {
    const double ratio = devicePixelRatioF();
    // The view is measured in device pixels, as the zoom is: at a ratio of 1.5, a view 800 wide
    // counts as 1200, and a photo 2400 wide gets 0.5 if its width decides.
    const double zoom = fit_zoom(photo_.size(), QSize(static_cast<int>(width() * ratio),
                                                      static_cast<int>(height() * ratio)));
    // Set before place_at, whose on_placed_ handler may ask fitted().
    fitted_ = true;
    place_at({{0, 0}, zoom});
}

void PhotoView::zoom_by(int steps, QPointF about) {
    const double zoom = photo_zoom_after(place_.zoom, steps);
    // At the end of the list the same value comes back, so an exact comparison is enough, and the
    // place stays as it was.
    if (zoom == place_.zoom) return;
    fitted_ = false;
    place_at(zoomed_about(place_, zoom, about, devicePixelRatioF()));
}

void PhotoView::place_at(PhotoPlace place) {
    // Must come before aim(), which works out the pixel from place_.
    place_ = held_in_view(place, photo_.size(), QSizeF(size()), devicePixelRatioF());
    aim();
    update();
    if (on_placed_) on_placed_();
}

void PhotoView::resizeEvent(QResizeEvent*) {
    if (fitted_)
        fit();
    else
        place_at(place_);
}

const QImage& PhotoView::reduced() {
    if (reduced_zoom_ != place_.zoom) {
        // At least one pixel each way: a photo 3 high at 0.1 would round to 0 and leave no image
        // to draw.
        const QSize size(std::max(1, static_cast<int>(std::lround(photo_.width() * place_.zoom))),
                         std::max(1, static_cast<int>(std::lround(photo_.height() * place_.zoom))));
        reduced_ = photo_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        reduced_zoom_ = place_.zoom;
    }
    return reduced_;
}

void PhotoView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), kBackground);
    if (photo_.isNull()) return;
    const double ratio = devicePixelRatioF();
    const double scale = place_.zoom / ratio;
    const QRectF target(place_.origin, QSizeF(photo_.size()) * scale);
    if (place_.zoom < 1) {
        const QImage& shown = reduced();
        // The reduced image is already in device pixels, so dividing by the ratio alone gives its
        // logical size. Using its rounded size rather than `target` avoids stretching it again.
        painter.drawImage(QRectF(place_.origin, QSizeF(shown.size()) / ratio), shown);
        return;
    }
    // From 100 % on, each photo pixel a block of its own colour, and only those in view drawn.
    const QRectF visible = target & QRectF(event->rect());
    if (visible.isEmpty()) return;
    const QPointF first = (visible.topLeft() - place_.origin) / scale;
    const QPointF last = (visible.bottomRight() - place_.origin) / scale;
    // QRect takes its last corner as included, hence the -1: a span from 2.3 to 5.2 covers pixels
    // 2 to 5. The intersection drops what rounding adds beyond the photo.
    const QRect source = QRect(QPoint(static_cast<int>(std::floor(first.x())),
                                      static_cast<int>(std::floor(first.y()))),
                               QPoint(static_cast<int>(std::ceil(last.x())) - 1,
                                      static_cast<int>(std::ceil(last.y())) - 1)) &
                         photo_.rect();
    // Worked back from whole pixels, so that a block cut by the edge of the exposed area keeps its
    // full size and position.
    const QRectF drawn(place_.origin + QPointF(source.topLeft()) * scale,
                       QSizeF(source.size()) * scale);
    painter.drawImage(drawn, photo_, source);
}

void PhotoView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF position = event->position();
    if (pan_from_) {
        panned_ = true;
        const QPointF delta = position - *pan_from_;
        // Each move counts from the one before, so after a drag against the photo's limit, turning
        // back moves the photo at once.
        pan_from_ = position;
        place_at({place_.origin + delta, place_.zoom});
    }
    pointer_ = position;
    // A nudge counts from where the pointer rests, so a real move drops it.
    nudge_ = QPoint();
    aim();
}

void PhotoView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && space_held_)) {
        pan_from_ = event->position();
        panned_ = false;
        setCursor(Qt::ClosedHandCursor);
    }
}

void PhotoView::mouseReleaseEvent(QMouseEvent* event) {
    if (pan_from_) {
        const bool was_left = event->button() == Qt::LeftButton;
        if (event->button() == Qt::MiddleButton || was_left) {
            pan_from_.reset();
            // Space may have gone up or down during the drag, when the key handlers leave the
            // cursor alone.
            setCursor(space_held_ ? Qt::OpenHandCursor : Qt::CrossCursor);
        }
        return;  // a drag that panned picks nothing
    }
    if (event->button() != Qt::LeftButton || !on_pick_) return;
    const std::optional<QPoint> pixel = pixel_for_click(event->position());
    if (!pixel) return;
    // The mean comes from the photo's own pixels; the white's correction is applied to it last.
    const Colour8 mean = sample_at(photo_, *pixel, loupe_->sample().side).mean;
    const std::optional<ReferenceWhite>& white = loupe_->reference_white();
    on_pick_(white ? white->corrected(mean) : mean);
}

void PhotoView::wheelEvent(QWheelEvent* event) {
    const int steps = wheel_.take(event->angleDelta().y());
    if (steps != 0) {
        if (event->modifiers() & Qt::ControlModifier)
            step_sample(steps);
        else
            zoom_by(steps, event->position());
    }
    // Accepted even when no step came of it, so that the parent does not get the wheel event as
    // well.
    event->accept();
}

void PhotoView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space) {
        // A held key repeats; only the first press counts, and keyReleaseEvent skips repeated
        // releases likewise.
        if (!event->isAutoRepeat()) {
            space_held_ = true;
            if (!pan_from_) setCursor(Qt::OpenHandCursor);
        }
    } else if (key == Qt::Key_0 && event->modifiers() == Qt::NoModifier) {
        fit();
    } else if (const int steps = sample_step(key); steps != 0) {
        step_sample(steps);
    } else if (const QPoint step = nudge_of(key, event->modifiers()); !step.isNull()) {
        nudge(step);
    } else {
        // Keys not used here go to the base class, and the return skips accept(), so a parent can
        // still act on them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PhotoView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        space_held_ = false;
        if (!pan_from_) setCursor(Qt::CrossCursor);
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void PhotoView::leaveEvent(QEvent*) { loupe_->hide(); }

void PhotoView::take_white_at(QPointF position) {
    const std::optional<QPoint> pixel = pixel_for_click(position);
    if (!pixel) throw Error("the white must be taken on the photo");
    // The sample as it is, never an already corrected one.
    loupe_->set_reference_white(
        ReferenceWhite(sample_at(photo_, *pixel, loupe_->sample().side).mean));
    if (on_aimed_) on_aimed_();
    if (on_white_) on_white_();
}

void PhotoView::take_white() { take_white_at(pointer_); }

void PhotoView::drop_white() {
    // With no white set, nothing changes and the handlers stay quiet.
    if (!loupe_->reference_white()) return;
    loupe_->set_reference_white(std::nullopt);
    if (on_aimed_) on_aimed_();
    if (on_white_) on_white_();
}

void PhotoView::nudge(QPoint delta) {
    const QPoint pixel = aimed_pixel() + delta;
    // A step off the photo is refused whole, so nudge_ never piles up past the edge and the way
    // back answers at once.
    if (!photo_.rect().contains(pixel)) return;
    nudge_ += delta;
    aim();
}

void PhotoView::step_sample(int steps) {
    if (loupe_->step_sample(steps) && on_aimed_) on_aimed_();
}

QPoint PhotoView::aimed_pixel() const {
    return photo_pixel_at(place_, pointer_, devicePixelRatioF()) + nudge_;
}

std::optional<QPoint> PhotoView::pixel_for_click(QPointF position) const {
    const QPoint pixel = photo_pixel_at(place_, position, devicePixelRatioF()) + nudge_;
    if (!photo_.rect().contains(pixel)) return std::nullopt;
    return pixel;
}

void PhotoView::aim() {
    const QPoint pixel = aimed_pixel();
    // Both tests are needed: a photo larger than the view has pixels under a pointer that is
    // outside the view.
    const bool on_photo = photo_.rect().contains(pixel) && rect().contains(pointer_.toPoint());
    loupe_->setVisible(on_photo && !pan_from_);
    if (!on_photo) return;
    // Compared before the loupe gets the new pixel. The loupe is aimed even when the pixel is the
    // same, since at 1600 % the pointer can move within one pixel's block.
    const bool moved = pixel != loupe_->aimed();
    loupe_->aim(pixel, QPoint(static_cast<int>(std::floor(pointer_.x())),
                              static_cast<int>(std::floor(pointer_.y()))));
    if (moved && on_aimed_) on_aimed_();
}

}  // namespace velquor::app
