// The program's icon: one drawing on a square of 32 units, painted at the size asked. The window
// icon (32 x 32, carried by the program) and the desktop menu's icons (PNGs of several sizes and
// a scalable SVG, installed by tools/menu.sh) all come from it, each painted at its own size.
#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art.h"

namespace art {

namespace {

constexpr double kUnits = 32;  // the drawing's square

// Paints the icon into the square (0, 0, size, size).
void drawIcon(QPainter& p, double size)
{
    const double scale = size / kUnits;
    // Outlines grow more slowly than the picture, so that a large icon keeps fine lines; at
    // 32 pixels a unit is a pixel.
    const double line = 1 / std::sqrt(scale);
    p.save();
    p.scale(scale, scale);
    QLinearGradient g(0, 0, 0, kUnits);
    g.setColorAt(0, QColor(90, 160, 255));
    g.setColorAt(1, QColor(40, 80, 210));
    p.setPen(QPen(QColor(20, 40, 120), 1 * line));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 7, 7);
    // four white keys and three black ones at the bottom
    p.setPen(QPen(QColor(30, 30, 50), 0.8 * line));
    p.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(3.5 + i * 6.3, 21, 6.3, 8.5));
    p.setBrush(QColor(20, 20, 25));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(8 + i * 6.3, 21, 3.4, 4.8));
    drawEighthSymbol(p, QPointF(13, 15), 13, QColor(255, 215, 40));
    p.restore();
}

QImage iconPicture(int size)
{
    QImage img = newImage(size, size);
    QPainter p(&img);
    prepare(p);
    drawIcon(p, size);
    return img;
}

bool writeSvgIcon(const QString& path, int size)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setTitle(QStringLiteral("Tastevolo"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    prepare(p);
    drawIcon(p, size);
    return p.end() && QFileInfo(path).size() > 0;
}

} // namespace

void addIconPictures(Jobs& jobs)
{
    jobs.push_back({QStringLiteral("res/ICON/30001.png"), [] { return iconPicture(32); }});
}

int writeMenuIcons(const QString& outDir, const QList<int>& sizes)
{
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "tv_gen_pictures: cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    const QDir out(outDir);
    for (int size : sizes) {
        const QString path = out.filePath(QStringLiteral("tastevolo-%1.png").arg(size));
        if (!iconPicture(size).save(path, "PNG")) {
            std::fprintf(stderr, "tv_gen_pictures: %s could not be written\n", qPrintable(path));
            return 1;
        }
    }
    // The scalable icon: the same drawing at the largest size, as vectors.
    const QString svg = out.filePath(QStringLiteral("tastevolo.svg"));
    if (!writeSvgIcon(svg, sizes.isEmpty() ? int(kUnits) : *std::max_element(sizes.begin(), sizes.end()))) {
        std::fprintf(stderr, "tv_gen_pictures: %s could not be written\n", qPrintable(svg));
        return 1;
    }
    return 0;
}

} // namespace art
