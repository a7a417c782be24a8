/*
 * Turns Qt mouse events and property settings into the behaviour of a form control that wraps one
 * QWidget. Position and size are kept in twips and turned into pixels on every change; fonts get a
 * substitute family and a pixel size. Mouse presses, releases, moves and double clicks are
 * converted to twips and handed to the onMouse* handlers through dispatch(), and only while the
 * control takes input. The pressed_ flag links a press to its release and also picks the sunken
 * frame in paintFrame(). styleChanged() does nothing here and is called after each property that
 * changes the look.
 */
#include "platform/control.h"

#include "platform/forms.h"
#include "platform/vb.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

// Any other button, such as a side button, is reported as the left one.
MouseButton vbButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return kMouseLeft;
    case Qt::RightButton: return kMouseRight;
    case Qt::MiddleButton: return kMouseMiddle;
    default: return kMouseLeft;
    }
}

// Builds a set with the | of bit_codes.h: left and right held give kMouseLeft | kMouseRight, and
// nothing held gives kNoMouseButton.
MouseButton vbButtons(Qt::MouseButtons buttons)
{
    MouseButton b = kNoMouseButton;
    if (buttons & Qt::LeftButton) b = b | kMouseLeft;
    if (buttons & Qt::RightButton) b = b | kMouseRight;
    if (buttons & Qt::MiddleButton) b = b | kMouseMiddle;
    return b;
}

namespace {
// The match ignores case; a family not listed comes back unchanged, in its own case.
QString familyFor(const QString& family)
{
    const QString f = family.toLower();
    if (f == "times new roman") return QStringLiteral("Liberation Serif");
    if (f == "arial" || f == "ms sans serif" || f == "tahoma" || f == "verdana")
        return QStringLiteral("Liberation Sans");
    if (f == "courier new") return QStringLiteral("Liberation Mono");
    return family;
}
} // namespace

// The container when one is given, else the form itself.
QWidget* hostFor(Form* form, QWidget* container) { return container ? container : form; }

Control::Control(Form* form, QWidget* self, const QString& name) : form_(form), self_(self), name_(name)
{
    self_->setObjectName(name);
}

void Control::applyGeometry()
{
    // Sizes are kept in twips as given; pixels are rounded only here.
    const int l = twipsToPixels(left_);
    const int t = twipsToPixels(top_);
    // Right and bottom are rounded from the summed twips, not from the width, so two controls
    // whose edges meet in twips also meet in pixels.
    const int r = twipsToPixels(left_ + width_);
    const int b = twipsToPixels(top_ + height_);
    self_->setGeometry(l, t, std::max(0, r - l), std::max(0, b - t));
}

void Control::setLeft(double twips) { left_ = twips; applyGeometry(); }
void Control::setTop(double twips) { top_ = twips; applyGeometry(); }
// A negative width or height is kept as 0.
void Control::setWidth(double twips) { width_ = std::max(0.0, twips); applyGeometry(); }
void Control::setHeight(double twips) { height_ = std::max(0.0, twips); applyGeometry(); }
void Control::place(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
    applyGeometry();
}

bool Control::visible() const { return !self_->isHidden(); }
void Control::setVisible(bool on) { self_->setVisible(on); }
bool Control::enabled() const { return self_->isEnabled(); }
void Control::setEnabled(bool on)
{
    self_->setEnabled(on);
    styleChanged();
}

void Control::setBackColor(quint32 c) { backColor_ = c; styleChanged(); }
void Control::setForeColor(quint32 c) { foreColor_ = c; styleChanged(); }
void Control::setAppearance(AppearanceCode a) { appearance_ = a; styleChanged(); }
void Control::setBorderStyle(BorderStyleCode b) { borderStyle_ = b; styleChanged(); }

void Control::setFont(const QString& family, double points, bool bold, bool italic)
{
    QFont f(familyFor(family));
    // Points at 96 dots an inch, as the screens were laid out.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    fontPoints_ = points;
    fontBold_ = bold;
    self_->setFont(f);
    styleChanged();
}

void Control::setMousePointer(MousePointerCode code)
{
    pointer_ = code;
    switch (code) {
    case kPointerArrow: self_->setCursor(Qt::ArrowCursor); break;
    case kPointerHourglass: self_->setCursor(Qt::WaitCursor); break;
    case kPointerNoDrop: self_->setCursor(Qt::ForbiddenCursor); break;
    // With no icon set, the custom pointer leaves the current cursor as it is; setMouseIcon()
    // applies it later if the pointer is still custom.
    case kPointerCustom:
        if (!mouseIcon_.isNull())
            self_->setCursor(QCursor(mouseIcon_, hotSpot_.x(), hotSpot_.y()));
        break;
    default: self_->unsetCursor(); break;
    }
}

void Control::setMouseIcon(const QPixmap& icon, QPoint hotSpot)
{
    mouseIcon_ = icon;
    hotSpot_ = hotSpot;
    if (pointer_ == kPointerCustom)
        setMousePointer(kPointerCustom);
}

void Control::zOrder(ZOrderCode position)
{
    // Every position other than kBringToFront lowers the widget.
    if (position == kBringToFront)
        self_->raise();
    else
        self_->lower();
}

void Control::click()
{
    if (onClick)
        dispatch(onClick);
}

void Control::setFocus() { self_->setFocus(Qt::OtherFocusReason); }

// Visibility is judged against the form, so a hidden container also stops input.
bool Control::takesInput() const
{
    if (!form_ || !form_->isLoaded())
        return false;
    return self_->isEnabled() && self_->isVisibleTo(form_);
}

void Control::userMouseDown(MouseButton button, double x, double y, ShiftState shift)
{
    if (!takesInput())
        return;
    // The flag is set before the handler runs, so the matching release is delivered even if the
    // handler disables or hides the control.
    pressed_ = true;
    styleChanged();
    if (onMouseDown)
        dispatch([&] { onMouseDown(button, shift, x, y); });
}

void Control::userMouseUp(MouseButton button, double x, double y, ShiftState shift)
{
    // The release belongs to the widget that took the press, wherever the pointer is.
    if (!pressed_)
        return;
    pressed_ = false;
    styleChanged();
    if (!form_ || !form_->isLoaded())
        return;
    if (onMouseUp)
        dispatch([&] { onMouseUp(button, shift, x, y); });
}

void Control::userClick(MouseButton button)
{
    if (!takesInput())
        return;
    // A click made in code presses and releases at the centre: a control 1200 by 600 twips gets
    // (600, 300). still catches a MouseDown handler that disabled or hid the control; activation
    // then does not happen.
    userMouseDown(button, width_ / 2, height_ / 2);
    const bool still = takesInput();
    userMouseUp(button, width_ / 2, height_ / 2);
    if (still && takesInput() && button == kMouseLeft)
        activate();
}

void Control::styleChanged() {}

void Control::reportMouse(QMouseEvent* e, bool down)
{
    const auto& handler = down ? onMouseDown : onMouseUp;
    if (handler && takesInput())
        dispatch([&] {
            handler(vbButton(e->button()), shiftStateOf(e->modifiers()), pixelsToTwips(e->position().x()),
                    pixelsToTwips(e->position().y()));
        });
}

void Control::applyPalette(bool textWidget)
{
    QPalette pal = self_->palette();
    // Text widgets colour their Base and Text roles; the others colour Window and Button and fill
    // their background.
    if (textWidget) {
        pal.setColor(QPalette::Base, vbColor(backColor_));
        pal.setColor(QPalette::Text, vbColor(foreColor_));
    } else {
        pal.setColor(QPalette::Window, vbColor(backColor_));
        pal.setColor(QPalette::Button, vbColor(backColor_));
        pal.setColor(QPalette::WindowText, vbColor(foreColor_));
        pal.setColor(QPalette::ButtonText, vbColor(foreColor_));
        self_->setBackgroundRole(QPalette::Window);
        self_->setAutoFillBackground(true);
    }
    self_->setPalette(pal);
}

bool Control::handleMousePress(QMouseEvent* e)
{
    userMouseDown(vbButton(e->button()), pixelsToTwips(e->position().x()),
                  pixelsToTwips(e->position().y()), shiftStateOf(e->modifiers()));
    return true;
}

bool Control::handleMouseRelease(QMouseEvent* e)
{
    // A release whose press this control did not take is swallowed.
    if (!pressed_)
        return true;
    // Measured before the MouseUp handler runs, since that handler may move or resize the control.
    const bool inside = self_->rect().contains(e->position().toPoint());
    userMouseUp(vbButton(e->button()), pixelsToTwips(e->position().x()),
                pixelsToTwips(e->position().y()), shiftStateOf(e->modifiers()));
    // Click fires only for a left release inside the control while it still takes input.
    if (inside && e->button() == Qt::LeftButton && takesInput())
        click();
    return true;
}

bool Control::handleMouseMove(QMouseEvent* e)
{
    userMouseMove(vbButtons(e->buttons()), pixelsToTwips(e->position().x()), pixelsToTwips(e->position().y()),
                  shiftStateOf(e->modifiers()));
    return true;
}

void Control::userMouseMove(MouseButton buttons, double x, double y, ShiftState shift)
{
    if (onMouseMove && takesInput())
        dispatch([&] { onMouseMove(buttons, shift, x, y); });
}

bool Control::handleDoubleClick(QMouseEvent* e)
{
    // With no DblClick handler the second press counts as an ordinary press, so its release fires
    // a second click.
    if (onDblClick && takesInput())
        dispatch(onDblClick);
    else
        handleMousePress(e);
    return true;
}

void Control::paintFrame(QPainter& p, const QRect& r) const
{
    // A flat control without a border draws nothing; a flat single border is a black line, inset
    // by one pixel so the right and bottom edges fall inside r.
    if (borderStyle_ == kBorderNone && appearance_ == kAppearanceFlat)
        return;
    if (borderStyle_ == kBorderFixedSingle && appearance_ == kAppearanceFlat) {
        p.setPen(QColor(0, 0, 0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    const bool bordered = borderStyle_ == kBorderFixedSingle;
    // With a 3D look, a border style other than none or single draws an edge only while pressed;
    // the raised edge has white top and left sides and dark grey bottom and right ones.
    if (appearance_ == kAppearance3D && (bordered || pressed_ || borderStyle_ == kBorderNone)) {
        // A three-dimensional edge: sunken when bordered or pressed, raised otherwise.
        const bool sunken = bordered || pressed_;
        const QColor light(255, 255, 255), dark(128, 128, 128), darker(64, 64, 64);
        const QRect q = r.adjusted(0, 0, -1, -1);
        p.setPen(sunken ? dark : light);
        p.drawLine(q.topLeft(), q.topRight());
        p.drawLine(q.topLeft(), q.bottomLeft());
        p.setPen(sunken ? light : darker);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    }
}

} // namespace platform
