#pragma once
// The base of the screens' widgets: positions and sizes in twips, colours, font, mouse pointer,
// the events and what a user's mouse does.  Every event handler runs through platform::dispatch.
// The widgets themselves come in two families:
//   painted_controls.h  the widgets the forms runtime draws itself (labels, images, picture
//                       boxes, buttons, frames, shapes)
//   qt_controls.h       Qt's own widgets wrapped (text box, check box, option button, list box,
//                       combo box)
// controls.h includes both.

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace platform {

class Form;

// The mouse button as the handlers number it: 1 left, 2 right, 4 middle.
int vbButton(Qt::MouseButton button);
// The buttons held down during a move, added up the same way.
int vbButtons(Qt::MouseButtons buttons);

// The codes of the properties, as the screens number them.  The properties hold plain ints.
// Mouse pointers; kPointerCustom shows the picture given to setMouseIcon.
enum MousePointerCode {
    kPointerDefault = 0,
    kPointerArrow = 1,
    kPointerHourglass = 11,
    kPointerNoDrop = 12,
    kPointerCustom = 99
};
// Appearance: flat, or with a three-dimensional edge (sunken when bordered or pressed, raised
// otherwise).
enum AppearanceCode { kAppearanceFlat = 0, kAppearance3D = 1 };
// Border style: a widget has none or a fixed single one; a screen (Form::setBorderStyle) may
// also be sizable or a fixed dialog.
enum BorderStyleCode {
    kBorderNone = 0,
    kBorderFixedSingle = 1,
    kBorderSizable = 2,
    kBorderFixedDialog = 3
};
// Where zOrder puts a widget among its siblings.
enum ZOrderCode { kBringToFront = 0, kSendToBack = 1 };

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
    int appearance() const { return appearance_; }
    void setAppearance(AppearanceCode a);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyleCode b);  // kBorderNone or kBorderFixedSingle

    // Font by name, size in points and weight; "Times New Roman", "Arial" and "MS Sans Serif"
    // map to the Liberation fonts.
    void setFont(const QString& family, double points, bool bold = false, bool italic = false);
    double fontSize() const { return fontPoints_; }
    bool fontBold() const { return fontBold_; }

    int mousePointer() const { return pointer_; }
    void setMousePointer(MousePointerCode code);
    void setMouseIcon(const QPixmap& icon, QPoint hotSpot);

    // A ZOrderCode: kBringToFront or kSendToBack.
    void zOrder(ZOrderCode position = kBringToFront);

    // Events.
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(int button, int shift, double x, double y)> onMouseDown;
    std::function<void(int button, int shift, double x, double y)> onMouseUp;
    std::function<void(int button, int shift, double x, double y)> onMouseMove;
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& keyCode, int shift)> onKeyUp;

    // A named action: runs the click handler at once, on the caller's thread.
    void click();
    // Gives the widget the keyboard: at once when its screen is the active one, else as soon as
    // the screen becomes active.
    void setFocus();

    // What a user's mouse does (also used by tests): a disabled or hidden widget takes nothing.
    // The release always goes to the widget that took the press.
    void userMouseDown(int button = 1, double x = 0, double y = 0, int shift = 0);
    void userMouseUp(int button = 1, double x = 0, double y = 0, int shift = 0);
    void userClick(int button = 1);
    // The pointer moving over the widget (button: the buttons held down, 0 for none).
    void userMouseMove(int button = 0, double x = 0, double y = 0, int shift = 0);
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
    int appearance_ = kAppearance3D;
    int borderStyle_ = kBorderNone;
    double fontPoints_ = 8.25;
    bool fontBold_ = false;
    int pointer_ = 0;
    QPixmap mouseIcon_;
    QPoint hotSpot_;
};

// The widget a control sits on: its container (a frame or picture box), else its screen.
QWidget* hostFor(Form* form, QWidget* container);

} // namespace platform
