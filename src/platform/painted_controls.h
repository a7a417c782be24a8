#pragma once
// The widgets the forms runtime draws itself: labels, images, picture boxes, buttons, frames
// and shapes.  Each paints itself from its properties and takes the mouse through Control.

#include "platform/control.h"

#include <QPixmap>
#include <QWidget>

namespace platform {

// The codes of the painted widgets' properties, as the screens number them (typed as those of
// control.h are).
// A label's caption alignment.
enum class AlignmentCode { kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2 };
using enum AlignmentCode;
// A label's or shape's background: left out, or filled with the back colour.
enum class BackStyleCode { kBackTransparent = 0, kBackOpaque = 1 };
using enum BackStyleCode;
// A command button: the standard push button, or graphical (its back colour and picture).
enum class ButtonStyleCode { kButtonStandard = 0, kButtonGraphical = 1 };
using enum ButtonStyleCode;
// A shape's inside: filled with the fill colour, or left out.
enum class FillStyleCode { kFillSolid = 0, kFillTransparent = 1 };
using enum FillStyleCode;
// A shape's outline.
enum class ShapeCode {
    kShapeRectangle = 0,
    kShapeSquare = 1,
    kShapeOval = 2,
    kShapeCircle = 3,
    kShapeRoundedRectangle = 4,
    kShapeRoundedSquare = 5
};
using enum ShapeCode;

// A painted widget: labels, images, picture boxes, buttons, frames, shapes.
class PaintedControl : public QWidget, public Control {
    Q_OBJECT
    TV_CONTROL_NAMES
public:
    PaintedControl(Form* form, const QString& name, QWidget* container);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void styleChanged() override { update(); }
};

class Label : public PaintedControl {
    Q_OBJECT
public:
    Label(Form* form, const QString& name, QWidget* container = nullptr);
    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    AlignmentCode alignment() const { return alignment_; }
    void setAlignment(AlignmentCode a);
    BackStyleCode backStyle() const { return backStyle_; }
    void setBackStyle(BackStyleCode s);
    void setWordWrap(bool on) { wordWrap_ = on; update(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    AlignmentCode alignment_ = kAlignLeft;
    BackStyleCode backStyle_ = kBackOpaque;
    bool wordWrap_ = true;
};

// A picture without background; it takes the size of its picture unless stretched.
class Image : public PaintedControl {
    Q_OBJECT
public:
    Image(Form* form, const QString& name, QWidget* container = nullptr);
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    bool stretch() const { return stretch_; }
    void setStretch(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap picture_;
    bool stretch_ = false;
};

// A box with a background colour and a picture at its top left corner.
class PictureBox : public PaintedControl {
    Q_OBJECT
public:
    PictureBox(Form* form, const QString& name, QWidget* container = nullptr);
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap picture_;
};

// A push button; the graphical style (kButtonGraphical) shows its background colour and picture.
class CommandButton : public PaintedControl {
    Q_OBJECT
public:
    CommandButton(Form* form, const QString& name, QWidget* container = nullptr);
    QString caption() const { return caption_; }
    void setCaption(const QString& text) { caption_ = text; update(); }
    // Named apart from QWidget's style() and setStyle(QStyle*), which they would hide.
    ButtonStyleCode buttonStyle() const { return style_; }
    void setButtonStyle(ButtonStyleCode s) { style_ = s; update(); }
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture) { picture_ = picture; update(); }
    // Setting the value to true runs the click handler (a named action).
    void setValue(bool v) { if (v) click(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    ButtonStyleCode style_ = kButtonStandard;
    QPixmap picture_;
};

class Frame : public PaintedControl {
    Q_OBJECT
public:
    Frame(Form* form, const QString& name, QWidget* container = nullptr);
    QString caption() const { return caption_; }
    void setCaption(const QString& text) { caption_ = text; update(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
};

// Rectangles and ovals (a ShapeCode).
class Shape : public PaintedControl {
    Q_OBJECT
public:
    Shape(Form* form, const QString& name, QWidget* container = nullptr);
    void setShape(ShapeCode s) { shape_ = s; update(); }
    void setBorderColor(quint32 c) { borderColor_ = c; update(); }
    void setBorderWidth(int w) { borderWidth_ = w; update(); }
    void setFillStyle(FillStyleCode s) { fillStyle_ = s; update(); }
    void setFillColor(quint32 c) { fillColor_ = c; update(); }
    void setBackStyle(BackStyleCode s) { backStyle_ = s; update(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ShapeCode shape_ = kShapeRectangle;
    quint32 borderColor_ = 0;
    int borderWidth_ = 1;
    FillStyleCode fillStyle_ = kFillTransparent;
    quint32 fillColor_ = 0;
    BackStyleCode backStyle_ = kBackTransparent;
};

} // namespace platform
