#pragma once
// The widgets the forms runtime draws itself: labels, images, picture boxes, buttons, frames
// and shapes.  Each paints itself from its properties and takes the mouse through Control.

#include "platform/control.h"

#include <QPixmap>
#include <QWidget>

namespace platform {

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
    int alignment() const { return alignment_; }
    void setAlignment(int a);  // 0 left, 1 right, 2 centre
    int backStyle() const { return backStyle_; }
    void setBackStyle(int s);  // 0 transparent, 1 opaque
    void setWordWrap(bool on) { wordWrap_ = on; update(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    int alignment_ = 0;
    int backStyle_ = 1;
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

// A push button; style 1 (graphical) shows its background colour and picture.
class CommandButton : public PaintedControl {
    Q_OBJECT
public:
    CommandButton(Form* form, const QString& name, QWidget* container = nullptr);
    QString caption() const { return caption_; }
    void setCaption(const QString& text) { caption_ = text; update(); }
    int style() const { return style_; }
    void setStyle(int s) { style_ = s; update(); }
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture) { picture_ = picture; update(); }
    // Setting the value to true runs the click handler (a named action).
    void setValue(bool v) { if (v) click(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    int style_ = 0;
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

// Rectangles and ovals: shape 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle.
class Shape : public PaintedControl {
    Q_OBJECT
public:
    Shape(Form* form, const QString& name, QWidget* container = nullptr);
    void setShape(int s) { shape_ = s; update(); }
    void setBorderColor(quint32 c) { borderColor_ = c; update(); }
    void setBorderWidth(int w) { borderWidth_ = w; update(); }
    void setFillStyle(int s) { fillStyle_ = s; update(); }  // 0 solid, 1 transparent
    void setFillColor(quint32 c) { fillColor_ = c; update(); }
    void setBackStyle(int s) { backStyle_ = s; update(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int shape_ = 0;
    quint32 borderColor_ = 0;
    int borderWidth_ = 1;
    int fillStyle_ = 1;
    quint32 fillColor_ = 0;
    int backStyle_ = 0;
};

} // namespace platform
