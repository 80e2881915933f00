#pragma once

#include "library/controls/edits/ComplexEditTypes.h"
#include "platform/base/Color.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/forms/FormLoading.h"
#include "platform/ui/forms/Loadable.h"

#include <QComboBox>
#include <functional>

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

using TDrawItemEvent = std::function<void(QObject *Control, QPainter &Canvas, int Index, const QRect &Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(QObject *Control, int Index, int &Height)>;

// The library's combo box: a None state shown as a grey placeholder, a dropped list as wide as
// its widest item when asked, a hint that shows the whole text when the box is too narrow for
// it, owner-drawn lists of variable item height, and colours that follow Enabled.
class TCustomComboEdit : public QComboBox, public TLoadable
{
    Q_OBJECT
    Q_PROPERTY(bool None READ GetNone WRITE SetNone)
    Q_PROPERTY(QString NoneText READ NoneText WRITE SetNoneText)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(QString Text READ Text WRITE SetText)

public:
    explicit TCustomComboEdit(QWidget *parent = nullptr);

    // The control's colour: the window colour when enabled, the button face when disabled.
    TColor Color() const;

    TComboBoxStyle Style() const { return comboStyle; }
    void SetStyle(TComboBoxStyle value);

    // Reading ends None when an item is selected.
    bool GetNone();
    void SetNone(bool value);
    QString NoneText() const { return noneText; }
    void SetNoneText(const QString &value);
    static QString DefaultNoneText();

    int DroppedWidth() const { return droppedWidth; }
    void SetDroppedWidth(int value);
    bool AutoDroppedWidth() const { return autoDroppedWidth; }
    void SetAutoDroppedWidth(bool value);
    // The width the list gets when it drops down now.
    int CurrentDroppedWidth() const;

    bool AutoHint() const { return autoHint; }
    void SetAutoHint(bool value);
    QString AutoHintFormat() const { return autoHintFormat; }
    void SetAutoHintFormat(const QString &value) { autoHintFormat = value; }
    QString AutoHintSimple() const { return autoHintSimple; }
    void SetAutoHintSimple(const QString &value) { autoHintSimple = value; }
    virtual void UpdateAutoHint();

    // Typing completes the text from the items (on by default).
    bool AutoComplete() const { return autoComplete; }
    void SetAutoComplete(bool value);
    // Typing drops the list down.
    bool AutoDropDown() const { return autoDropDown; }
    void SetAutoDropDown(bool value) { autoDropDown = value; }
    // Picking an item with the keys closes the list.
    bool AutoCloseUp() const { return autoCloseUp; }
    void SetAutoCloseUp(bool value) { autoCloseUp = value; }

    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int value) { setMaxVisibleItems(std::max(value, 1)); }
    int ItemHeight() const { return itemHeight; }
    void SetItemHeight(int value) { itemHeight = std::max(value, 1); }
    // Setting it does not raise OnChange.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int value);
    QString Text() const { return currentText(); }
    void SetText(const QString &value);

    void Loaded() override;
    void showPopup() override;
    void hidePopup() override;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // The height the measuring gives an item of the owner-drawn variable style.
    int MeasureItem(int index) const;

protected:
    // The user's change of the text or the selection.
    virtual void Change();
    bool IsLoading() const { return IsLoadingInForm(this); }

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PaintOwnerDrawnItem();
    bool DropDownOnTyping(QKeyEvent *event);
    void ApplyColors();
    void EditChanged();
    void TextChanged();
    void ShowPlaceholder();
    int OwnerDrawListHeight() const;

    TComboBoxStyle comboStyle = csDropDown;
    int droppedWidth = 0;
    bool autoDroppedWidth = false;
    bool autoComplete = true;
    bool autoDropDown = false;
    bool autoCloseUp = false;
    bool autoHint = false;
    QString autoHintFormat;
    QString autoHintSimple;
    bool none = false;
    QString noneText;
    int itemHeight = 16;
};

// The combo edit as forms use it.
class TComboEdit : public TCustomComboEdit
{
    Q_OBJECT
public:
    using TCustomComboEdit::TCustomComboEdit;
};
