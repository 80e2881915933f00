/*
 * Implements a row holding two coordinates, edited in two float edits that share one cell.
 * ShowEditor creates or reuses the pair, configures both and splits the width between them, and
 * Attach gives each edit a callback naming its coordinate. Commit then updates only that
 * coordinate and its undefined flag before reporting the change. The edits are handled as a pair:
 * programmatic writes happen between Detach and Attach, which cover both, and HideEditor deletes
 * both. Reading and writing go through the float helpers of the real-number row, so infinite
 * coordinates are treated the same way.
 */
#include "library/trees/kinds/PointKind.h"

#include "library/core/texts/ChainageTexts.h"
#include "library/trees/editors/EditorProtocol.h"
#include "library/trees/kinds/KindValues.h"
#include "library/trees/kinds/KindTexts.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/properties/Properties.h"

TPropertyPoint::~TPropertyPoint()
{
    HideEditor();
}

void TPropertyPoint::SetXNone(bool Value)
{
    if (xNone == Value)
        return;
    xNone = Value;
    // Without AllowNone the flag is only remembered, as the text and the edits ignore it then.
    if (!AllowNone)
        return;
    if (editor1) {
        Detach();
        editor1->SetNone(xNone);
        Attach();
    } else {
        Invalidate();
    }
}

void TPropertyPoint::SetYNone(bool Value)
{
    if (yNone == Value)
        return;
    yNone = Value;
    if (!AllowNone)
        return;
    if (editor2) {
        Detach();
        editor2->SetNone(yNone);
        Attach();
    } else {
        Invalidate();
    }
}

void TPropertyPoint::SetPoint(const TDoublePoint &Point)
{
    if (SameDoublePoint(Point, this->Point()))
        return;
    X = Point.X;
    Y = Point.Y;
    // Both edits must exist before either is written; otherwise the new point is just painted in
    // the cell.
    if (editor1 && editor2) {
        Detach();
        WriteFloatEditor(editor1, X, XRangeCheck);
        WriteFloatEditor(editor2, Y, YRangeCheck);
        Attach();
    } else {
        Invalidate();
    }
}

void TPropertyPoint::GetDefinedPoint(const TDoublePoint &Current, TDoublePoint &Result) const
{
    // The undefined flags alone decide here, whatever AllowNone says. With X = 3, Y undefined and
    // Current (1, 8) the result is (3, 8). Current and Result may be the same object, since each
    // coordinate is read before it is overwritten.
    Result.X = xNone ? Current.X : X;
    Result.Y = yNone ? Current.Y : Y;
}

QString TPropertyPoint::GetText() const
{
    // Only a fully undefined point has empty text; with one coordinate undefined, a question mark
    // holds its place so the other stays readable.
    if (AllowNone && xNone && yNone)
        return {};
    const int precision = Parent ? Parent->GetPrecision() : 2;
    QString first;
    if (AllowNone && xNone)
        first = QStringLiteral("?");
    else if (PlusDigits != 0)
        first = PicketToText(Decimal, PlusDigits, X);
    else
        first = FixedRealText(X, precision);
    // The second coordinate is a plain real even when the first is shown as a chainage.
    const QString second = AllowNone && yNone ? QStringLiteral("?") : FixedRealText(Y, precision);
    return QStringLiteral("%1; %2").arg(first, second);
}

int TPropertyPoint::GetAsInteger() const
{
    return RoundToInt(X);
}

void TPropertyPoint::ShowEditor(QWidget *Parent, const QRect &Rect)
{
    if (IsReadOnly())
        return;
    const bool chainage = PlusDigits != 0;
    // The first edit's class depends on PlusDigits, so a change between zero and non-zero since
    // the last showing requires a new pair.
    if (editor1 && chainage != bool(dynamic_cast<TPicketEdit *>(editor1.data())))
        HideEditor();
    if (editor1 && editor2) {
        Detach();
    } else {
        // Removes a lone survivor of the pair, if there is one, before two new edits are made.
        HideEditor();
        auto *second = new TFloatPoint2InProperty(this);
        if (chainage) {
            auto *first = new TPicketPoint1InProperty(this);
            first->Sibling = second;
            editor1 = first;
        } else {
            auto *first = new TFloatPoint1InProperty(this);
            first->Sibling = second;
            editor1 = first;
        }
        // The edits refer to each other through Sibling, so the second link can be set only after
        // the first edit exists.
        second->Sibling = editor1.data();
        editor2 = second;
        PrepareComplexEditor(editor1, true);
        PrepareComplexEditor(editor2, true);
    }
    if (auto *first = dynamic_cast<TPicketEdit *>(editor1.data())) {
        first->SetPlusDigits(PlusDigits);
        first->SetDecimal(Decimal);
    }
    Configure(editor1, XRangeCheck, xNone, X);
    Configure(editor2, YRangeCheck, yNone, Y);
    const int width = EditorWidthIn(EditorWidth, Rect.width());
    // The second edit takes the remainder, so no pixel is lost on odd widths: 101 splits into 50
    // and 51, with the second edit starting 50 to the right.
    const int firstWidth = width / 2;
    PlaceEditor(editor1, Parent, Rect, firstWidth);
    PlaceEditor(editor2, Parent, Rect.adjusted(firstWidth, 0, 0, 0), width - firstWidth);
    Attach();
}

void TPropertyPoint::Configure(TCustomFloatEdit *Edit, bool RangeCheck, bool None, double Value)
{
    Edit->SetRangeCheck(RangeCheck);
    Edit->SetMinValue(MinValue);
    Edit->SetMaxValue(MaxValue);
    Edit->SetModifyByUpDown(true);
    Edit->SetStep(Step);
    Edit->SetAllowNone(AllowNone);
    WriteCoordinate(Edit, RangeCheck, None, Value);
}

void TPropertyPoint::WriteCoordinate(TCustomFloatEdit *Edit, bool RangeCheck, bool None, double Value)
{
    // A coordinate the edit rejects is shown as 0, while X or Y in the row stays as it was.
    try {
        WriteFloatEditor(Edit, Value, RangeCheck);
    } catch (const std::exception &) {
        WriteFloatEditor(Edit, 0, RangeCheck);
    }
    Edit->SetNone(AllowNone && None);
}

void TPropertyPoint::Detach()
{
    if (editor1)
        DetachEditor(editor1);
    if (editor2)
        DetachEditor(editor2);
}

void TPropertyPoint::Attach()
{
    if (editor1)
        AttachEditor(editor1, Interactive, [this] { Commit(true); });
    if (editor2)
        AttachEditor(editor2, Interactive, [this] { Commit(false); });
}

void TPropertyPoint::Commit(bool First)
{
    TCustomFloatEdit *edit = First ? editor1 : editor2;
    // A reference, so the assignment below changes X or Y itself. SetPoint is not used here, which
    // leaves the number in both edits as it is.
    double &coordinate = First ? X : Y;
    if (!edit)
        return;
    const double typed = ReadFloatEditor(edit, coordinate);
    if (SameReal(typed, coordinate))
        return;
    coordinate = typed;
    if (First)
        SetXNone(edit->GetNone());
    else
        SetYNone(edit->GetNone());
    Changed(false);
}

void TPropertyPoint::HideEditor()
{
    // Each QPointer becomes null as its widget is destroyed, and deleting null is harmless, so
    // this can be called with two, one or no edits.
    delete editor1.data();
    delete editor2.data();
}

void TPropertyPoint::KeyDown(int &Key, Qt::KeyboardModifiers)
{
    ForwardKeyToEditor(editor1, Key, QStringLiteral(".,"));
}

bool TPropertyPoint::Merge(const TProperty *Other)
{
    if (!TProperty::Merge(Other))
        return false;
    const auto *other = static_cast<const TPropertyPoint *>(Other);
    // Each coordinate is compared separately: merging (10, 5) with (10, 7) keeps 10 and leaves
    // only the second undefined, shown as a question mark.
    if (!SameReal(X, other->X)) {
        xNone = true;
        AllowNone = true;
    }
    if (!SameReal(Y, other->Y)) {
        yNone = true;
        AllowNone = true;
    }
    Step = std::min(Step, other->Step);
    EditorWidth = MergedLimit(EditorWidth, other->EditorWidth);
    Interactive = Interactive && other->Interactive;
    AllowNone = AllowNone || other->AllowNone;
    xNone = xNone || other->xNone;
    yNone = yNone || other->yNone;
    return true;
}

void TPropertyPoint::Assign(const TProperty *Source)
{
    TProperty::Assign(Source);
    const auto *source = dynamic_cast<const TPropertyPoint *>(Source);
    if (!source)
        return;
    SetPoint(source->Point());
    Step = source->Step;
    EditorWidth = source->EditorWidth;
    // Must precede the two flag setters, which refresh the row only when AllowNone is already set.
    AllowNone = source->AllowNone;
    SetXNone(source->xNone);
    SetYNone(source->yNone);
    Interactive = source->Interactive;
}
