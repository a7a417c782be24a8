/*
 * Controls drawn by hand: each is a QWidget and a Control of a Form at once. A constructor sets
 * the type's default look, setters store a value and call update(), and paintEvent draws only from
 * the stored fields. Mouse events go straight on to Control's handlers, so painting is the only
 * thing each type adds.
 */
#include "platform/painted_controls.h"

#include "platform/vb.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace platform {

// --------------------------------------------------------------------------- PaintedControl

PaintedControl::PaintedControl(Form* form, const QString& name, QWidget* container)
    : QWidget(hostFor(form, container)), Control(form, this, name)
{
    // Moves without a button pressed come here too (a widget takes the moves over itself).
    setMouseTracking(true);
    // The geometry is applied before show(), so the widget is already placed when it first
    // appears.
    applyGeometry();
    QWidget::show();
}

// Each mouse event goes to Control's handler of the same kind; with mouse tracking on, moves
// without a pressed button arrive here too.
void PaintedControl::mousePressEvent(QMouseEvent* e) { handleMousePress(e); }
void PaintedControl::mouseReleaseEvent(QMouseEvent* e) { handleMouseRelease(e); }
void PaintedControl::mouseMoveEvent(QMouseEvent* e) { handleMouseMove(e); }
void PaintedControl::mouseDoubleClickEvent(QMouseEvent* e) { handleDoubleClick(e); }

// ------------------------------------------------------------------------------------ Label

Label::Label(Form* form, const QString& name, QWidget* container) : PaintedControl(form, name, container)
{
    // A label starts flat, in button colours and an 8.25-point font; any of these can be changed
    // later.
    appearance_ = kAppearanceFlat;
    backColor_ = colors::kButtonFace;
    foreColor_ = colors::kButtonText;
    setFont("MS Sans Serif", 8.25);
}

void Label::setCaption(const QString& text)
{
    caption_ = text;
    update();
}

// These setters store the value and repaint; neither changes the geometry.
void Label::setAlignment(AlignmentCode a) { alignment_ = a; update(); }
void Label::setBackStyle(BackStyleCode s) { backStyle_ = s; update(); }

void Label::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    // Any other back style leaves what lies behind the label showing around the text.
    if (backStyle_ == kBackOpaque)
        p.fillRect(r, vbColor(backColor_));
    paintFrame(p, r);
    QColor fg = vbColor(foreColor_);
    // A disabled label draws in fixed grey whatever its fore colour.
    if (!isEnabled())
        fg = QColor(128, 128, 128);
    p.setPen(fg);
    p.setFont(font());
    // Text always starts at the top; any alignment code other than centre and right reads as left.
    int flags = Qt::AlignTop;
    flags |= alignment_ == kAlignCentre  ? Qt::AlignHCenter
             : alignment_ == kAlignRight ? Qt::AlignRight
                                         : Qt::AlignLeft;
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    // A single border or the 3D look takes 2 pixels on each side: a 100×20 label draws its text in
    // a 96×16 box from (2,2).
    const int inset = (borderStyle_ == kBorderFixedSingle || appearance_ == kAppearance3D) ? 2 : 0;
    QRect tr = r.adjusted(inset, inset, -inset, -inset);
    // A pressed 3D label moves its text one pixel right and down, so it looks pushed in.
    if (pressed_ && appearance_ == kAppearance3D)
        tr.translate(1, 1);
    p.drawText(tr, flags, caption_);
}

// ------------------------------------------------------------------------------------ Image

Image::Image(Form* form, const QString& name, QWidget* container) : PaintedControl(form, name, container)
{
    appearance_ = kAppearanceFlat;
    // The size stays zero until a picture sets it; the geometry is applied again because the base
    // constructor already applied it once.
    width_ = 0;
    height_ = 0;
    applyGeometry();
}

void Image::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    // Without stretch the control takes the picture's size, plus 2 pixels for a single border: a
    // 32×32 picture makes it 34×34 pixels, stored in twips.
    if (!stretch_ && !picture_.isNull()) {
        const int frame = borderStyle_ == kBorderFixedSingle ? 2 : 0;
        width_ = pixelsToTwips(picture_.width() + frame);
        height_ = pixelsToTwips(picture_.height() + frame);
        applyGeometry();
    }
    update();
}

// Only the next paint changes; the size stays as it was.
void Image::setStretch(bool on)
{
    stretch_ = on;
    update();
}

void Image::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int frame = borderStyle_ == kBorderFixedSingle ? 1 : 0;
    if (!picture_.isNull()) {
        // A stretched picture covers the whole widget; the border is drawn over it afterwards.
        if (stretch_)
            p.drawPixmap(rect(), picture_);
        else
            p.drawPixmap(frame, frame, picture_);
    }
    if (borderStyle_ == kBorderFixedSingle) {
        p.setPen(QPen(QColor(0, 0, 0), 1));
        // The rectangle is shrunk by one so the 1-pixel outline falls inside the right and bottom
        // edges.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (appearance_ == kAppearance3D) {
        // The raised look of a picture used as a button.
        p.setPen(QColor(255, 255, 255));
        // White top and left edges with dark bottom and right edges make it look raised.
        p.drawLine(0, 0, QWidget::width() - 1, 0);
        p.drawLine(0, 0, 0, QWidget::height() - 1);
        p.setPen(QColor(64, 64, 64));
        p.drawLine(0, QWidget::height() - 1, QWidget::width() - 1, QWidget::height() - 1);
        p.drawLine(QWidget::width() - 1, 0, QWidget::width() - 1, QWidget::height() - 1);
    }
}

// ------------------------------------------------------------------------------- PictureBox

PictureBox::PictureBox(Form* form, const QString& name, QWidget* container)
    : PaintedControl(form, name, container)
{
    appearance_ = kAppearance3D;
    borderStyle_ = kBorderFixedSingle;
    backColor_ = colors::kButtonFace;
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), vbColor(backColor_));
    // Single border with 3D gives 2 pixels, flat gives 1, and no border gives 0; the picture is
    // neither scaled nor clipped, and the frame is painted over it.
    const int inset = borderStyle_ == kBorderFixedSingle ? (appearance_ == kAppearance3D ? 2 : 1) : 0;
    if (!picture_.isNull())
        p.drawPixmap(inset, inset, picture_);
    paintFrame(p, rect());
}

// ---------------------------------------------------------------------------- CommandButton

CommandButton::CommandButton(Form* form, const QString& name, QWidget* container)
    : PaintedControl(form, name, container)
{
    appearance_ = kAppearance3D;
    backColor_ = colors::kButtonFace;
    setFont("MS Sans Serif", 8.25);
}

void CommandButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    // The graphical style is painted by hand; any other style is left to Qt's push button.
    if (style_ == kButtonGraphical) {
        p.fillRect(r, vbColor(backColor_));
        if (!picture_.isNull()) {
            // The picture is centred and moves one pixel when pressed: a 20×20 picture in a 75×25
            // button sits at (27,2), and at (28,3) when pressed.
            const QPoint at((r.width() - picture_.width()) / 2 + (pressed_ ? 1 : 0),
                            (r.height() - picture_.height()) / 2 + (pressed_ ? 1 : 0));
            p.drawPixmap(at, picture_);
        }
        const QRect q = r.adjusted(0, 0, -1, -1);
        p.setPen(QColor(0, 0, 0));
        p.drawRect(q);
        // When pressed, a grey line just inside the top and left edges gives a sunken look.
        if (pressed_) {
            p.setPen(QColor(128, 128, 128));
            p.drawLine(q.left() + 1, q.top() + 1, q.right() - 1, q.top() + 1);
            p.drawLine(q.left() + 1, q.top() + 1, q.left() + 1, q.bottom() - 1);
        }
    } else {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.text = caption_;
        // This branch uses only the caption and the pressed state; the return skips the caption
        // drawing below.
        opt.state |= pressed_ ? QStyle::State_Sunken : QStyle::State_Raised;
        QWidget::style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
        return;
    }
    // The caption is drawn over the picture, centred and wrapped, and grey when disabled.
    if (!caption_.isEmpty()) {
        p.setPen(isEnabled() ? vbColor(foreColor_) : QColor(128, 128, 128));
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption_);
    }
}

// ------------------------------------------------------------------------------------ Frame

Frame::Frame(Form* form, const QString& name, QWidget* container) : PaintedControl(form, name, container)
{
    backColor_ = colors::kButtonFace;
    borderStyle_ = kBorderFixedSingle;
}

void Frame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), vbColor(backColor_));
    if (borderStyle_ == kBorderNone)
        return;
    // With a caption, the border starts half a font height down so the caption sits across it: a
    // font 16 pixels high puts it at y=8.
    const int top = caption_.isEmpty() ? 0 : fontMetrics().height() / 2;
    const QRect q = rect().adjusted(0, top, -2, -2);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(q);
    // A grey outline with a white one a pixel lower and to the right gives an etched line.
    p.setPen(QColor(255, 255, 255));
    p.drawRect(q.translated(1, 1));
    if (!caption_.isEmpty()) {
        // The caption box starts 8 pixels from the left and is 4 pixels wider than the text;
        // filling it with the back colour cuts the border under the text.
        const QRect tr(8, 0, fontMetrics().horizontalAdvance(caption_) + 4, fontMetrics().height());
        p.fillRect(tr, vbColor(backColor_));
        p.setPen(vbColor(foreColor_));
        p.drawText(tr, Qt::AlignCenter, caption_);
    }
}

// ------------------------------------------------------------------------------------ Shape

Shape::Shape(Form* form, const QString& name, QWidget* container) : PaintedControl(form, name, container)
{
    // Clicks pass through a shape to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Only shape codes from kShapeOval upwards get smoothed edges.
    p.setRenderHint(QPainter::Antialiasing, shape_ >= kShapeOval);
    const int w = std::max(1, borderWidth_);
    // Insetting by half the pen width keeps the stroke inside the widget: a width of 4 insets by 2
    // on each side, and a width of 0 or less still draws 1 pixel.
    const QRectF r = QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0);
    if (backStyle_ == kBackOpaque)
        p.fillRect(rect(), vbColor(backColor_));
    p.setPen(QPen(vbColor(borderColor_), w));
    p.setBrush(fillStyle_ == kFillSolid ? QBrush(vbColor(fillColor_)) : Qt::NoBrush);
    switch (shape_) {
    case kShapeOval:
    case kShapeCircle: p.drawEllipse(r); break;
    case kShapeRoundedRectangle:
    case kShapeRoundedSquare: p.drawRoundedRect(r, 8, 8); break;
    // Any other shape code, a square included, draws a plain rectangle.
    default: p.drawRect(r); break;
    }
}

} // namespace platform
