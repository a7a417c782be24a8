// The 40-key piano as the game screens lay it out (media/key_geometry.h), with the key pictures
// on it.
#include <QLinearGradient>

#include "art.h"

namespace art {

namespace {

using media::kBlackKeyHeight;
using media::kWhiteKeyHeight;

// Left edge and width of key k (1 to 40), in twips from the piano's left edge.
double leftOf(int key) { return media::kKeyLefts[static_cast<size_t>(key - 1)]; }
double widthOf(int key) { return media::largeur_touche(key); }

constexpr double kTwipsPerPixel = 15;

// Draws a key picture on its key as the game screen places it (centred on a key of its full
// height), at the scale the key is drawn. On a key drawn shorter than that, the picture keeps
// its place above the key's bottom edge.
void drawHint(QPainter& p, const QRectF& key, double keyHeightTwips, const QImage& hint, double scale)
{
    if (hint.isNull())
        return;
    const QSizeF size(hint.width() * scale, hint.height() * scale);
    const double bottomMargin = (keyHeightTwips / kTwipsPerPixel - hint.height()) / 2 * scale;
    const QRectF where(key.center().x() - size.width() / 2, key.bottom() - bottomMargin - size.height(),
                       size.width(), size.height());
    p.save();
    p.setClipRect(key, Qt::IntersectClip);
    p.drawImage(where, hint);
    p.restore();
}

} // namespace

void drawKeyboard(QPainter& p, const QRectF& area, int firstKey, int lastKey,
                  const std::function<QImage(int)>& hint, int usedFrom, int usedTo)
{
    const double x0 = leftOf(firstKey);
    const double x1 = leftOf(lastKey) + widthOf(lastKey);
    const double sx = area.width() / (x1 - x0);
    const double sy = area.height() / kWhiteKeyHeight;
    const double pictureScale = sx * kTwipsPerPixel;
    auto rectOf = [&](int key) {
        const double h = est_touche_noire(key) ? kBlackKeyHeight : kWhiteKeyHeight;
        return QRectF(area.left() + (leftOf(key) - x0) * sx, area.top(), widthOf(key) * sx, h * sy);
    };
    p.save();
    p.setClipRect(area, Qt::IntersectClip);
    p.fillRect(area, QColor(20, 20, 24));
    const int from = qMax(1, firstKey - 1), to = qMin(40, lastKey + 1);
    for (int key = from; key <= to; ++key) {
        if (est_touche_noire(key))
            continue;
        const QRectF r = rectOf(key).adjusted(0.5, 0, -0.5, -0.5);
        const bool used = key >= usedFrom && key <= usedTo;
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, used ? QColor(246, 246, 248) : QColor(214, 214, 220));
        g.setColorAt(0.12, used ? Qt::white : QColor(226, 226, 232));
        g.setColorAt(1, used ? QColor(250, 250, 250) : QColor(222, 222, 228));
        p.setPen(QPen(QColor(110, 110, 120), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, 1.5, 1.5);
        drawHint(p, r, kWhiteKeyHeight, hint(key), pictureScale);
    }
    for (int key = from; key <= to; ++key) {
        if (!est_touche_noire(key))
            continue;
        const QRectF r = rectOf(key);
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, QColor(48, 48, 54));
        g.setColorAt(0.5, QColor(12, 12, 14));
        g.setColorAt(1, QColor(30, 30, 34));
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(0, -2, 0, 0), 1.5, 1.5);
        drawHint(p, r, kBlackKeyHeight, hint(key), pictureScale);
    }
    p.restore();
}

} // namespace art
