#pragma once
// Qt's own widgets wrapped as the screens' widgets: text box, check box, option button, list box
// and combo box.  Qt draws them and handles their keys; Control gives them the screens'
// properties and events.

#include "platform/control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <functional>

namespace platform {

// The codes of the wrapped widgets' properties, as the screens number them (typed as those of
// control.h are).
// A check box's value.
enum class CheckValueCode { kUnchecked = 0, kChecked = 1, kGreyed = 2 };
using enum CheckValueCode;
// A combo box: a drop-down combo that takes typed text, or a drop-down list only.
enum class ComboStyleCode { kComboDropDown = 0, kComboDropDownList = 2 };
using enum ComboStyleCode;

// A one-line text box.  Its change event fires for every change of its text, from the user or
// from code; postText delivers text from any thread.
class TextBox : public QLineEdit, public Control {
    Q_OBJECT
    TV_CONTROL_NAMES
public:
    TextBox(Form* form, const QString& name, QWidget* container = nullptr);
    QString text() const { return QLineEdit::text(); }
    void setText(const QString& t);
    void setPasswordChar(const QString& c);
    void setLocked(bool on) { setReadOnly(on); }

    std::function<void()> onChange;

    // Thread-safe: queued to the user-interface thread in arrival order; each message sets the
    // text and fires the change event, also when it equals the text before.  Never waits.
    void postText(const QString& t);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void styleChanged() override;

private:
    Q_INVOKABLE void receivePosted(const QString& t);
    bool settingFromCode_ = false;
};

// Its value is a CheckValueCode.  Click fires when the value changes.
class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
    TV_CONTROL_NAMES
public:
    CheckBox(Form* form, const QString& name, QWidget* container = nullptr);
    CheckValueCode value() const;
    void setValue(CheckValueCode v);
    void setCaption(const QString& t) { setText(t); }

protected:
    void activate() override { nextCheckState(); }
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void nextCheckState() override;
    void styleChanged() override;
};

// Option buttons of the same container (screen or frame) form one group.  Selecting one from
// code fires its click when it was not selected.
class OptionButton : public QRadioButton, public Control {
    Q_OBJECT
    TV_CONTROL_NAMES
public:
    OptionButton(Form* form, const QString& name, QWidget* container = nullptr);
    bool value() const { return isChecked(); }
    void setValue(bool v);
    void setCaption(const QString& t) { setText(t); }

protected:
    void activate() override
    {
        setChecked(true);
        click();
    }
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void styleChanged() override;
};

class ListBox : public QListWidget, public Control {
    Q_OBJECT
    TV_CONTROL_NAMES
public:
    ListBox(Form* form, const QString& name, QWidget* container = nullptr);
    void addItem(const QString& t) { QListWidget::addItem(t); }
    void clear() { QListWidget::clear(); }
    int listCount() const { return count(); }
    QString list(int i) const;
    int listIndex() const { return currentRow(); }
    void setListIndex(int i);
    QString text() const;
    // Replaces the text of row i (0 .. listCount - 1).
    void setList(int i, const QString& t);

    // Columns of a table: the text after a row's first TAB is drawn right-aligned against
    // rightTab (twips from the list's left edge), the text before it is cut short with "..."
    // where it would reach that column.  0 (the default) draws rows as they are.
    void setRightTab(double twips);
    double rightTab() const { return rightTab_; }
    // Every row this high (twips); 0 (the default): the height the font asks for.
    void setRowHeight(double twips);
    double rowHeight() const { return rowHeight_; }

protected:
    void styleChanged() override;

private:
    double rightTab_ = 0;
    double rowHeight_ = 0;
};

// Its style is a ComboStyleCode.
class ComboBox : public QComboBox, public Control {
    Q_OBJECT
    TV_CONTROL_NAMES
public:
    ComboBox(Form* form, const QString& name, QWidget* container = nullptr);
    // Named apart from QWidget::setStyle(QStyle*), which it would hide.
    void setComboStyle(ComboStyleCode s);
    void addItem(const QString& t, const QVariant& data = QVariant()) { QComboBox::addItem(t, data); }
    void clear() { QComboBox::clear(); }
    int listCount() const { return count(); }
    QString list(int i) const { return itemText(i); }
    QVariant itemDataAt(int i) const { return itemData(i); }
    int listIndex() const { return currentIndex(); }
    // Picks an entry as the user does (fires the click event); -1 picks none.
    void pick(int i);
    void setListIndex(int i);
    QString text() const;
    void setText(const QString& t);

    std::function<void()> onChange;

protected:
    void styleChanged() override;

private:
    bool settingFromCode_ = false;
};

} // namespace platform
