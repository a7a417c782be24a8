/*
 * Wraps Qt's line edit, check box, radio button, list widget and combo box as form controls. Each
 * constructor parents the widget through hostFor, sets colours, geometry and font, connects a Qt
 * signal to the control's onClick or onChange handler, and shows the widget. Handlers run only
 * while the form exists and is loaded, so signals raised before the form is loaded fire nothing.
 * Mouse presses and releases go first to Qt's own handling, then to Control's reporting.
 * styleChanged re-applies the palette after Control's colours change, and a list box swaps in a
 * custom row delegate once a right tab or row height is set.
 */
#include "platform/qt_controls.h"

#include "platform/forms.h"
#include "platform/vb.h"

#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>

namespace platform {

// ---------------------------------------------------------------------------------- TextBox

TextBox::TextBox(Form* form, const QString& name, QWidget* container)
    : QLineEdit(hostFor(form, container)), Control(form, this, name)
{
    backColor_ = colors::kWindowBackground;
    foreColor_ = colors::kWindowText;
    // Set before applyGeometry is called, so that call can use this height.
    height_ = 285;
    applyGeometry();
    setFont("MS Sans Serif", 8.25);
    // textChanged is emitted for typed edits and for setText alike, so text set from code also
    // runs onChange once the form is loaded.
    connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
        if (onChange && form_ && form_->isLoaded())
            dispatch(onChange);
    });
    QLineEdit::show();
}

void TextBox::setText(const QString& t) { QLineEdit::setText(t); }

namespace {
// Shows a chosen character for every character typed in a password box.
class PasswordCharStyle : public QProxyStyle {
public:
    explicit PasswordCharStyle(QChar c) : c_(c) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return c_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

private:
    QChar c_;
};
} // namespace

void TextBox::setPasswordChar(const QString& c)
{
    // An empty string restores normal echo; any other string echoes its first character only ("ab"
    // shows 'a' for every typed character).
    setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    if (!c.isEmpty()) {
        // Parented to the text box so the style is deleted with it.
        auto* style = new PasswordCharStyle(c.at(0));
        style->setParent(this);
        setStyle(style);
    }
}

void TextBox::postText(const QString& t)
{
    // The queued call runs receivePosted on the widget's own thread, one message after another in
    // the order they were posted; the string travels with the call, so the caller never waits.
    QMetaObject::invokeMethod(this, "receivePosted", Qt::QueuedConnection, Q_ARG(QString, t));
}

void TextBox::receivePosted(const QString& t)
{
    // Text posted to a form that is gone or no longer loaded is dropped.
    if (!form_ || !form_->isLoaded())
        return;
    // setText with the same text emits no textChanged, so the change event is dispatched here by
    // hand. For example, with "5" shown, posting "5" dispatches directly, while posting "6" goes
    // through setText, whose textChanged runs the constructor's handler.
    if (QLineEdit::text() == t) {
        if (onChange)
            dispatch(onChange);
    } else {
        QLineEdit::setText(t);
    }
}

void TextBox::mousePressEvent(QMouseEvent* e)
{
    // Qt handles caret and selection first; Control then reports the press.
    QLineEdit::mousePressEvent(e);
    handleMousePress(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    handleMouseRelease(e);
}

void TextBox::styleChanged()
{
    applyPalette(true);
}

// --------------------------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Form* form, const QString& name, QWidget* container)
    : QCheckBox(hostFor(form, container)), Control(form, this, name)
{
    // Tristate lets setValue(kGreyed) show a partially checked box; nextCheckState keeps user
    // clicks out of that state.
    setTristate(true);
    applyGeometry();
    setFont("MS Sans Serif", 8.25);
    // stateChanged is emitted only when the state actually changes, by the user or by setValue, so
    // setting the value it already has fires no click.
    connect(this, &QCheckBox::stateChanged, this, [this](int) {
        if (onClick && form_ && form_->isLoaded())
            dispatch(onClick);
    });
    QCheckBox::show();
}

CheckValueCode CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return kChecked;
    case Qt::PartiallyChecked: return kGreyed;
    default: return kUnchecked;
    }
}

void CheckBox::setValue(CheckValueCode v)
{
    setCheckState(v == kChecked ? Qt::Checked : v == kGreyed ? Qt::PartiallyChecked : Qt::Unchecked);
}

// QCheckBox calls this on a user click or activate; a grey box goes to unchecked, not to checked.
void CheckBox::nextCheckState()
{
    // A user's click toggles between unchecked and checked; grey turns to unchecked.
    setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

void CheckBox::mousePressEvent(QMouseEvent* e)
{
    QCheckBox::mousePressEvent(e);
    reportMouse(e, true);
}

void CheckBox::mouseReleaseEvent(QMouseEvent* e)
{
    QCheckBox::mouseReleaseEvent(e);
    reportMouse(e, false);
}

void CheckBox::styleChanged()
{
    applyPalette(false);
}

// ----------------------------------------------------------------------------- OptionButton

OptionButton::OptionButton(Form* form, const QString& name, QWidget* container)
    : QRadioButton(hostFor(form, container)), Control(form, this, name)
{
    applyGeometry();
    setFont("MS Sans Serif", 8.25);
    QRadioButton::show();
}

void OptionButton::setValue(bool v)
{
    // Read before setChecked so a selection from code fires click only on a change: setValue(true)
    // on an already selected option fires nothing, and setValue(false) never fires.
    const bool was = isChecked();
    setChecked(v);
    if (v && !was)
        click();
}

void OptionButton::mousePressEvent(QMouseEvent* e)
{
    QRadioButton::mousePressEvent(e);
    reportMouse(e, true);
}

void OptionButton::mouseReleaseEvent(QMouseEvent* e)
{
    // The position test uses the widget's rect as it is before Qt's release handling runs.
    const bool inside = rect().contains(e->position().toPoint());
    QRadioButton::mouseReleaseEvent(e);
    reportMouse(e, false);
    // A user's click selects the option and fires its click, also when it was selected.
    if (inside && e->button() == Qt::LeftButton && takesInput()) {
        setChecked(true);
        click();
    }
}

void OptionButton::styleChanged()
{
    applyPalette(false);
}

// ---------------------------------------------------------------------------------- ListBox

namespace {
// Draws the rows of a list box as a table: a left column cut short where it would reach the
// right-aligned column after the row's first TAB.
class TableRowDelegate : public QStyledItemDelegate {
public:
    explicit TableRowDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    // A row height above 0 replaces the font's height; the width stays Qt's. The minimum of 1
    // pixel keeps a tiny twips value from giving rows of no height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (list_->rowHeight() > 0)
            size.setHeight(std::max(1, twipsToPixels(list_->rowHeight())));
        return size;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Without a right tab, rows are painted as Qt would.
        if (list_->rightTab() <= 0) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The text is cleared so drawControl paints only background and selection, and the columns
        // are drawn by hand below.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // Background and selection without the text.
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const QFontMetrics metrics(opt.font);
        const int tab = text.indexOf(QLatin1Char('\t'));
        // The column's right edge is clamped to the text area, so it never lands past the visible
        // row.
        const int right = std::min(area.right(), twipsToPixels(list_->rightTab()));
        p->save();
        p->setFont(opt.font);
        p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        QString left = text;
        // Without a TAB the whole text is the left column and runs to the area's right edge.
        int leftEnd = area.right();
        if (tab >= 0) {
            const QString column = text.mid(tab + 1);
            const int width = metrics.horizontalAdvance(column);
            p->drawText(QRect(right - width, area.top(), width + 1, area.height()),
                        Qt::AlignRight | Qt::AlignVCenter, column);
            left = text.left(tab);
            // Two space widths separate the columns. For "Name\t12", with area from 2 to 200,
            // right tab at 150 pixels, column width 40 and a space of 3, the column fills 110..150
            // and the left text ends at 150 - 40 - 6 = 104.
            leftEnd = right - width - metrics.horizontalAdvance(QLatin1Char(' ')) * 2;
        }
        // A column wider than the row leaves no room, so the left text is elided to nothing
        // instead of drawn with a negative width.
        const int room = std::max(0, leftEnd - area.left());
        p->drawText(QRect(area.left(), area.top(), room, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(left, Qt::ElideRight, room));
        p->restore();
    }

private:
    ListBox* list_;
};
} // namespace

ListBox::ListBox(Form* form, const QString& name, QWidget* container)
    : QListWidget(hostFor(form, container)), Control(form, this, name)
{
    backColor_ = colors::kWindowBackground;
    foreColor_ = colors::kWindowText;
    applyGeometry();
    setFont("MS Sans Serif", 8.25);
    // currentRowChanged is emitted for user selections and for setListIndex, so both run onClick
    // once the form is loaded.
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (onClick && form_ && form_->isLoaded())
            dispatch(onClick);
    });
    QListWidget::show();
}

QString ListBox::list(int i) const
{
    auto* it = item(i);
    // An index out of range yields an empty string.
    return it ? it->text() : QString();
}

void ListBox::setListIndex(int i) { setCurrentRow(i); }

void ListBox::setList(int i, const QString& t)
{
    // An index out of range changes nothing.
    if (auto* it = item(i))
        it->setText(t);
}

void ListBox::setRightTab(double twips)
{
    rightTab_ = twips;
    // The delegate is installed once, by whichever of setRightTab and setRowHeight runs first; it
    // is parented to the list.
    if (!dynamic_cast<TableRowDelegate*>(itemDelegate()))
        setItemDelegate(new TableRowDelegate(this));
    // With columns the delegate elides text to fit the row, so no horizontal scroll bar is needed.
    setHorizontalScrollBarPolicy(twips > 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    viewport()->update();
}

void ListBox::setRowHeight(double twips)
{
    rowHeight_ = twips;
    if (!dynamic_cast<TableRowDelegate*>(itemDelegate()))
        setItemDelegate(new TableRowDelegate(this));
    // With a fixed height every row is the same size, which lets the view use one size for all
    // rows; doItemsLayout re-asks the delegate for sizes.
    setUniformItemSizes(twips > 0);
    doItemsLayout();
}

// With no current row (-1) this gives an empty string.
QString ListBox::text() const { return list(currentRow()); }

void ListBox::styleChanged()
{
    applyPalette(true);
}

// --------------------------------------------------------------------------------- ComboBox

ComboBox::ComboBox(Form* form, const QString& name, QWidget* container)
    : QComboBox(hostFor(form, container)), Control(form, this, name)
{
    backColor_ = colors::kWindowBackground;
    foreColor_ = colors::kWindowText;
    height_ = 315;
    applyGeometry();
    setFont("MS Sans Serif", 8.25);
    // Editable by default, so typed text goes to the edit line.
    setComboStyle(kComboDropDown);
    // activated is emitted for user choices only, not for setCurrentIndex, so code picks its
    // entries through pick.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        if (onClick && form_ && form_->isLoaded())
            dispatch(onClick);
    });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString&) {
        // settingFromCode_ keeps setText and setListIndex from running onChange; typing still
        // does.
        if (!settingFromCode_ && onChange && form_ && form_->isLoaded())
            dispatch(onChange);
    });
    QComboBox::show();
}

void ComboBox::setComboStyle(ComboStyleCode s)
{
    setEditable(s == kComboDropDown);
    // NoInsert keeps Return from adding the typed text as a new entry.
    setInsertPolicy(QComboBox::NoInsert);
}

void ComboBox::pick(int i)
{
    // Ignored when the control does not take input, as a user's pick would be.
    if (!takesInput())
        return;
    setCurrentIndex(i);
    // setCurrentIndex emits no activated, so the click is dispatched here.
    if (onClick)
        dispatch(onClick);
}

void ComboBox::setListIndex(int i)
{
    settingFromCode_ = true;
    setCurrentIndex(i);
    settingFromCode_ = false;
}

QString ComboBox::text() const { return isEditable() ? currentText() : (currentIndex() >= 0 ? currentText() : QString()); }

void ComboBox::setText(const QString& t)
{
    settingFromCode_ = true;
    if (isEditable()) {
        setEditText(t);
    } else {
        // findText gives -1 for text not in the list, so unknown text clears the selection.
        setCurrentIndex(findText(t));
    }
    settingFromCode_ = false;
}

void ComboBox::styleChanged()
{
    applyPalette(true);
}

} // namespace platform
