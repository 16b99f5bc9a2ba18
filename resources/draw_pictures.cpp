// Draws the sketch of the main window, the application icon and the close
// glyph:
//     draw_pictures <resources folder>
// Built on request only (target draw_pictures); the PNGs it writes are kept
// in the repository. Everything is drawn without antialiasing, so the sketch
// holds only white, black, pure red and pure blue.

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

QImage Sketch()
{
    QImage image(289, 204, QImage::Format_RGB888);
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

QImage Icon()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 0));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setPen(QPen(red, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 20), QPointF(56, 50));
    const QPointF c(46, 10), foot(38.6, 38.9);
    p.setPen(QPen(blue, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, foot);
    p.setPen(QPen(black, 2));
    p.setBrush(white);
    p.drawEllipse(c, 5, 5);
    return image;
}

// The close glyph of the close button: a dark red cross.
QImage CloseGlyph()
{
    QImage image(24, 24, QImage::Format_ARGB32);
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
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool ok = Sketch().save(folder + "/skizze.png") && Icon().save(folder + "/abstand.png")
        && CloseGlyph().save(folder + "/schliessen.png");
    return ok ? 0 : 1;
}
