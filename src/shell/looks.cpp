/*
 * Gives labels and pictures a shared button behaviour: the hand pointer, and a 3D look while the
 * mouse button is down that goes flat again on release. The pointer picture comes from the design
 * resources, and its hot spot is read from a text file beside it. If that picture is missing, Qt's
 * pointing hand is used instead. The mouse handlers capture the control by reference, so they rely
 * on it living as long as its own handlers.
 */
#include "shell/looks.h"

#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/vb.h"

#include <QFile>
#include <QFontMetricsF>

namespace shell {

void donner_pointeur_main(platform::Control& control)
{
    const QPixmap hand = platform::designPicture(QStringLiteral("cursor"), QStringLiteral("hand"));
    if (hand.isNull()) {
        control.widget()->setCursor(Qt::PointingHandCursor);
        return;
    }
    QPoint hotSpot(0, 0);
    QFile spot(QStringLiteral(":/design/cursor/hand.txt"));
    if (spot.open(QIODevice::ReadOnly)) {
        // A file holding "11 6" gives the hot spot (11, 6); any other count of numbers keeps (0,
        // 0).
        const QStringList xy = QString::fromLatin1(spot.readAll()).simplified().split(' ');
        if (xy.size() == 2)
            hotSpot = QPoint(xy[0].toInt(), xy[1].toInt());
    }
    control.setMouseIcon(hand, hotSpot);
    control.setMousePointer(platform::kPointerCustom);
}

void faire_bouton_texte(platform::Label& label)
{
    label.setFont(QStringLiteral("Times New Roman"), 12, true);
    label.setAlignment(platform::kAlignCentre);
    label.setBackColor(platform::colors::kWindowBackground);
    label.setForeColor(platform::colors::kWindowText);
    label.setAppearance(platform::kAppearanceFlat);
    donner_pointeur_main(label);
    label.onMouseDown = [&label](platform::MouseButton, platform::ShiftState, double, double) {
        label.setAppearance(platform::kAppearance3D);
        label.setBackColor(platform::colors::kWindowBackground);
    };
    label.onMouseUp = [&label](platform::MouseButton, platform::ShiftState, double, double) {
        label.setAppearance(platform::kAppearanceFlat);
    };
}

void reduire_pour_tenir(platform::Label& label)
{
    const double inner = label.widget()->width() - 6;
    double points = label.fontSize();
    // Each pass lowers the size by 0.75 point while the caption is wider than the label less 6
    // pixels. From 12 points the sizes run 11.25, 10.5 … 8.25, and a last pass can reach 7.5,
    // since 8.25 is still above 8.
    while (points > 8 && QFontMetricsF(label.widget()->font()).horizontalAdvance(label.caption()) > inner) {
        points -= 0.75;
        label.setFont(QStringLiteral("Times New Roman"), points, label.fontBold());
    }
}

void faire_bouton_image(platform::Image& image)
{
    donner_pointeur_main(image);
    image.onMouseDown = [&image](platform::MouseButton, platform::ShiftState, double, double) {
        image.setAppearance(platform::kAppearance3D);
    };
    image.onMouseUp = [&image](platform::MouseButton, platform::ShiftState, double, double) {
        image.setAppearance(platform::kAppearanceFlat);
    };
}

} // namespace shell
