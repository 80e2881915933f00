#pragma once

#include "library/controls/datetime/DateTimeTexts.h"
#include "library/controls/edits/UpDownEdit.h"

// The edit of a date, a time of day, or both. The text is the value: every read parses it,
// every write formats it (DD-MM-YYYY, HH:MM[:SS[.T]]). An edit mask keeps typing inside the
// layout, the arrows step the field under the caret, and the drop-down is a calendar (date
// styles) or a clock (the time style).
class TCustomDateTimeEdit : public TCustomUpDownEdit
{
    Q_OBJECT
public:
    explicit TCustomDateTimeEdit(QWidget *parent = nullptr);
    ~TCustomDateTimeEdit() override { FinishPendingModify(); }

    // Never fails: unreadable parts read as their defaults.
    virtual TDateTime GetDateTime() const;
    // Writes the value, then notifies it (mrManual).
    virtual void SetDateTime(TDateTime value);
    // Writes the value's text (or None) as an ordinary change of the text, without notifying.
    void WriteDateTime(TDateTime value);

    TDateTimeStyle Style() const { return style; }
    virtual void SetStyle(TDateTimeStyle value);
    TTimeViewStyle TimeView() const { return timeView; }
    virtual void SetTimeView(TTimeViewStyle value);

    int DateYear() const;
    void SetDateYear(int value);
    int DateMonth() const;
    void SetDateMonth(int value);
    int DateDay() const;
    void SetDateDay(int value);
    int TimeHour() const;
    void SetTimeHour(int value);
    int TimeMinute() const;
    void SetTimeMinute(int value);
    int TimeSecond() const;
    void SetTimeSecond(int value);
    int TimeMSecond() const;
    void SetTimeMSecond(int value);

    void SetNone(bool value) override;
    void SetLimitValue(TLimitValue kind) override;
    void Loaded() override;

    // Replaces the drop-down on a button click when assigned.
    TNotifyEvent OnButtonClick;

protected:
    void StepValue(TUpDownDirection direction) override;
    void ReformatText() override;
    bool IsValidChar(QChar key) override;
    void ButtonClick() override;
    QWidget *CreatePopupControl() override;
    void KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void Change() override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void SetDatePart(TDateTime (*write)(TDateTime, int), int value);
    void SetTimePart(TDateTime (*write)(TDateTime, int), int value);
    void UpdateOpenPane();

    TDateTimeStyle style = dtDate;
    TTimeViewStyle timeView = dtHourMinSec;
};

// The date and time edit as forms use it, with the value's parts as properties.
class TTimeEdit : public TCustomDateTimeEdit
{
    Q_OBJECT
    Q_PROPERTY(int DateYear READ DateYear WRITE SetDateYear)
    Q_PROPERTY(int DateMonth READ DateMonth WRITE SetDateMonth)
    Q_PROPERTY(int DateDay READ DateDay WRITE SetDateDay)
    Q_PROPERTY(int TimeHour READ TimeHour WRITE SetTimeHour)
    Q_PROPERTY(int TimeMinute READ TimeMinute WRITE SetTimeMinute)
    Q_PROPERTY(int TimeSecond READ TimeSecond WRITE SetTimeSecond)
    Q_PROPERTY(int TimeMSecond READ TimeMSecond WRITE SetTimeMSecond)
    Q_PROPERTY(bool AllowNone READ AllowNone WRITE SetAllowNone)
    Q_PROPERTY(bool None READ GetNone WRITE SetNone)

public:
    using TCustomDateTimeEdit::TCustomDateTimeEdit;
    ~TTimeEdit() override { FinishPendingModify(); }
};
