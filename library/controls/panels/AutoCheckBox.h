#pragma once

#include "library/controls/drawing/CaptionMarkup.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/forms/Loadable.h"

#include <QCheckBox>
#include <QWidget>

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// The check box inside an auto button: only the check mark. Its parent draws the focus
// rectangle around the caption, so the parent repaints when the focus comes or goes.
class TInternalCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TInternalCheckBox(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// A check mark with a caption beside it drawn with the caption markup, sized to the caption.
// A click anywhere on the control toggles the check mark. OnClick hears every change of the
// check mark, by the user or by the program (Checked, State), with this control as Sender.
class TCustomAutoButtonControl : public QWidget, public TLoadable
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int DeltaWidth READ DeltaWidth WRITE SetDeltaWidth)
    Q_PROPERTY(bool HeaderMode READ HeaderMode WRITE SetHeaderMode)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(int TopIndexOffset READ TopIndexOffset WRITE SetTopIndexOffset)
    Q_PROPERTY(int BottomIndexOffset READ BottomIndexOffset WRITE SetBottomIndexOffset)

public:
    explicit TCustomAutoButtonControl(QWidget *parent = nullptr);

    QString Caption() const { return caption; }
    void SetCaption(const QString &value);
    bool Checked() const { return checkBox->isChecked(); }
    virtual void SetChecked(bool value);
    virtual TCheckBoxState GetState() const { return Checked() ? cbChecked : cbUnchecked; }

    bool Enabled() const { return checkBox->isEnabled(); }
    void SetEnabled(bool value);
    int DeltaWidth() const { return deltaWidth; }
    void SetDeltaWidth(int value);
    TTextLabelStyle Style() const { return captionStyle; }
    void SetStyle(TTextLabelStyle value);
    // Draws the caption in the group-box caption colour of the visual theme; with the classic
    // look there is no such colour, so it changes nothing visible.
    bool HeaderMode() const { return headerMode; }
    void SetHeaderMode(bool value);
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);
    int TopIndexOffset() const { return topIndexOffset; }
    void SetTopIndexOffset(int value);
    int BottomIndexOffset() const { return bottomIndexOffset; }
    void SetBottomIndexOffset(int value);

    TNotifyEvent OnClick() const { return onClick; }
    void SetOnClick(TNotifyEvent handler) { onClick = std::move(handler); }
    // While set, changes of the check mark do not reach OnClick.
    void SetClicksDisabled(bool value) { clicksDisabled = value; }
    bool ClicksDisabled() const { return clicksDisabled; }

    // The control or its check mark has the keyboard focus.
    bool Focused() const { return hasFocus() || checkBox->hasFocus(); }
    TInternalCheckBox *CheckBox() const { return checkBox; }

    // Sizes the control to its caption (with AutoSize) and centres the check mark vertically.
    void AdjustSize();
    // Where the caption starts.
    int CaptionLeft() const;
    // Where the caption is drawn.
    QRect CaptionRect() const;

    void Loaded() override { AdjustSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    TInternalCheckBox *checkBox;

private:
    QSize CheckMarkSize() const;
    QSize MeasuredCaption() const;

    QString caption;
    int deltaWidth = 0;
    TTextLabelStyle captionStyle = tlsFormattedEndEllipsis;
    bool headerMode = false;
    bool autoSize = true;
    int topIndexOffset = 2;
    int bottomIndexOffset = 2;
    bool clicksDisabled = false;
    TNotifyEvent onClick;
};

// The published auto check box: also grayed, when AllowGrayed.
class TAutoCheckBox : public TCustomAutoButtonControl
{
    Q_OBJECT
    Q_PROPERTY(int State READ StateValue WRITE SetStateValue)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)

public:
    explicit TAutoCheckBox(QWidget *parent = nullptr);

    TCheckBoxState State() const { return GetState(); }
    void SetState(TCheckBoxState value);
    bool AllowGrayed() const { return checkBox->isTristate(); }
    void SetAllowGrayed(bool value) { checkBox->setTristate(value); }
    TCheckBoxState GetState() const override;

private:
    int StateValue() const { return State(); }
    void SetStateValue(int value) { SetState(TCheckBoxState(value)); }
};
