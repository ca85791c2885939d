// Draws the program's pictures: the window icon bin/48_ico.ico (16, 32, 48 and 256 pixels),
// the eyedropper button image bin/absorb_color.png and the instructions picture
// bin/instruc_p.png, plus the 48-pixel icon for the desktop entry. Run by
// scripts/make-resources:
//   velquor_make_resources BIN_DIR PACKAGING_DIR
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTransform>

namespace {

// ---- the icon: a fan of colour-card strips --------------------------------------------------

QImage icon_image(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before anything is painted with
    // blending.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are in a 48 by 48 grid whatever the size. At 16 pixels the scale is
    // 1/3, and a strip 9 units wide covers 3 pixels.
    painter.scale(size / 48.0, size / 48.0);

    const QColor strips[] = {QColor(0xE6, 0x3B, 0x2E), QColor(0xF2, 0x9C, 0x1F),
                             QColor(0xF5, 0xD3, 0x2C), QColor(0x3F, 0xA3, 0x4D),
                             QColor(0x2B, 0x7B, 0xC9), QColor(0x7A, 0x4C, 0xB5)};
    // Six strips fanned out clockwise from upright, the last one on top.
    const QPointF pivot(10, 40);
    // The angles run 70, 56, 42, 28, 14, 0. Positive angles turn clockwise, since y points down,
    // so the first strip leans furthest right and the last stands upright over the others.
    for (int i = 0; i < 6; ++i) {
        // translate and rotate add to the current transform; without save and restore each strip
        // would start from the position and angle of the one before.
        painter.save();
        painter.translate(pivot);
        painter.rotate(70 - i * 14);
        // Centred on x = 0 and reaching from y = -37 to 1, so the pivot at the origin lies just
        // inside the lower end.
        const QRectF strip(-4.5, -37, 9, 38);
        // Thicker at the smallest size: there 0.9 units is 0.3 of a pixel, where 0.7 would be
        // about 0.23 and fainter still.
        painter.setPen(QPen(QColor(40, 40, 40), size <= 16 ? 0.9 : 0.7));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(strip, 1.5, 1.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(strips[i]);
        // Ends at y = -10.8, which leaves a white border around the colour and a white field
        // towards the pivot.
        painter.drawRect(QRectF(-3.3, -35.8, 6.6, 25));
        painter.restore();
    }
    // The rivet that holds the fan together.
    painter.setPen(QPen(QColor(40, 40, 40), 0.8));
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    painter.drawEllipse(pivot, 2.6, 2.6);
    return image;
}

void put16(QByteArray& out, std::uint16_t v) {
    // Low byte first, as the .ico format stores its numbers: 0x0120 is written as 20 01.
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}
void put32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

// A 32-bit DIB as an .ico entry holds it: bottom-up BGRA rows, then the 1-bit mask.
QByteArray dib_entry(const QImage& source) {
    // The rows are read as QRgb below, which is valid only for a 32-bit layout with the alpha not
    // premultiplied.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    // A mask row is one bit per pixel, padded to a multiple of 4 bytes: a width of 16 gives 4
    // bytes, and 48 gives 79 / 32 = 2 words, or 8 bytes.
    const int mask_stride = ((w + 31) / 32) * 4;
    QByteArray out;
    // The 40-byte BITMAPINFOHEADER: its own size, width, height, one plane, 32 bits per pixel, no
    // compression, the size of the data, and four fields left at 0. The order and widths are fixed
    // by the format.
    put32(out, 40);
    put32(out, std::uint32_t(w));
    put32(out, std::uint32_t(2 * h));  // colour rows and mask rows
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    // Colour bytes plus mask bytes. For 16 by 16 that is 1024 + 64 = 1088.
    put32(out, std::uint32_t(w * h * 4 + mask_stride * h));
    for (int i = 0; i < 4; ++i) put32(out, 0);
    // Starts from the last row, because a DIB with a positive height is stored bottom-up.
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    // The mask follows in the same bottom-up order, so that its rows match the colour rows.
    for (int y = h - 1; y >= 0; --y) {
        // Starts as zeros, meaning opaque, which also settles the padding bits. A bit is set just
        // for fully transparent pixels; partial transparency is left to the alpha byte. The
        // leftmost pixel has the highest bit: x = 10 sets 0x20 in byte 1.
        QByteArray mask_row(mask_stride, '\0');
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0) mask_row[x / 8] = char(mask_row[x / 8] | (0x80 >> (x % 8)));
        out.append(mask_row);
    }
    return out;
}

QByteArray png_bytes(const QImage& image) {
    QByteArray bytes;
    // The buffer writes into bytes, which is declared first and so outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An .ico with one entry per size: DIBs for the small sizes, PNG for 256 as Windows expects.
QByteArray ico_file(const std::vector<QImage>& images) {
    std::vector<QByteArray> entries;
    // The images are encoded before the directory is written, because each directory entry states
    // its image's size and offset.
    for (const QImage& image : images)
        entries.push_back(image.width() >= 256 ? png_bytes(image) : dib_entry(image));
    QByteArray out;
    // The file header: a reserved 0, type 1 for an icon, and the number of images.
    put16(out, 0);
    put16(out, 1);
    put16(out, std::uint16_t(images.size()));
    // The first image starts after the 6-byte header and 16 bytes per directory entry: with four
    // images, at 70. The loop then moves the offset on by each image's size.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        // Width and height have one byte each, and 0 stands for 256. The width is written for
        // both, so the images must be square.
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(size >= 256 ? 0 : size));
        // No palette, then a reserved byte; after them come one plane and 32 bits per pixel.
        out.append('\0');
        out.append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, std::uint32_t(entries[i].size()));
        put32(out, offset);
        offset += std::uint32_t(entries[i].size());
    }
    // Must follow the directory's order, or the offsets would point into the wrong images.
    for (const QByteArray& entry : entries) out.append(entry);
    return out;
}

// ---- the eyedropper button: a pipette drawn across the square --------------------------------

QImage pipette_image(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 30.0, size / 30.0);
    // Puts the origin at the centre of the 30 by 30 grid, so that the rotation turns about it and
    // the parts can be given symmetrically about x = 0, with the bulb at negative y.
    painter.translate(15, 15);
    painter.rotate(45);  // the tube runs from the bulb at the top right to the tip bottom left
    const QColor ink(45, 45, 45);

    // Rubber bulb.
    painter.setPen(QPen(ink, 1.0));
    painter.setBrush(QColor(0x33, 0x33, 0x33));
    painter.drawRoundedRect(QRectF(-3.6, -14.5, 7.2, 7.5), 3.4, 3.4);
    // Collar.
    painter.setBrush(QColor(0x88, 0x88, 0x88));
    // Starts at -7.2, just over the bulb's lower end at -7, and stops at -4.8, where the tube
    // begins, so no gap shows between the parts.
    painter.drawRect(QRectF(-4.6, -7.2, 9.2, 2.4));
    // Glass tube, half filled with colour, narrowing to the tip.
    QPainterPath tube;
    tube.moveTo(-2.4, -4.8);
    tube.lineTo(2.4, -4.8);
    tube.lineTo(2.4, 6.5);
    tube.lineTo(0.7, 11.5);
    tube.lineTo(-0.7, 11.5);
    tube.lineTo(-2.4, 6.5);
    tube.closeSubpath();
    painter.setBrush(QColor(0xE8, 0xF1, 0xF8));
    painter.drawPath(tube);
    QPainterPath liquid;
    // Inset by 0.6 from the tube's sides, which keeps the glass visible around the colour. It is
    // drawn after the tube because it lies on top.
    liquid.moveTo(-1.8, 1.5);
    liquid.lineTo(1.8, 1.5);
    liquid.lineTo(1.8, 6.4);
    liquid.lineTo(0.4, 10.8);
    liquid.lineTo(-0.4, 10.8);
    liquid.lineTo(-1.8, 6.4);
    liquid.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE6, 0x3B, 0x2E));
    painter.drawPath(liquid);
    // A drop leaving the tip.
    painter.drawEllipse(QPointF(0, 14.2), 1.3, 1.3);
    return image;
}

// ---- the instructions picture ---------------------------------------------------------------

class Page {
  public:
    // A page is filled from top to bottom. y_ is where the next element starts; the drawing
    // methods begin there and then move it down, so the order of calls is the order on the page.
    // The height is not known beforehand, so the canvas is 2000 pixels tall, which the content
    // must fit into, and finish cuts it.
    explicit Page(int width) : width_(width), image_(width, 2000, QImage::Format_RGB32) {
        image_.fill(Qt::white);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
    }

    QFont font(int pixels, bool bold = false) const {
        // Where this font is not installed Qt substitutes another, and line breaks and the
        // picture's height may then change.
        QFont f(QStringLiteral("Noto Sans CJK SC"));
        // A size in pixels, not points, keeps the layout independent of the screen's resolution.
        f.setPixelSize(pixels);
        f.setBold(bold);
        return f;
    }

    void title(const QString& text) {
        painter_.setPen(QColor(0x20, 0x20, 0x20));
        paragraph(text, font(17, true), 0, Qt::AlignHCenter);
        y_ += 4;
    }

    void heading(const QString& text) {
        y_ += 6;
        const QFont f = font(13, true);
        // The band follows the font's height; centring the text shares the 4 extra pixels above
        // and below it.
        const int h = QFontMetrics(f).height() + 4;
        painter_.fillRect(QRect(margin, y_, width_ - 2 * margin, h), QColor(0xF5, 0xF5, 0xF5));
        painter_.fillRect(QRect(margin, y_, 3, h), QColor(0x2B, 0x7B, 0xC9));
        painter_.setPen(QColor(0x10, 0x10, 0x10));
        painter_.setFont(f);
        // Drawn as a single line without wrapping, so a heading must be short enough for the page.
        painter_.drawText(QRect(margin + 8, y_, width_, h), Qt::AlignVCenter | Qt::AlignLeft, text);
        y_ += h + 4;
    }

    // A numbered step: the number in a small disc, the text wrapped beside it.
    void step(int number, const QString& text) {
        const QFont f = font(12);
        const int disc = 15;
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QColor(0x2B, 0x7B, 0xC9));
        // The disc and its number are placed at y_ without moving it, so the paragraph below
        // starts level with them.
        painter_.drawEllipse(QRect(margin + 2, y_ + 1, disc, disc));
        painter_.setPen(Qt::white);
        painter_.setFont(font(10, true));
        painter_.drawText(QRect(margin + 2, y_ + 1, disc, disc), Qt::AlignCenter,
                          QString::number(number));
        // paragraph sets the font but not the pen, so the text would otherwise come out white like
        // the number.
        painter_.setPen(QColor(0x20, 0x20, 0x20));
        // An indent of 23 pixels clears the disc, and wrapped lines keep it too.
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
        // The narrow column at the left is for row numbers. With it the sheet ends at 12 + 20 +
        // 202 = 234, inside the page's 284 pixels.
        const int x0 = margin + 6, head_w = 20;
        const int col[] = {70, 40, 92};
        const QString heads[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        // Column B is left empty to show that the value is taken from the last used column, not
        // from the second.
        const QString cells[3][3] = {
            {QStringLiteral("朱红"), QString(), QStringLiteral("255,76,0")},
            {QStringLiteral("天蓝"), QString(), QStringLiteral("135,206,235")},
            {QStringLiteral("……"), QString(), QStringLiteral("……")}};
        painter_.setFont(f);
        painter_.setBrush(Qt::NoBrush);
        int x = x0 + head_w;
        painter_.setPen(QColor(0x90, 0x90, 0x90));
        for (int c = 0; c < 3; ++c) {
            painter_.fillRect(QRect(x, y_, col[c], row_h), QColor(0xE8, 0xE8, 0xE8));
            painter_.drawRect(QRect(x, y_, col[c], row_h));
            painter_.setPen(QColor(0x40, 0x40, 0x40));
            painter_.drawText(QRect(x, y_, col[c], row_h), Qt::AlignCenter, heads[c]);
            // Back to grey for the next cell's frame, after the darker pen of the letter.
            painter_.setPen(QColor(0x90, 0x90, 0x90));
            x += col[c];
        }
        for (int r = 0; r < 3; ++r) {
            // One row further down, because the column letters take the first.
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
                // Leaves 4 pixels free on both sides, so the text does not touch the frame.
                painter_.drawText(QRect(x + 4, y, col[c] - 8, row_h),
                                  Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight),
                                  cells[r][c]);
                x += col[c];
            }
        }
        // One row of letters and three of data, then a gap.
        y_ += row_h * 4 + 8;
    }

    // The two result rows: RGB above, HSV below, the nearest colour at the left.
    void result_rows() {
        const QFont f = font(10);
        const int x0 = margin + 4, head_w = 40, cell_w = 70, h = 30, gap = 4;
        // Fixed sample colours for the illustration; no distance is worked out here.
        const QColor rgb[] = {QColor(255, 76, 0), QColor(240, 86, 56), QColor(255, 117, 0)};
        const QColor hsv[] = {QColor(255, 76, 0), QColor(255, 70, 31), QColor(230, 69, 0)};
        const QString names[2][3] = {
            {QStringLiteral("最近"), QStringLiteral("第二"), QStringLiteral("第三")},
            {QStringLiteral("最近"), QStringLiteral("第二"), QStringLiteral("第三")}};
        painter_.setBrush(Qt::NoBrush);
        for (int row = 0; row < 2; ++row) {
            painter_.setFont(f);
            // The second row lies h + gap = 34 pixels below the first.
            const int y = y_ + row * (h + gap);
            painter_.fillRect(QRect(x0, y, head_w, h), QColor(0xF5, 0xF5, 0xF5));
            painter_.setPen(QColor(0x90, 0x90, 0x90));
            painter_.drawRect(QRect(x0, y, head_w, h));
            painter_.setPen(QColor(0x10, 0x10, 0x10));
            painter_.drawText(QRect(x0, y, head_w, h), Qt::AlignCenter,
                              row == 0 ? QStringLiteral("RGB\n模式") : QStringLiteral("HSV\n模式"));
            for (int slot = 0; slot < 3; ++slot) {
                const QColor colour = row == 0 ? rgb[slot] : hsv[slot];
                // The cells start at x = 54, 128 and 202, each 70 wide with a gap of 4, so the
                // last ends at 272, within the right margin.
                const QRect cell(x0 + head_w + gap + slot * (cell_w + gap), y, cell_w, h);
                painter_.fillRect(cell, colour);
                // The name is written in the inverse of the cell's colour: 255,76,0 gives
                // 0,179,255.
                painter_.setPen(
                    QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue()));
                painter_.setFont(font(10, true));
                painter_.drawText(cell, Qt::AlignCenter, names[row][slot]);
                painter_.setFont(f);
            }
        }
        y_ += 2 * h + gap + 6;
        // An arrow under the cells: nearest at the left.
        const int left = x0 + head_w + gap, right = left + 3 * cell_w + 2 * gap;
        painter_.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.2));
        painter_.drawLine(left + 4, y_ + 4, right - 4, y_ + 4);
        // This stroke and the next form the arrowhead at the left end, pointing to the nearest
        // colour.
        painter_.drawLine(left + 4, y_ + 4, left + 9, y_ + 1);
        painter_.drawLine(left + 4, y_ + 4, left + 9, y_ + 7);
        painter_.setFont(font(10));
        // Both labels use the same rectangle; their alignment sends them to opposite ends.
        painter_.drawText(QRect(left, y_ + 6, right - left, 16), Qt::AlignLeft,
                          QStringLiteral("越近"));
        painter_.drawText(QRect(left, y_ + 6, right - left, 16), Qt::AlignRight,
                          QStringLiteral("越远"));
        // Covers the arrow and the labels, which end 22 pixels down, and a little space.
        y_ += 24;
    }

    QImage finish() {
        y_ += margin;
        // Painting has to end before the image is taken, and the page cannot be drawn on
        // afterwards.
        painter_.end();
        // Cuts the tall canvas down to the height used, bottom margin included.
        return image_.copy(0, 0, width_, y_);
    }

  private:
    static constexpr int margin = 6;

    // Wraps `text` (CJK text breaks between any two characters) into the page's width.
    void paragraph(const QString& text, const QFont& f, int indent, Qt::Alignment align) {
        painter_.setFont(f);
        // The width is what remains between the margins after the indent: for a step, 284 - 12 -
        // 23 = 249. The height is just a generous bound, as the real one comes back in used.
        const QRect area(margin + indent, y_, width_ - 2 * margin - indent, 2000);
        QRect used;
        painter_.drawText(area, int(align) | Qt::TextWordWrap, text, &used);
        // QRect's bottom is its last row inside, so one more is the first free row. A text that
        // wraps to more lines pushes down what follows by itself.
        y_ = used.bottom() + 1;
    }

    int width_;
    // Declared before painter_, so the painter is destroyed first and does not outlive the image
    // it paints on.
    QImage image_;
    QPainter painter_;
    int y_ = 8;
};

QImage instructions_image() {
    // The narrow width decides where lines wrap; the sample tables have fixed widths chosen to fit
    // it, so a smaller page would cut them off.
    Page page(284);
    page.title(QStringLiteral("Velquor 使用说明"));
    page.text(
        QStringLiteral("给出一个颜色和一张色卡，按“确定”，"
                       "即可找到色卡中与它最相近的标准颜色名称。"));

    page.heading(QStringLiteral("一、给出颜色（三种方式）"));
    page.step(1, QStringLiteral("在 R、G、B 三个框中输入数值（0～255），颜色块随输入变化。"));
    page.step(2, QStringLiteral("单击 R、G、B 右边的颜色块，在“颜色选择器”中选色。"));
    page.step(3, QStringLiteral("单击吸管按钮，窗口暂时隐去，再单击屏幕上任意一点，"
                                "即取该点的颜色。"));

    page.heading(QStringLiteral("二、选择色卡（三种方式）"));
    page.step(1, QStringLiteral("单击“颜色标准”右边的下拉框，选择内置色卡"
                                "（中国传统颜色、中国建筑色卡、日本传统颜色）。"));
    page.step(2, QStringLiteral("单击“选择文件”，选取一个 .xlsx 或 .xls 工作簿。"));
    page.step(3, QStringLiteral("把 .xlsx 或 .xls 工作簿文件拖到主窗口上。"));

    page.heading(QStringLiteral("三、色卡格式"));
    page.text(QStringLiteral(
        "只读第一个工作表，没有标题行：A 列是颜色名称，"
        "最后一个使用的列是该颜色的“R,G,B”，三个数值用英文逗号隔开。第一行就是第一种颜色。"));
    // Placed directly after the text that describes the format, as the tables carry no caption of
    // their own.
    page.card_sheet();

    page.heading(QStringLiteral("四、查看结果"));
    page.text(
        QStringLiteral("按“确定”后，两行结果格显示最相近的三种颜色，"
                       "格子涂成该颜色，并写出名称和 RGB 值："));
    page.text(QStringLiteral("上行（RGB 模式）：按加权 RGB 距离最相近；"));
    page.text(QStringLiteral("下行（HSV 模式）：按 HSV 距离最相近。"));
    page.text(QStringLiteral("每行最左边的一格最相近。"));
    page.result_rows();
    page.text(QStringLiteral("色卡来源为网络流传版本，请注意核查。"));
    return page.finish();
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The file is opened first, as || evaluates from the left. write returns the number of bytes
    // or -1, so the comparison catches a short write as well as a failed one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool save(const QImage& image, const QString& path) {
    // The format is named explicitly, so it does not depend on the path's suffix.
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before fonts and text are used. It also takes out the options Qt knows, such as
    // -platform, so the count below sees the program's name and the two folders.
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: velquor_make_resources BIN_DIR PACKAGING_DIR\n");
        return 2;
    }
    // The folders are not created here; they must exist, or the first write into them fails.
    const QDir bin(args[1]), packaging(args[2]);
    std::vector<QImage> icons;
    // The order here is the order of the entries in the .ico file.
    for (int size : {16, 32, 48, 256}) icons.push_back(icon_image(size));
    // && stops at the first failure, which has already been reported; files written before it stay
    // in place. The exit code is 0 for success, 1 for a failed write and 2 for wrong arguments.
    const bool ok = write(bin.filePath(QStringLiteral("48_ico.ico")), ico_file(icons)) &&
                    save(pipette_image(30), bin.filePath(QStringLiteral("absorb_color.png"))) &&
                    save(instructions_image(), bin.filePath(QStringLiteral("instruc_p.png"))) &&
                    save(icon_image(48), packaging.filePath(QStringLiteral("velquor-48.png")));
    return ok ? 0 : 1;
}
