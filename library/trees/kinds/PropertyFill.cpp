// The typed fill operations of the property lists.
#include "library/trees/kinds/AngleKind.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/DateTimeKind.h"
#include "library/trees/kinds/FieldContents.h"
#include "library/trees/kinds/FolderKinds.h"
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyErrors.h"

namespace {

// Adds a row of the kind, or of the descendant class given.
template <typename Kind>
Kind *AddRow(TProperties *list, TPropertyClass propertyClass, const QString &name,
             const std::vector<std::int32_t> &ids, int index)
{
    // A null class selects the kind's own class. A caller may pass a descendant to get special
    // behaviour, and the cast below verifies that it really descends from the kind. The result is
    // therefore never null: a class that does not fit raises an exception.
    TProperty *row = list->Add(propertyClass ? propertyClass : PropertyClassOf<Kind>(), name, ids, index);
    auto *kind = dynamic_cast<Kind *>(row);
    if (!kind)
        throw EPropertyError(QStringLiteral("Класс свойства не подходит для этой операции"));
    return kind;
}

// The requested rows, up to 20; the row may be made as low as Rows below 3, else 2. The range
// is set first and the rows last, so that neither limit's clamp cuts the requested height.
void SetRowRange(TPropertyMultirow *row, int rows)
{
    row->SetMaxRows(TPropertyMultirow::LargestRowCount);
    row->SetMinRows(rows < 3 ? rows : 2);
    // Clamped to the limits read back from the row rather than to the numbers passed above, so the
    // limits the row actually holds decide. A request for 1 gives a minimum of 1 and a height of
    // 1, 8 gives a minimum of 2 and a height of 8, and 30 is cut to 20.
    row->SetRows(std::clamp(rows, row->MinRows(), row->MaxRows()));
}

} // namespace

TPropertyText *TProperties::AddText(const QString &Name, const QString &Value, const TIds &Ids,
                                    TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyText>(this, PropertyClass, Name, Ids, Index);
    row->SetValue(Value);
    return row;
}

// The height is set after the text, through the same range rule as the picture and binary rows.
TPropertyMemo *TProperties::AddMemo(const QString &Name, const QString &Text, int Rows, const TIds &Ids,
                                    TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyMemo>(this, PropertyClass, Name, Ids, Index);
    row->SetValue(Text);
    SetRowRange(row, Rows);
    return row;
}

// Turns the field into text once, when the row is added; the row gets that text and not the field.
TPropertyMemo *TProperties::AddMemoField(const QString &Name, const TField &Field, int Rows, const TIds &Ids,
                                         TPropertyClass PropertyClass, int Index)
{
    return AddMemo(Name, FieldText(Field), Rows, Ids, PropertyClass, Index);
}

TPropertyPicture *TProperties::AddPicture(const QString &Name, const QImage &Graphic, int Rows, const TIds &Ids,
                                          TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyPicture>(this, PropertyClass, Name, Ids, Index);
    // A null image leaves the picture the row was created with, so a descendant class can supply
    // its own default. The height is applied in both cases.
    if (!Graphic.isNull())
        row->SetPicture(Graphic);
    SetRowRange(row, Rows);
    return row;
}

TPropertyPicture *TProperties::AddPictureOf(const QString &Name, const QImage *Picture, int Rows, const TIds &Ids,
                                            TPropertyClass PropertyClass, int Index)
{
    // A null pointer becomes a null image, which AddPicture treats as no picture, so the row is
    // still added.
    return AddPicture(Name, Picture ? *Picture : QImage(), Rows, Ids, PropertyClass, Index);
}

TPropertyPicture *TProperties::AddPictureField(const QString &Name, const TField &Field, int Rows, const TIds &Ids,
                                               TPropertyClass PropertyClass, int Index)
{
    // The image stays null for a field that is not a blob and for a blob that yields no picture.
    // Both cases end in a row without a picture being set, not in an error.
    QImage picture;
    if (IsBlobField(Field))
        picture = PictureFromBlob(BlobBytes(Field)).value_or(QImage());
    return AddPicture(Name, picture, Rows, Ids, PropertyClass, Index);
}

TPropertyBinary *TProperties::AddBinary(const QString &Name, const std::vector<std::uint8_t> &Bytes, int Rows,
                                        const TIds &Ids, TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyBinary>(this, PropertyClass, Name, Ids, Index);
    row->SetData(Bytes);
    SetRowRange(row, Rows);
    return row;
}

TPropertyBinary *TProperties::AddBinaryField(const QString &Name, const TField &Field, int Rows, const TIds &Ids,
                                             TPropertyClass PropertyClass, int Index)
{
    const QByteArray bytes = FieldBytes(Field);
    // The bytes are copied into a vector of unsigned values, so a byte that QByteArray holds as -1
    // arrives as 255.
    return AddBinary(Name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), Rows, Ids, PropertyClass, Index);
}

TPropertyTextCombo *TProperties::AddTextCombo(const QString &Name, const QString &Value, const QStringList &Items,
                                              const TIds &Ids, TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyTextCombo>(this, PropertyClass, Name, Ids, Index);
    row->SetValue(Value);
    // Assigned directly after the value, so SetValue runs before the row has these items and
    // cannot check the value against them.
    row->Items = Items;
    return row;
}

TPropertyTextCombo *TProperties::AddTextComboList(const QString &Name, const QString &Value, const QStringList &Items,
                                                  const TIds &Ids, TPropertyClass PropertyClass, int Index)
{
    // Same behaviour as AddTextCombo under a second name; a change there applies here as well.
    return AddTextCombo(Name, Value, Items, Ids, PropertyClass, Index);
}

TPropertyTextComboUser *TProperties::AddTextComboUser(
    const QString &Name, const QString &Value, std::function<void(TPropertyTextComboUser *, QStringList &)> FillProc,
    const TIds &Ids, TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyTextComboUser>(this, PropertyClass, Name, Ids, Index);
    // The handler is installed before the value, so it is already available should setting the
    // value call for the items. It is moved because the parameter is this function's own copy,
    // which spares copying whatever the handler captured.
    row->OnFillItems = std::move(FillProc);
    row->SetValue(Value);
    return row;
}

TPropertyIntCombo *TProperties::AddIntCombo(const QString &Name, int ItemIndex, const QStringList &Items,
                                            const TIds &Ids, TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyIntCombo>(this, PropertyClass, Name, Ids, Index);
    // Drops items that the row's class may have added on creation, so that positions in the list
    // match positions in Items.
    row->ClearItems();
    for (const QString &item : Items)
        row->AddItem(item, -1);
    // Selected only after the items are in, because an index into an empty list would have nothing
    // to refer to.
    row->SetItemIndex(ItemIndex);
    return row;
}

TPropertyIntCombo *TProperties::AddIntComboList(const QString &Name, int ItemIndex, const QStringList &Items,
                                                const TIds &Ids, TPropertyClass PropertyClass, int Index)
{
    // Forwards unchanged, so the clearing and ordering rules of AddIntCombo hold here too.
    return AddIntCombo(Name, ItemIndex, Items, Ids, PropertyClass, Index);
}

TPropertyBoolean *TProperties::AddBoolean(const QString &Name, bool Value, const TIds &Ids,
                                          TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyBoolean>(this, PropertyClass, Name, Ids, Index);
    row->SetChecked(Value);
    return row;
}

TPropertyInteger *TProperties::AddInteger(const QString &Name, int Value, const TIds &Ids,
                                          TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyInteger>(this, PropertyClass, Name, Ids, Index);
    // A value equal to the one the new row already has returns at once from the setter, without a
    // repaint request.
    row->SetValue(Value);
    return row;
}

TPropertyInteger *TProperties::AddIntegerEx(const QString &Name, int Value, const TPropertyIntegerRange &Range,
                                            const TIds &Ids, TPropertyClass PropertyClass, int Index)
{
    auto *row = AddInteger(Name, Value, Ids, PropertyClass, Index);
    // The limits come after the value and do not alter it: TPropertyInteger::SetValue ignores
    // them, so 50 with a range of 0..10 stays 50 in the row. They take effect when ShowEditor
    // passes them to the edit, and a range whose minimum is not below its maximum means no check.
    row->MinValue = Range.MinValue;
    row->MaxValue = Range.MaxValue;
    row->Step = Range.Step;
    return row;
}

TPropertyDouble *TProperties::AddDouble(const QString &Name, double Value, const TIds &Ids,
                                        TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyDouble>(this, PropertyClass, Name, Ids, Index);
    row->SetValue(Value);
    return row;
}

TPropertyDouble *TProperties::AddDoubleEx(const QString &Name, double Value, const TPropertyDoubleRange &Range,
                                          const TIds &Ids, TPropertyClass PropertyClass, int Index)
{
    auto *row = AddDouble(Name, Value, Ids, PropertyClass, Index);
    // As with integers, the stored value is not limited by the range, which only reaches the edit
    // when it is shown. Passing equal limits turns the check off.
    row->MinValue = Range.MinValue;
    row->MaxValue = Range.MaxValue;
    row->Step = Range.Step;
    return row;
}

TPropertyDateTime *TProperties::AddDateTime(const QString &Name, TDateTime Value, const TIds &Ids,
                                            TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyDateTime>(this, PropertyClass, Name, Ids, Index);
    // The kind is set first, so the value is received by a row that already knows what it holds.
    // AddDate uses the same row class and differs only in this kind.
    row->SetKind(dtDateTime);
    row->SetValue(Value);
    return row;
}

TPropertyDateTime *TProperties::AddDate(const QString &Name, TDateTime Value, const TIds &Ids,
                                        TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyDateTime>(this, PropertyClass, Name, Ids, Index);
    row->SetKind(dtDate);
    // The value is passed on whole; nothing here cuts off a time part.
    row->SetValue(Value);
    return row;
}

TPropertyPoint *TProperties::AddPoint(const QString &Name, const TDoublePoint &Point, double Step, const TIds &Ids,
                                      TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyPoint>(this, PropertyClass, Name, Ids, Index);
    row->SetPoint(Point);
    // Step is a plain field read by ShowEditor, and one step serves both coordinates. No limits
    // are set here, so with the plain point class both range checks stay off.
    row->Step = Step;
    return row;
}

TPropertyAngle *TProperties::AddAngle(const QString &Name, double Value, const TIds &Ids,
                                      TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyAngle>(this, PropertyClass, Name, Ids, Index);
    row->SetValue(Value);
    return row;
}

TPropertyAngle *TProperties::AddAngleEx(const QString &Name, double Value, TAnglePrecision Precision,
                                        TAngleRange Range, TAngleOrigin Origin, const TIds &Ids,
                                        TPropertyClass PropertyClass, int Index)
{
    auto *row = AddAngle(Name, Value, Ids, PropertyClass, Index);
    // These settings follow the value, so SetValue runs with the defaults of the row's class and
    // not with the range and origin given here.
    row->Precision = Precision;
    row->Range = Range;
    row->Origin = Origin;
    return row;
}

TPropertyFolder *TProperties::AddFolder(const QString &Name, const QString &Value, const QString &Root,
                                        const QString &Instruction, const TIds &Ids, TPropertyClass PropertyClass,
                                        int Index)
{
    auto *row = AddRow<TPropertyFolder>(this, PropertyClass, Name, Ids, Index);
    row->SetValue(Value);
    // Root and Instruction are stored as plain fields after the value, so SetValue does not see
    // them.
    row->Root = Root;
    row->Instruction = Instruction;
    return row;
}

TPropertyComputer *TProperties::AddComputer(const QString &Name, const QString &Value, const QString &Instruction,
                                            const TIds &Ids, TPropertyClass PropertyClass, int Index)
{
    auto *row = AddRow<TPropertyComputer>(this, PropertyClass, Name, Ids, Index);
    row->SetValue(Value);
    // Works like the folder row, but with no root to pass.
    row->Instruction = Instruction;
    return row;
}
