#pragma once
// The base of the screens' widgets: positions and sizes in twips, colours, font, mouse pointer,
// the events and what a user's mouse does.  Every event handler runs through platform::dispatch.
// The widgets themselves come in two families:
//   painted_controls.h  the widgets the forms runtime draws itself (labels, images, picture
//                       boxes, buttons, frames, shapes)
//   qt_controls.h       Qt's own widgets wrapped (text box, check box, option button, list box,
//                       combo box)
// controls.h includes both.

#include "platform/bit_codes.h"
#include "platform/keys.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace platform {

class Form;

// The codes of the properties, as the screens number them.  Each is a type of its own, which the
// setters take, the getters give and the properties hold, so that neither a bare number nor
// another property's code goes in their place.  The names of the codes stand in platform
// itself (using enum): platform::kBorderFixedSingle.
//
// Mouse pointers; kPointerCustom shows the picture given to setMouseIcon.
enum class MousePointerCode {
    kPointerDefault = 0,
    kPointerArrow = 1,
    kPointerHourglass = 11,
    kPointerNoDrop = 12,
    kPointerCustom = 99
};
using enum MousePointerCode;
// Appearance: flat, or with a three-dimensional edge (sunken when bordered or pressed, raised
// otherwise).
enum class AppearanceCode { kAppearanceFlat = 0, kAppearance3D = 1 };
using enum AppearanceCode;
// Border style: a widget has none or a fixed single one; a screen (Form::setBorderStyle) may
// also be sizable or a fixed dialog.
enum class BorderStyleCode {
    kBorderNone = 0,
    kBorderFixedSingle = 1,
    kBorderSizable = 2,
    kBorderFixedDialog = 3
};
using enum BorderStyleCode;
// Where zOrder puts a widget among its siblings.
enum class ZOrderCode { kBringToFront = 0, kSendToBack = 1 };
using enum ZOrderCode;

// The mouse buttons as the handlers number them.  A press or release names one button; a move
// gives the buttons held down, added up (kMouseLeft | kMouseRight), kNoMouseButton for none.
enum class MouseButton { kNoMouseButton = 0, kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 4 };
using enum MouseButton;
template <>
inline constexpr bool kBitCode<MouseButton> = true;

// The button of a press or release (kMouseLeft for any other than these three).
MouseButton vbButton(Qt::MouseButton button);
// The buttons held down during a move.
MouseButton vbButtons(Qt::MouseButtons buttons);

// Names that Control and the Qt widget classes share (setVisible, setFont, setEnabled, width,
// height, click, setFocus): the screens mean Control's.  Every class that derives from both a Qt
// widget and Control opens with TV_CONTROL_NAMES, so that a call finds Control's.
#define TV_CONTROL_NAMES                                                                           \
public:                                                                                            \
    using Control::setVisible;                                                                     \
    using Control::setFont;                                                                        \
    using Control::setEnabled;                                                                     \
    using Control::width;                                                                          \
    using Control::height;                                                                         \
    using Control::click;                                                                          \
    using Control::setFocus;                                                                       \
                                                                                                   \
private:

// What every widget shares.  Each widget class derives from a Qt widget and from Control, and
// its constructor passes itself as the Control's widget.
class Control {
public:
    Control(Form* form, QWidget* self, const QString& name);
    virtual ~Control() = default;

    const QString& name() const { return name_; }
    Form* parentForm() const { return form_; }
    QWidget* widget() const { return self_; }

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void place(double left, double top, double width, double height);

    bool visible() const;
    void setVisible(bool on);
    bool enabled() const;
    void setEnabled(bool on);

    quint32 backColor() const { return backColor_; }
    void setBackColor(quint32 c);
    quint32 foreColor() const { return foreColor_; }
    void setForeColor(quint32 c);
    AppearanceCode appearance() const { return appearance_; }
    void setAppearance(AppearanceCode a);
    BorderStyleCode borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyleCode b);  // kBorderNone or kBorderFixedSingle

    // Font by name, size in points and weight; "Times New Roman", "Arial" and "MS Sans Serif"
    // map to the Liberation fonts.
    void setFont(const QString& family, double points, bool bold = false, bool italic = false);
    double fontSize() const { return fontPoints_; }
    bool fontBold() const { return fontBold_; }

    MousePointerCode mousePointer() const { return pointer_; }
    void setMousePointer(MousePointerCode code);
    void setMouseIcon(const QPixmap& icon, QPoint hotSpot);

    // A ZOrderCode: kBringToFront or kSendToBack.
    void zOrder(ZOrderCode position = kBringToFront);

    // Events.
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(MouseButton button, ShiftState shift, double x, double y)> onMouseDown;
    std::function<void(MouseButton button, ShiftState shift, double x, double y)> onMouseUp;
    std::function<void(MouseButton buttons, ShiftState shift, double x, double y)> onMouseMove;
    std::function<void(int& keyCode, ShiftState shift)> onKeyDown;
    std::function<void(int& keyCode, ShiftState shift)> onKeyUp;

    // A named action: runs the click handler at once, on the caller's thread.
    void click();
    // Gives the widget the keyboard: at once when its screen is the active one, else as soon as
    // the screen becomes active.
    void setFocus();

    // What a user's mouse does (also used by tests): a disabled or hidden widget takes nothing.
    // The release always goes to the widget that took the press.
    void userMouseDown(MouseButton button = kMouseLeft, double x = 0, double y = 0, ShiftState shift = kNoShift);
    void userMouseUp(MouseButton button = kMouseLeft, double x = 0, double y = 0, ShiftState shift = kNoShift);
    void userClick(MouseButton button = kMouseLeft);
    // The pointer moving over the widget (buttons: the buttons held down).
    void userMouseMove(MouseButton buttons = kNoMouseButton, double x = 0, double y = 0,
                       ShiftState shift = kNoShift);
    bool takesInput() const;

protected:
    void applyGeometry();
    virtual void styleChanged();
    // Passes a Qt mouse press or release to the widget's own handler.
    void reportMouse(QMouseEvent* e, bool down);
    // Colours of a Qt widget: a text widget's base and text, or a button's background.
    void applyPalette(bool textWidget);
    // What a user's click does once the button is released over the widget.
    virtual void activate() { click(); }
    // Hooks for the concrete widgets' Qt event handlers.
    bool handleMousePress(QMouseEvent* e);
    bool handleMouseRelease(QMouseEvent* e);
    bool handleMouseMove(QMouseEvent* e);
    bool handleDoubleClick(QMouseEvent* e);
    void paintFrame(QPainter& p, const QRect& r) const;
    bool pressed_ = false;

    Form* form_;
    QWidget* self_;
    QString name_;
    double left_ = 0, top_ = 0, width_ = 1200, height_ = 375;
    quint32 backColor_ = 0x8000000F;
    quint32 foreColor_ = 0x80000012;
    AppearanceCode appearance_ = kAppearance3D;
    BorderStyleCode borderStyle_ = kBorderNone;
    double fontPoints_ = 8.25;
    bool fontBold_ = false;
    MousePointerCode pointer_ = kPointerDefault;
    QPixmap mouseIcon_;
    QPoint hotSpot_;
};

// The widget a control sits on: its container (a frame or picture box), else its screen.
QWidget* hostFor(Form* form, QWidget* container);

} // namespace platform
