/*
 * Puts a check box where a group panel has its caption and keeps the panel's frame in step with
 * it. Caption, style and state setters pass their values to the child, and UpdateCheckBox turns
 * the child's resulting size into the frame line and the top margin. Clicks travel the other way,
 * from the child's handler to the panel's own OnClick.
 */
#include "library/controls/panels/CheckPanel.h"

#include "platform/ui/forms/FormLoading.h"

#include <QEvent>

namespace {

// The same indent that the base panel gives a caption it draws itself.
constexpr int CheckBoxLeft = 8;

// Keeps the check box's clicks from OnClick for its lifetime, and gives back the old setting.
class ClicksSilenced
{
public:
    explicit ClicksSilenced(TCustomAutoButtonControl *control) : control(control), old(control->ClicksDisabled())
    {
        control->SetClicksDisabled(true);
    }
    ~ClicksSilenced() { control->SetClicksDisabled(old); }
    ClicksSilenced(const ClicksSilenced &) = delete;
    ClicksSilenced &operator=(const ClicksSilenced &) = delete;

private:
    TCustomAutoButtonControl *control;
    bool old;
};

} // namespace

TCheckPanel::TCheckPanel(QWidget *parent) : TGroupPanel(parent), checkBox(new TAutoCheckBox(this))
{
    checkBox->move(CheckBoxLeft, 0);
    checkBox->SetHeaderMode(true);
    // The panel's OnClick is looked up when the event fires, so it may be assigned, replaced or
    // left empty after construction.
    checkBox->SetOnClick([this](QObject *) {
        if (OnClick)
            OnClick(this);
    });
    checkBox->SetCaption(QStringLiteral("CheckPanel"));
    UpdateCheckBox();
}

void TCheckPanel::SetCaption(const QString &value)
{
    checkBox->SetCaption(value);
    UpdateCheckBox();
}

void TCheckPanel::SetStyle(TTextLabelStyle value)
{
    checkBox->SetStyle(value);
    update();
}

void TCheckPanel::SetTopIndexOffset(int value)
{
    checkBox->SetTopIndexOffset(value);
}

void TCheckPanel::SetBottomIndexOffset(int value)
{
    checkBox->SetBottomIndexOffset(value);
}

void TCheckPanel::SetChecked(bool value)
{
    // The check mark still changes while the form loads; only the notification is held back, and
    // it is let through again when this block returns.
    if (IsLoadingInForm(this)) {
        ClicksSilenced silenced(checkBox);
        checkBox->SetChecked(value);
        return;
    }
    checkBox->SetChecked(value);
}

void TCheckPanel::SetEnabled(bool value)
{
    checkBox->SetEnabled(value);
    setEnabled(value);
}

void TCheckPanel::SetDeltaWidth(int value)
{
    deltaWidth = value;
    UpdateCheckBox();
}

// A child's geometry is already in the panel's coordinates, so the base class can cut the frame
// line exactly where the check box sits. Nothing is measured, hence the ignored canvas.
QRect TCheckPanel::CaptionRect(TCanvas &) const
{
    return checkBox->geometry();
}

// The order matters: the font decides the size, and the size decides the rest. A check box 17
// pixels high at y 0 gives a frame line at 17 / 2 = 8 and a top margin of 17 for a layout inside
// the panel.
void TCheckPanel::UpdateCheckBox()
{
    checkBox->setFont(font());
    checkBox->AdjustSize();
    frameTop = checkBox->height() / 2;
    setContentsMargins(0, checkBox->y() + checkBox->height(), 0, 0);
    update();
}

void TCheckPanel::changeEvent(QEvent *event)
{
    TGroupPanel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateCheckBox();
}

void TCheckPanel::showEvent(QShowEvent *event)
{
    TGroupPanel::showEvent(event);
    UpdateCheckBox();
}
