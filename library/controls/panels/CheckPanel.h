#pragma once

#include "library/controls/panels/AutoCheckBox.h"
#include "library/controls/panels/GroupPanel.h"
#include "platform/ui/forms/Form.h"

// A group panel whose caption is a check box (a TAutoCheckBox child at the top left). The
// caption, check state and enabled state are the check box's; the children sit below it.
// Code that enables the panel's children by Checked skips the check box (see CheckBox()).
// Setting Checked while the form is loading does not fire OnClick.
class TCheckPanel : public TGroupPanel
{
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(int State READ StateValue WRITE SetStateValue)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int DeltaWidth READ DeltaWidth WRITE SetDeltaWidth)

public:
    explicit TCheckPanel(QWidget *parent = nullptr);

    TAutoCheckBox *CheckBox() const { return checkBox; }

    QString Caption() const override { return checkBox->Caption(); }
    void SetCaption(const QString &value) override;
    TTextLabelStyle Style() const override { return checkBox->Style(); }
    void SetStyle(TTextLabelStyle value) override;
    int TopIndexOffset() const override { return checkBox->TopIndexOffset(); }
    void SetTopIndexOffset(int value) override;
    int BottomIndexOffset() const override { return checkBox->BottomIndexOffset(); }
    void SetBottomIndexOffset(int value) override;

    bool Checked() const { return checkBox->Checked(); }
    void SetChecked(bool value);
    TCheckBoxState State() const { return checkBox->State(); }
    void SetState(TCheckBoxState value) { checkBox->SetState(value); }
    bool AllowGrayed() const { return checkBox->AllowGrayed(); }
    void SetAllowGrayed(bool value) { checkBox->SetAllowGrayed(value); }
    bool Enabled() const { return checkBox->Enabled(); }
    void SetEnabled(bool value);
    // Stored with the form; nothing reads it yet.
    int DeltaWidth() const { return deltaWidth; }
    void SetDeltaWidth(int value);

    // Fires, with the panel as Sender, whenever the check box's state changes.
    TNotifyEvent OnClick;

    QRect CaptionRect(TCanvas &canvas) const override;
    // Lays the check box out again: its size, the frame's top at half its height, and the
    // children's area starting below it.
    void UpdateCheckBox();

protected:
    bool CaptionIsControl() const override { return true; }
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int StateValue() const { return State(); }
    void SetStateValue(int value) { SetState(TCheckBoxState(value)); }

    TAutoCheckBox *checkBox;
    int deltaWidth = 0;
};
