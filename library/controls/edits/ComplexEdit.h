#pragma once

#include "library/controls/edits/ComplexEditTypes.h"
#include "library/core/system/ShortCutKeys.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/forms/Loadable.h"
#include "platform/ui/controls/MaskEdit.h"
#include "platform/ui/controls/PopupWindow.h"
#include "platform/ui/controls/UpDown.h"

#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <optional>

class TComboSpeedButton;
class TPopupListBox;
class TPostfixControl;
struct ComplexEditParts;
class TUpDown;

// An edit's border: none or the single sunken one.
using TBorderStyle = TFormBorderStyle;

// The base of the system's edit controls: a masked edit with optional up-down arrows, a button
// and a postfix area at its right edge, a drop-down pane or list of fixed items, a None state,
// and a change notification that reports each real change of the value once, with its reason.
//
// Descendants fill in the value rules through the protected virtual operations: ReformatText
// writes the text in the value's normal form, StepValue steps it, IsValidChar filters typing,
// GetModifyText is what counts as "the value" for OnModify, CreatePopupControl makes the pane.
class TCustomComplexEdit : public TCustomMaskEdit, public TLoadable
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool ComboMode READ ComboMode WRITE SetComboMode)
    Q_PROPERTY(QStringList ComboItems READ ComboItems WRITE SetComboItems)
    Q_PROPERTY(int ComboDropDownCount READ ComboDropDownCount WRITE SetComboDropDownCount)
    Q_PROPERTY(int ComboDropDownWidth READ ComboDropDownWidth WRITE SetComboDropDownWidth)
    Q_PROPERTY(int ComboItemHeight READ ComboItemHeight WRITE SetComboItemHeight)
    Q_PROPERTY(bool ButtonShow READ ButtonShow WRITE SetButtonShow)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_PROPERTY(QString ButtonHint READ ButtonHint WRITE SetButtonHint)
    Q_PROPERTY(int ModifyTimeout READ ModifyTimeout WRITE SetModifyTimeout)

public:
    explicit TCustomComplexEdit(QWidget *parent = nullptr);
    ~TCustomComplexEdit() override;

    // The one entry to the change notification: OnModify runs when the modify text differs from
    // the one of the last notification. Ignored while any edit's notification runs.
    void Modify(TModifyReason reason);
    // One step of the value, with OnChange and (when ModifyByUpDown) OnModify.
    void UpDown(TUpDownDirection direction);
    // What the button, F4 and ButtonKey do.
    void PerformButtonClick();
    // The edit's Return, as the popup list's pick uses it.
    void PressReturn();
    bool IsDroppedDown() const;
    bool CanEdit() const;
    // Focuses the edit unless it, or a control inside it, has the focus already.
    void FocusEdit();
    void UpdatePartsEnabled();
    void UpdateMargins();

    virtual bool GetNone() const;
    virtual void SetNone(bool value);
    bool AllowNone() const { return allowNone; }
    virtual void SetAllowNone(bool value);
    bool ModifyByUpDown() const { return modifyByUpDown; }
    virtual void SetModifyByUpDown(bool value);
    // The text that stands for the value while the edit is not focused.
    virtual QString GetValueText() const;
    virtual void SetLimitValue(TLimitValue kind);
    TShortCut ButtonKey() const { return buttonKey; }
    virtual void SetButtonKey(TShortCut value);

    // Opens the pane or the list, or closes it when it is open.
    virtual void DropDown();
    virtual void CloseUp(bool valueSelected);

    bool Enabled() const { return ownEnabled; }
    void SetEnabled(bool value);
    bool ReadOnly() const { return ownReadOnly; }
    void SetReadOnly(bool value);
    bool EditorEnabled() const { return editorEnabled; }
    void SetEditorEnabled(bool value) { editorEnabled = value; }
    bool Focused() const { return focused; }
    bool AutoSelect() const { return autoSelect; }
    void SetAutoSelect(bool value) { autoSelect = value; }
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);
    TBorderStyle BorderStyle() const { return hasFrame() ? bsSingle : bsNone; }
    void SetBorderStyle(TBorderStyle value);
    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void SetAlignment(Qt::Alignment value);

    bool ArrowsShow() const { return arrowsShow; }
    void SetArrowsShow(bool value);
    int ArrowsWidth() const { return arrowsWidth; }
    void SetArrowsWidth(int value);
    bool ButtonShow() const { return buttonShow; }
    void SetButtonShow(bool value);
    int ButtonWidth() const { return buttonWidth; }
    void SetButtonWidth(int value);
    // Reading creates the button.
    QPixmap ButtonBitmap();
    void SetButtonBitmap(const QPixmap &bitmap);
    QString ButtonHint() const;
    void SetButtonHint(const QString &hint);
    int PostfixWidth() const;
    void SetPostfixWidth(int width);
    TPostfixControl *PostfixControl() const { return postfix; }
    // The least width that shows Text whole beside the arrows, button and postfix area.
    int WidthForText(const QString &Text) const;

    TModifyByReturn ModifyByReturn() const { return modifyByReturn; }
    void SetModifyByReturn(TModifyByReturn value) { modifyByReturn = value; }
    // Milliseconds of typing pause before the delayed notification; 0 = none; 0..1000000.
    int ModifyTimeout() const { return modifyTimeout; }
    void SetModifyTimeout(int value);
    QString LastModifyText() const { return lastModifyText; }

    bool ComboMode() const { return comboMode; }
    void SetComboMode(bool value) { comboMode = value; }
    QStringList ComboItems() const { return comboItems; }
    void SetComboItems(const QStringList &items) { comboItems = items; }
    int ComboDropDownCount() const { return comboDropDownCount; }
    void SetComboDropDownCount(int value) { comboDropDownCount = std::max(value, 0); }
    int ComboDropDownWidth() const { return comboDropDownWidth; }
    void SetComboDropDownWidth(int value) { comboDropDownWidth = std::max(value, 0); }
    int ComboItemHeight() const { return comboItemHeight; }
    void SetComboItemHeight(int value) { comboItemHeight = std::max(value, 0); }

    // The control shown in the pane: one the program assigns is shown as it is and never freed.
    QWidget *PopupControl() const { return popupControl; }
    void SetPopupControl(QWidget *control);
    TPopupWindow *PopupWindow() const { return popupWindow; }
    TComboSpeedButton *Button() const { return button; }
    TUpDown *Arrows() const { return arrows; }

    TModifyEvent OnModify;
    TDropDownEvent OnDropDown;
    TCloseUpEvent OnCloseUp;
    TComboDrawEvent OnComboDraw;
    TComboSelectedEvent OnComboSelected;
    TComboDropDownEvent OnComboDropDown;

    void CutToClipboard() override;
    void PasteFromClipboard() override;

    void Loaded() override;

protected:
    virtual void LayoutButtons();
    virtual void ReformatText();
    virtual void StepValue(TUpDownDirection direction);
    virtual bool IsValidChar(QChar key);
    virtual void ButtonClick();
    virtual QString GetModifyText() const;
    virtual void DoModify(TModifyReason reason);
    virtual void PaintPostfixBackground(QPainter &canvas, const QRect &rect);
    virtual QWidget *CreatePopupControl();
    virtual void FreePopupControl(QWidget *control);
    virtual void PreparePopupControl(QWidget *control);
    virtual void ComboItemSelected(TPopupListBox *listBox);
    // The text under which a fixed item shows in the list, or nothing to leave it out.
    virtual std::optional<QString> ConvertComboItem(const QString &item) const;

    // Delivers this edit's pending delayed notification now. Every edit class calls it first in
    // its destructor, so that OnModify meets the whole edit; the base's destructor only drops a
    // notification still pending, since by then the descendants' parts are gone.
    void FinishPendingModify();

    void ArrowsClick(TUDBtnType button);
    TPopupListBox *CreateComboList();
    TPopupListBox *ComboList() const;
    // Writes the text as the program's change: no OnChange, no delayed notification.
    void WriteTextByProgram(const QString &text);
    // Takes the text as already notified: OnModify reports only a change from it.
    void SetLastModifyText(const QString &text) { lastModifyText = text; }
    bool ProgrammaticChange() const { return programmaticChange; }
    // The edit's form is being built.
    bool IsLoading() const;
    void AdjustSize();

    bool EditCanModify() const override;
    void KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar &key) override;
    void Change() override;
    void DoEnter() override;
    void DoExit() override;

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TPostfixControl;

    ComplexEditParts Parts() const;
    // The width of the frame on each side; 0 without a frame.
    int FrameWidth() const;
    void EnsureArrows();
    void EnsureButton();
    QRect ClientRect() const;
    void LayoutButton(int clientWidth, int clientHeight, int &x);
    void LayoutArrows(int clientWidth, int clientHeight, int &x);
    void ApplyEnabledColors();
    bool ForwardToPopup(int key, Qt::KeyboardModifiers shift);
    bool HandleButtonKey(int key, Qt::KeyboardModifiers shift);
    void HandleStepKey(int &key, Qt::KeyboardModifiers shift);
    void HandleReturnKey();
    bool PickInOpenPane();
    void PassToForm() { passKeyToForm = true; }
    bool IsComboListShown() const;
    void OpenPopup();
    void ShowPopupWindow();
    void ReleasePopupControl();
    void ClosePopupOnFocusLoss();
    void PaintValueText(QPainter &painter);
    void StepByWheel(QWheelEvent *event);

    bool ownReadOnly = false;
    bool ownEnabled = true;
    TShortCut buttonKey = scAlt | 0x28;
    bool editorEnabled = true;
    bool arrowsShow = true;
    int arrowsWidth = 16;
    bool buttonShow = true;
    int buttonWidth = 16;
    bool focused = false;
    bool autoSelect = true;
    bool autoSize = true;
    QString lastModifyText;
    TModifyByReturn modifyByReturn = mbrNone;
    int modifyTimeout = 0;
    bool modifyByUpDown = false;
    bool allowNone = false;
    bool comboMode = false;
    QStringList comboItems;
    int comboDropDownCount = 0;
    int comboItemHeight = 0;
    int comboDropDownWidth = 0;
    bool programmaticChange = false;
    bool passKeyToForm = false;
    bool savedShowHint = true;

    TUpDown *arrows = nullptr;
    TComboSpeedButton *button = nullptr;
    TPostfixControl *postfix = nullptr;
    QPointer<TPopupWindow> popupWindow;
    QPointer<QWidget> popupControl;
    bool popupControlOwned = false;
};
