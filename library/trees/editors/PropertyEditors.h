#pragma once

#include "library/controls/angles/AngleEdit.h"
#include "library/controls/combos/ComboEdit.h"
#include "library/controls/datetime/DateTimeEdit.h"
#include "library/controls/edits/FloatEdit.h"
#include "library/controls/edits/IntegerEdit.h"
#include "library/controls/edits/PicketEdit.h"
#include "library/controls/edits/UpDownEdit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <functional>

class TProperty;

// Gives the focus to the tree that shows the row and posts it a Tab (Shift+Tab when Back), so
// that the tree moves its selection after the editor's own key event has returned.
void HandTabToTree(const TProperty *Property, bool Back);

// Whether the event is a Tab key press, and whether it goes backwards.
bool IsTabPress(const QEvent *Event, bool &Back);

// An in-place editor of a property row: one of the library's edits that knows the row it edits
// and hands the Tab key back to the tree instead of moving the window's focus. The row holds
// it through a guarded pointer, so an editor freed with its parent control leaves the row
// without one.
template <typename Base> class TInPropertyEditor : public Base
{
public:
    explicit TInPropertyEditor(TProperty *Owner) : Base(nullptr), OwnerProperty(Owner) {}

    TProperty *const OwnerProperty;

protected:
    // What Tab does; Back for Shift+Tab.
    virtual void TabPressed(bool Back) { HandTabToTree(OwnerProperty, Back); }

    bool event(QEvent *Event) override
    {
        bool back = false;
        if (IsTabPress(Event, back)) {
            TabPressed(back);
            return true;
        }
        return Base::event(Event);
    }
};

class TComplexEditInProperty : public TInPropertyEditor<TComplexEdit>
{
public:
    using TInPropertyEditor::TInPropertyEditor;
};

class TComboEditInProperty : public TInPropertyEditor<TComboEdit>
{
public:
    using TInPropertyEditor::TInPropertyEditor;
};

// The multi-line text editor, with a vertical scroll bar and a limit on its length.
class TMemoInProperty : public TInPropertyEditor<QPlainTextEdit>
{
public:
    explicit TMemoInProperty(TProperty *Owner);

    // 0 means no limit.
    int MaxLength() const { return maxLength; }
    void SetMaxLength(int Value);
    QString Text() const { return toPlainText(); }
    // Writes the text without reporting it.
    void SetText(const QString &Value);

    std::function<void(QObject *Sender)> OnChange;

private:
    void TextChanged();

    int maxLength = 0;
    bool writing = false;
};

class TIntegerEditInProperty : public TInPropertyEditor<TIntegerEdit>
{
public:
    using TInPropertyEditor::TInPropertyEditor;
};

class TFloatEditInProperty : public TInPropertyEditor<TFloatEdit>
{
public:
    using TInPropertyEditor::TInPropertyEditor;
};

class TPicketEditInProperty : public TInPropertyEditor<TPicketEdit>
{
public:
    using TInPropertyEditor::TInPropertyEditor;
};

class TTimeEditInProperty : public TInPropertyEditor<TTimeEdit>
{
public:
    using TInPropertyEditor::TInPropertyEditor;
};

// Tab goes into the minutes part unless Shift is held or the edit shows whole degrees; the move
// out of the last part goes to the tree.
class TAngleEditInProperty : public TInPropertyEditor<TAngleEdit>
{
public:
    using TInPropertyEditor::TInPropertyEditor;
    void FocusNextControl() override;

protected:
    void TabPressed(bool Back) override;
};

// The point's coordinate editors: the first hands Tab to the second, the second Shift+Tab to
// the first; the other direction goes to the tree. Sibling is the other coordinate's editor.
template <typename Base> class TPointCoordinateEditor : public TInPropertyEditor<Base>
{
public:
    TPointCoordinateEditor(TProperty *Owner, bool First) : TInPropertyEditor<Base>(Owner), first(First) {}

    QPointer<QWidget> Sibling;

protected:
    void TabPressed(bool Back) override
    {
        if (Back != first && Sibling)
            Sibling->setFocus(Back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        else
            HandTabToTree(this->OwnerProperty, Back);
    }

private:
    bool first;
};

class TFloatPoint1InProperty : public TPointCoordinateEditor<TFloatEdit>
{
public:
    explicit TFloatPoint1InProperty(TProperty *Owner) : TPointCoordinateEditor(Owner, true) {}
};

class TPicketPoint1InProperty : public TPointCoordinateEditor<TPicketEdit>
{
public:
    explicit TPicketPoint1InProperty(TProperty *Owner) : TPointCoordinateEditor(Owner, true) {}
};

class TFloatPoint2InProperty : public TPointCoordinateEditor<TFloatEdit>
{
public:
    explicit TFloatPoint2InProperty(TProperty *Owner) : TPointCoordinateEditor(Owner, false) {}
};
