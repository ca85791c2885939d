/*
 * Builds the instructions page as one image by walking the blocks of instructions::kPage in order
 * and handing each to the Page method for its kind. Page keeps a running height, y_: a drawing
 * method starts there and leaves it below what it drew, so the order of calls is the order on the
 * page. The painter's pen, brush and font also carry over from one call to the next, so a method
 * sets the ones it depends on. finish() comes last, as it ends the painting and cuts the tall
 * canvas down to the height used.
 */
#include "generators/pictures/instructions_page.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include "app/controls/contrast.h"
#include "app/instructions/instructions_text.h"
#include "match/measures.h"

namespace velquor::pictures {
namespace {

// A string_view need not end in a NUL, so the length is passed along with the pointer.
QString qt_text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The canvas is 2000 pixels tall from the start and does not grow; anything drawn below that is
// lost, so the whole page must fit within it.
class Page {
  public:
    explicit Page(int width) : width_(width), image_(width, 2000, QImage::Format_RGB32) {
        // A new QImage holds uninitialised pixels, so the ground has to be painted before anything
        // else.
        image_.fill(Qt::white);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
    }

    QFont font(int pixels, bool bold = false) const {
        QFont f(QStringLiteral("Noto Sans CJK SC"));
        // Sizes are in pixels, not points, so the text keeps its proportion to the pixel distances
        // used here whatever the image's resolution setting.
        f.setPixelSize(pixels);
        f.setBold(bold);
        return f;
    }

    void title(const QString& text) {
        painter_.setPen(QColor(0x20, 0x20, 0x20));
        paragraph(text, font(17, true), 0, Qt::AlignHCenter);
        y_ += 4;
    }

    // The text is drawn on a single line without wrapping, and the band is as tall as one line of
    // the font plus 4, so a heading must be short enough for the page's width.
    void heading(const QString& text) {
        y_ += 6;
        const QFont f = font(13, true);
        const int h = QFontMetrics(f).height() + 4;
        painter_.fillRect(QRect(margin, y_, width_ - 2 * margin, h), QColor(0xF5, 0xF5, 0xF5));
        painter_.fillRect(QRect(margin, y_, 3, h), QColor(0x2B, 0x7B, 0xC9));
        painter_.setPen(QColor(0x10, 0x10, 0x10));
        painter_.setFont(f);
        painter_.drawText(QRect(margin + 8, y_, width_, h), Qt::AlignVCenter | Qt::AlignLeft, text);
        y_ += h + 4;
    }

    // A numbered step: the number in a small disc, the text wrapped beside it.
    void step(int number, const QString& text) {
        const QFont f = font(12);
        const int disc = 15;
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QColor(0x2B, 0x7B, 0xC9));
        painter_.drawEllipse(QRect(margin + 2, y_ + 1, disc, disc));
        painter_.setPen(Qt::white);
        painter_.setFont(font(10, true));
        painter_.drawText(QRect(margin + 2, y_ + 1, disc, disc), Qt::AlignCenter,
                          QString::number(number));
        painter_.setPen(QColor(0x20, 0x20, 0x20));
        // The disc covers x from 8 to 22 and the indent of 23 starts the text at 29. Only the text
        // moves y_, so the next block's place depends on the wrapped lines and not on the disc.
        paragraph(text, f, disc + 8, Qt::AlignLeft);
        y_ += 3;
    }

    void text(const QString& text) {
        painter_.setPen(QColor(0x20, 0x20, 0x20));
        paragraph(text, font(12), 4, Qt::AlignLeft);
        y_ += 3;
    }

    // The card format: a small worksheet with names in column A and "R,G,B" in the last column.
    void card_sheet() {
        const QFont f = font(11);
        const QFontMetrics fm(f);
        const int row_h = fm.height() + 4;
        const int x0 = margin + 6, head_w = 20;
        const int col[] = {70, 40, 92};
        const QString heads[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        const QString cells[3][3] = {
            {QStringLiteral("朱红"), QString(), QStringLiteral("255,76,0")},
            {QStringLiteral("天蓝"), QString(), QStringLiteral("135,206,235")},
            {QStringLiteral("……"), QString(), QStringLiteral("……")}};
        painter_.setFont(f);
        // drawRect fills with the current brush, and step() leaves a blue one; without this reset
        // the cells would be painted over in blue.
        painter_.setBrush(Qt::NoBrush);
        int x = x0 + head_w;
        painter_.setPen(QColor(0x90, 0x90, 0x90));
        for (int c = 0; c < 3; ++c) {
            painter_.fillRect(QRect(x, y_, col[c], row_h), QColor(0xE8, 0xE8, 0xE8));
            painter_.drawRect(QRect(x, y_, col[c], row_h));
            painter_.setPen(QColor(0x40, 0x40, 0x40));
            painter_.drawText(QRect(x, y_, col[c], row_h), Qt::AlignCenter, heads[c]);
            painter_.setPen(QColor(0x90, 0x90, 0x90));
            x += col[c];
        }
        for (int r = 0; r < 3; ++r) {
            // The column letters take the first row's height, so sheet row r lies r + 1 heights
            // below y_.
            const int y = y_ + row_h * (r + 1);
            painter_.fillRect(QRect(x0, y, head_w, row_h), QColor(0xE8, 0xE8, 0xE8));
            painter_.drawRect(QRect(x0, y, head_w, row_h));
            painter_.setPen(QColor(0x40, 0x40, 0x40));
            painter_.drawText(QRect(x0, y, head_w, row_h), Qt::AlignCenter, QString::number(r + 1));
            x = x0 + head_w;
            for (int c = 0; c < 3; ++c) {
                painter_.setPen(QColor(0x90, 0x90, 0x90));
                painter_.drawRect(QRect(x, y, col[c], row_h));
                painter_.setPen(QColor(0x10, 0x10, 0x10));
                painter_.drawText(QRect(x + 4, y, col[c] - 8, row_h),
                                  Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight),
                                  cells[r][c]);
                x += col[c];
            }
        }
        // Four row heights are the letters and the three sheet rows; the 8 is the space beneath.
        y_ += row_h * 4 + 8;
    }

    // The result rows, one for each measure with its header, the nearest colour at the left.
    void result_rows() {
        const QFont f = font(10);
        const int x0 = margin + 4, head_w = 40, cell_w = 70, h = 30, gap = 4;
        // Sample colours near 朱红 (255, 76, 0), as each row might find them.
        const QColor samples[][kSlots] = {
            {QColor(255, 76, 0), QColor(240, 86, 56), QColor(255, 117, 0)},
            {QColor(255, 76, 0), QColor(255, 70, 31), QColor(230, 69, 0)},
            {QColor(255, 76, 0), QColor(250, 80, 20), QColor(242, 90, 10)},
        };
        const QString names[kSlots] = {QStringLiteral("最近"), QStringLiteral("第二"),
                                       QStringLiteral("第三")};
        const int rows = static_cast<int>(kMeasures.size());
        // As in card_sheet(), a brush left by step() would otherwise fill the header boxes.
        painter_.setBrush(Qt::NoBrush);
        for (int row = 0; row < rows; ++row) {
            painter_.setFont(f);
            const int y = y_ + row * (h + gap);
            painter_.fillRect(QRect(x0, y, head_w, h), QColor(0xF5, 0xF5, 0xF5));
            painter_.setPen(QColor(0x90, 0x90, 0x90));
            painter_.drawRect(QRect(x0, y, head_w, h));
            painter_.setPen(QColor(0x10, 0x10, 0x10));
            painter_.drawText(QRect(x0, y, head_w, h), Qt::AlignCenter,
                              qt_text(kMeasures[static_cast<std::size_t>(row)].header));
            for (int slot = 0; slot < kSlots; ++slot) {
                // There are three sets of samples, so a fourth measure would show the first set
                // again (3 % 3 = 0).
                const QColor colour = samples[row % 3][slot];
                const QRect cell(x0 + head_w + gap + slot * (cell_w + gap), y, cell_w, h);
                painter_.fillRect(cell, colour);
                // The complement, or black or white where it would not read, as the cells draw it.
                const Colour8 fill{std::uint8_t(colour.red()), std::uint8_t(colour.green()),
                                   std::uint8_t(colour.blue())};
                const Colour8 ink = app::legible_text_colour(
                    {std::uint8_t(255 - fill.r), std::uint8_t(255 - fill.g),
                     std::uint8_t(255 - fill.b)},
                    fill);
                painter_.setPen(QColor(ink.r, ink.g, ink.b));
                painter_.setFont(font(10, true));
                painter_.drawText(cell, Qt::AlignCenter, names[slot]);
                painter_.setFont(f);
            }
        }
        // The gap stands only between rows: three rows would take 3 * 30 + 2 * 4 = 98, and 6 more
        // before the arrow.
        y_ += rows * h + (rows - 1) * gap + 6;
        // An arrow under the cells: nearest at the left.
        const int left = x0 + head_w + gap, right = left + 3 * cell_w + 2 * gap;
        painter_.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.2));
        painter_.drawLine(left + 4, y_ + 4, right - 4, y_ + 4);
        painter_.drawLine(left + 4, y_ + 4, left + 9, y_ + 1);
        painter_.drawLine(left + 4, y_ + 4, left + 9, y_ + 7);
        painter_.setFont(font(10));
        // Both labels use the same rectangle and differ only in alignment, so they share one line
        // at opposite ends of the arrow.
        painter_.drawText(QRect(left, y_ + 6, right - left, 16), Qt::AlignLeft,
                          QStringLiteral("越近"));
        painter_.drawText(QRect(left, y_ + 6, right - left, 16), Qt::AlignRight,
                          QStringLiteral("越远"));
        y_ += 24;
    }

    // The painter is ended before the image is copied, so no drawing method may be called
    // afterwards. The copy owns its pixels and outlives the Page.
    QImage finish() {
        y_ += margin;
        painter_.end();
        return image_.copy(0, 0, width_, y_);
    }

  private:
    static constexpr int margin = 6;

    // Wraps `text` (CJK text breaks between any two characters) into the page's width.
    void paragraph(const QString& text, const QFont& f, int indent, Qt::Alignment align) {
        // The pen is left as the caller set it, so each caller chooses the text colour first.
        painter_.setFont(f);
        const QRect area(margin + indent, y_, width_ - 2 * margin - indent, 2000);
        QRect used;
        painter_.drawText(area, int(align) | Qt::TextWordWrap, text, &used);
        // bottom() is the last row inside the rectangle, so one more gives the first free row:
        // text 20 high from y 8 has its bottom at 27, and y_ becomes 28.
        y_ = used.bottom() + 1;
    }

    int width_;
    QImage image_;
    // Declared after image_ so that it is destroyed first; a painter must not outlive the image it
    // paints on.
    QPainter painter_;
    int y_ = 8;
};

}  // namespace

// Qt needs a QGuiApplication in place before this is called, since fonts are measured and drawn.
QImage instructions_page_image() {
    using instructions::BlockKind;
    // The figures use fixed widths, and the widest ends at x 272, so a narrower page would cut
    // into its margin or the figure itself.
    Page page(284);
    for (const instructions::Block& block : instructions::kPage) {
        // A kind without a case here would draw nothing and leave no gap, so a new BlockKind needs
        // its own case.
        switch (block.kind) {
            case BlockKind::title:
                page.title(qt_text(block.text));
                break;
            case BlockKind::text:
                page.text(qt_text(block.text));
                break;
            case BlockKind::heading:
                page.heading(qt_text(block.text));
                break;
            case BlockKind::step:
                page.step(block.number, qt_text(block.text));
                break;
            case BlockKind::card_sheet_figure:
                page.card_sheet();
                break;
            case BlockKind::result_rows_text:
                for (const std::string& line : instructions::rows_text())
                    page.text(QString::fromStdString(line));
                break;
            case BlockKind::result_rows_figure:
                page.result_rows();
                break;
        }
    }
    return page.finish();
}

}  // namespace velquor::pictures
