// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the sketch of the main window, the application icon and the close
// glyph:
//     draw_pictures <resources folder>
// Built on request only (target draw_pictures); the PNGs it writes are kept
// in the repository. The sketch is drawn without antialiasing, so it holds
// only white, black, pure red and pure blue.
//
// The sketch and the glyph are drawn once more at twice their size, as
// name@2x.png, for high-density screens: the same drawing in the same logical
// coordinates, on an image of twice the pixels. The icon is drawn at each size
// of the desktop's icon theme, as icons/abstand-<size>.png, up to the 192 and
// 512 pixels that a phone asks of an installed web page, and once more for
// the page as a maskable icon, icons/maskable-512.png.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

const QColor black(0, 0, 0), red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255);

// g runs from (0, 40) to the bottom right corner of the 289 x 204 picture.
const QPointF gStart(0, 40), gEnd(288, 203);

QPointF OnG(double x)
{
    return { x, gStart.y() + (gEnd.y() - gStart.y()) * (x - gStart.x()) / (gEnd.x() - gStart.x()) };
}

QPointF Foot(QPointF c)
{
    const QPointF d = gEnd - gStart;
    const double t = QPointF::dotProduct(c - gStart, d) / QPointF::dotProduct(d, d);
    return gStart + t * d;
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(black, 1));
    p.drawLine(from, to);
    const QLineF back(to, from);
    for (double turn : { -25.0, 25.0 }) {
        QLineF head = back;
        head.setLength(9);
        head.setAngle(back.angle() + turn);
        p.drawLine(head);
    }
}

void Point(QPainter& p, QPointF at)
{
    p.setPen(QPen(black, 1));
    p.setBrush(white);
    p.drawEllipse(at, 3, 3);
    p.setBrush(Qt::NoBrush);
}

QFont LetterFont(int pixels)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// An image of size logical pixels at the given density, to be painted in
// logical coordinates.
QImage Canvas(QSize size, int density, QImage::Format format)
{
    QImage image(size * density, format);
    image.setDevicePixelRatio(density);
    return image;
}

QImage Sketch(int density)
{
    QImage image = Canvas({ 289, 204 }, density, QImage::Format_RGB888);
    image.fill(white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    const QPointF a = OnG(60), b = OnG(250), c(250, 22), foot = Foot(c);

    p.setPen(QPen(red, 2));
    p.drawLine(gStart, gEnd);

    QPen dashed(black, 1, Qt::DashLine);
    p.setPen(dashed);
    p.drawLine(c, OnG(18));
    p.drawLine(c, OnG(125));
    p.drawLine(c, b);

    p.setPen(QPen(blue, 2));
    p.drawLine(c, foot);

    // The right angle at the foot: an arc between g and the perpendicular,
    // with a dot inside.
    const QLineF alongG(foot, gStart), up(foot, c);
    p.setPen(QPen(black, 1));
    p.drawArc(QRectF(foot - QPointF(13, 13), QSizeF(26, 26)), int(alongG.angle() * 16),
        int(-(alongG.angle() - up.angle()) * 16));
    const QLineF bisector
        = QLineF::fromPolar(7, (alongG.angle() + up.angle()) / 2).translated(foot);
    p.drawEllipse(bisector.p2(), 1, 1);

    // The vectors C -> A and u = A -> B, the latter just beside g.
    QLineF toA(c, a);
    toA.setLength(toA.length() - 4);  // the head touches A's circle
    Arrow(p, toA.p1(), toA.p2());
    const QPointF beside(4, -7);
    Arrow(p, a + beside, b + beside + QPointF(-8, -4.5));

    for (const QPointF& point : { a, b, c })
        Point(p, point);

    p.setPen(black);
    p.setFont(LetterFont(15));
    p.drawText(QPointF(a.x() - 6, a.y() + 20), "A");
    p.drawText(QPointF(b.x() - 18, b.y() + 16), "B");
    p.drawText(QPointF(c.x() + 8, c.y() + 5), "C");
    p.setPen(red);
    p.drawText(QPointF(268, 182), "g");
    p.setPen(blue);
    const QPointF middle = (c + foot) / 2;
    p.drawText(middle + QPointF(8, 4), "d");
    p.setFont(LetterFont(10));
    p.drawText(middle + QPointF(17, 8), "min");
    return image;
}

// The pen widths of the icon at one size, in pixels. Scaled with the picture,
// the lines would blur into a smudge at the small sizes and turn heavy at the
// large ones; the 64 pixel icon is the original drawing. The small tiles fill
// their square, so that C's ring stays whole above g.
struct TIconStrokes {
    int size;
    double margin, g, d, ring, radius;
};

constexpr TIconStrokes iconStrokes[] = {
    { 16, 0, 2, 1.5, 1, 2 },
    { 22, 0, 2.5, 2, 1, 2.5 },
    { 24, 0, 2.5, 2, 1, 2.5 },
    { 32, 1, 3, 2.5, 1.5, 3 },
    { 48, 2, 4, 3, 1.5, 4 },
    { 64, 2, 5, 4, 2, 5 },
    { 128, 4, 9, 7, 3, 9 },
    { 256, 8, 16, 13, 5, 17 },
    { 192, 6, 12.5, 10, 4, 13 },
    { 512, 16, 32, 26, 10, 34 },
};

// The maskable icon's drawing: the icon's without a margin, at three
// quarters of the width, so that it stays whole within the circle of 80
// percent that a phone's mask may leave.
constexpr TIconStrokes maskableStrokes = { 384, 0, 24, 19.5, 7.5, 25.5 };

// The icon: C above the line g (red), with its distance d (blue) to g, on a
// yellow tile. Drawn in the coordinates of the 64 pixel icon; only the pens
// follow the size.
QImage Icon(const TIconStrokes& strokes)
{
    const double scale = strokes.size / 64.0;
    QImage image(strokes.size, strokes.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const auto at = [scale](QPointF point) { return point * scale; };
    const double tile = strokes.size - 2 * strokes.margin;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 0));
    p.drawRoundedRect(QRectF(strokes.margin, strokes.margin, tile, tile), 10 * scale, 10 * scale);
    const QPointF gFrom(8, 20), gTo(56, 50), c(46, 10);
    p.setPen(QPen(red, strokes.g, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(gFrom), at(gTo));
    // d meets g at a right angle, in the foot of the perpendicular from C.
    const QPointF along = gTo - gFrom;
    const QPointF foot
        = gFrom + QPointF::dotProduct(c - gFrom, along) / QPointF::dotProduct(along, along) * along;
    p.setPen(QPen(blue, strokes.d, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(c), at(foot));
    p.setPen(QPen(black, strokes.ring));
    p.setBrush(white);
    p.drawEllipse(at(c), strokes.radius, strokes.radius);
    return image;
}

// The icon as a phone shows an installed page: the yellow of the tile filling
// the square to its edges, which the phone's mask cuts to its own shape, the
// drawing in its middle.
QImage MaskableIcon()
{
    constexpr int size = 512;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor(255, 255, 0));
    QPainter p(&image);
    const QImage drawing = Icon(maskableStrokes);
    p.drawImage((size - drawing.width()) / 2, (size - drawing.height()) / 2, drawing);
    return image;
}

// The close glyph of the close button: a dark red cross.
QImage CloseGlyph(int density)
{
    QImage image = Canvas({ 24, 24 }, density, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(19, 19));
    p.drawLine(QPointF(19, 5), QPointF(5, 19));
    return image;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = folder.mkpath(QStringLiteral("icons"));
    for (const TIconStrokes& strokes : iconStrokes)
        ok = ok
            && Icon(strokes).save(
                folder.filePath(QStringLiteral("icons/abstand-%1.png").arg(strokes.size)));
    ok = ok && MaskableIcon().save(folder.filePath(QStringLiteral("icons/maskable-512.png")));
    for (int density : { 1, 2 }) {
        const QString suffix = density == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
        // The sketch has a handful of colours: as a palette image it decodes in
        // a third of the time the same pixels take in RGB, in a smaller file.
        ok = ok
            && Sketch(density)
                   .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
                   .save(folder.filePath("skizze" + suffix))
            && CloseGlyph(density).save(folder.filePath("schliessen" + suffix));
    }
    return ok ? 0 : 1;
}
