#pragma once

#include "library/controls/angles/AngleValueRules.h"
#include "library/core/geometry/GeometryTypes.h"
#include "library/trees/properties/Property.h"
#include "library/trees/properties/PropertyRanges.h"
#include "platform/base/DateTime.h"

#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

class IPropertiesCoordinates;
class TField;
class TPropertyAngle;
class TPropertyBinary;
class TPropertyBoolean;
class TPropertyComputer;
class TPropertyDateTime;
class TPropertyDouble;
class TPropertyFolder;
class TPropertyIntCombo;
class TPropertyInteger;
class TPropertyMemo;
class TPropertyPicture;
class TPropertyPoint;
class TPropertyText;
class TPropertyTextCombo;
class TPropertyTextComboUser;
class TRootProperties;
class TTreeProperties;

// The ordered rows of a page or of a row's children, owned by the list. Fill operations add a
// row by its key or reuse the row that has it; outside an update of a tree-bound root every
// change reaches the tree's nodes at once.
class TProperties
{
public:
    explicit TProperties(TProperty *Owner = nullptr);
    virtual ~TProperties();
    TProperties(const TProperties &) = delete;
    TProperties &operator=(const TProperties &) = delete;

    TProperty *Owner = nullptr;

    // Answered by the root; without one: nil, "X", "Y", "м", "м", "м" and 2.
    virtual IPropertiesCoordinates *GetCoordinates() const;
    virtual QString GetXName() const;
    virtual QString GetYName() const;
    virtual QString GetLengthUnit() const;
    virtual QString GetLengthUnit2() const;
    virtual QString GetLengthUnit3() const;
    virtual int GetPrecision() const;
    virtual void Clear();

    // Adds a row of the class under the key (1 to 4 ids, not all 0) at Index (appended when
    // negative or past the end), or reuses the row with that key: the same one when its class
    // is the same, a new one in its place otherwise. Raises EPropertyError for a missing
    // class and for empty, too many or all-zero ids, leaving the list as it was.
    TProperty *Add(TPropertyClass PropertyClass, const QString &Name, const std::vector<std::int32_t> &Ids, int Index);
    template <typename Kind> Kind *AddKind(const QString &Name, const std::vector<std::int32_t> &Ids, int Index)
    {
        return static_cast<Kind *>(Add(PropertyClassOf<Kind>(), Name, Ids, Index));
    }
    // A highlighted group heading: a bold label coloured $C0FFFF.
    TPropertyLabel *AddGroupLabel(const QString &Name, const std::vector<std::int32_t> &Ids, int Index);
    TPropertyLabel *AddLabel(const QString &Name, const std::vector<std::int32_t> &Ids, int Index);

    // The typed fill operations: Add with the kind's class (or the descendant PropertyClass
    // given), then the row's value and settings. Multi-row kinds keep the requested rows, up to
    // 20, and may be made as low as 2 rows (as low as Rows when that is below 3).
    using TIds = std::vector<std::int32_t>;
    TPropertyText *AddText(const QString &Name, const QString &Value, const TIds &Ids,
                           TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyMemo *AddMemo(const QString &Name, const QString &Text, int Rows, const TIds &Ids,
                           TPropertyClass PropertyClass = nullptr, int Index = -1);
    // A BLOB field gives its whole content (an 8-bit memo read as Windows-1251, a wide one as
    // UTF-16), any other field its text.
    TPropertyMemo *AddMemoField(const QString &Name, const TField &Field, int Rows, const TIds &Ids,
                                TPropertyClass PropertyClass = nullptr, int Index = -1);
    // A null Graphic adds the row without a picture.
    TPropertyPicture *AddPicture(const QString &Name, const QImage &Graphic, int Rows, const TIds &Ids,
                                 TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyPicture *AddPictureOf(const QString &Name, const QImage *Picture, int Rows, const TIds &Ids,
                                   TPropertyClass PropertyClass = nullptr, int Index = -1);
    // The bitmap stored in a BLOB field behind its picture header; without a picture when the
    // field holds anything else.
    TPropertyPicture *AddPictureField(const QString &Name, const TField &Field, int Rows, const TIds &Ids,
                                      TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyBinary *AddBinary(const QString &Name, const std::vector<std::uint8_t> &Bytes, int Rows,
                               const TIds &Ids, TPropertyClass PropertyClass = nullptr, int Index = -1);
    // The bytes of a BLOB field, else the UTF-16 code units of the field's text, low byte first.
    TPropertyBinary *AddBinaryField(const QString &Name, const TField &Field, int Rows, const TIds &Ids,
                                    TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyTextCombo *AddTextCombo(const QString &Name, const QString &Value, const QStringList &Items,
                                     const TIds &Ids, TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyTextCombo *AddTextComboList(const QString &Name, const QString &Value, const QStringList &Items,
                                         const TIds &Ids, TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyTextComboUser *AddTextComboUser(const QString &Name, const QString &Value,
                                             std::function<void(TPropertyTextComboUser *, QStringList &)> FillProc,
                                             const TIds &Ids, TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyIntCombo *AddIntCombo(const QString &Name, int ItemIndex, const QStringList &Items, const TIds &Ids,
                                   TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyIntCombo *AddIntComboList(const QString &Name, int ItemIndex, const QStringList &Items,
                                       const TIds &Ids, TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyBoolean *AddBoolean(const QString &Name, bool Value, const TIds &Ids,
                                 TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyInteger *AddInteger(const QString &Name, int Value, const TIds &Ids,
                                 TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyInteger *AddIntegerEx(const QString &Name, int Value, const TPropertyIntegerRange &Range,
                                   const TIds &Ids, TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyDouble *AddDouble(const QString &Name, double Value, const TIds &Ids,
                               TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyDouble *AddDoubleEx(const QString &Name, double Value, const TPropertyDoubleRange &Range,
                                 const TIds &Ids, TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyDateTime *AddDateTime(const QString &Name, TDateTime Value, const TIds &Ids,
                                   TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyDateTime *AddDate(const QString &Name, TDateTime Value, const TIds &Ids,
                               TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyPoint *AddPoint(const QString &Name, const TDoublePoint &Point, double Step, const TIds &Ids,
                             TPropertyClass PropertyClass = nullptr, int Index = -1);
    // Angles in radians.
    TPropertyAngle *AddAngle(const QString &Name, double Value, const TIds &Ids,
                             TPropertyClass PropertyClass = nullptr, int Index = -1);
    TPropertyAngle *AddAngleEx(const QString &Name, double Value, TAnglePrecision Precision, TAngleRange Range,
                               TAngleOrigin Origin, const TIds &Ids, TPropertyClass PropertyClass = nullptr,
                               int Index = -1);
    TPropertyFolder *AddFolder(const QString &Name, const QString &Value, const QString &Root,
                               const QString &Instruction, const TIds &Ids, TPropertyClass PropertyClass = nullptr,
                               int Index = -1);
    TPropertyComputer *AddComputer(const QString &Name, const QString &Value, const QString &Instruction,
                                   const TIds &Ids, TPropertyClass PropertyClass = nullptr, int Index = -1);

    int GetCount() const { return int(items.size()); }
    // Raises EListError outside the rows.
    TProperty *GetItem(int Index) const;
    int IndexOf(const TProperty *Property) const;
    // The first row with the key and, when a class is given, exactly that class; -1 when none.
    int IndexOfIds(const TPropertyIds &Ids, TPropertyClass PropertyClass) const;
    // The first row the test accepts, in order; with Recursive a row's children right after it.
    TProperty *FindProperty(const std::function<bool(TProperty *Property, void *Data)> &Test, void *Data,
                            bool Recursive) const;
    bool IsUpdating() const;
    TRootProperties *GetRoot() const;
    // The root when it is bound to a tree's nodes.
    TTreeProperties *TreeRoot() const;

    // Makes the list's nodes match its rows, reusing nodes by key.
    void Rebuild();
    // Lets the nodes of every row (recursively) stand for the rows' keys while the rows go.
    void MarkDeleted();
    void MarkItemDeleted(int Index);

    // Takes a row out of the list without destroying it.
    std::unique_ptr<TProperty> Take(TProperty *Property);
    // Puts a row in place of the one at Index, which is destroyed.
    void Replace(int Index, std::unique_ptr<TProperty> Property);

protected:
    void DestroyRows();

private:
    void BindNewNode(TProperty *Property, int Index, bool Appended);
    void UpdateNode(TProperty *Property);
    void DestroyRow(std::unique_ptr<TProperty> Property);

    std::vector<std::unique_ptr<TProperty>> items;
};

// The root of a page shown by itself: it carries the coordinate display context and the
// captions and precision of coordinates.
class TRootProperties : public TProperties
{
public:
    TRootProperties() = default;

    IPropertiesCoordinates *Coordinates = nullptr;
    QString XName;
    QString YName;
    QString LengthUnit;
    QString LengthUnit2;
    QString LengthUnit3;
    int Precision = 0;

    IPropertiesCoordinates *GetCoordinates() const override { return Coordinates; }
    QString GetXName() const override { return XName; }
    QString GetYName() const override { return YName; }
    QString GetLengthUnit() const override { return LengthUnit; }
    QString GetLengthUnit2() const override { return LengthUnit2; }
    QString GetLengthUnit3() const override { return LengthUnit3; }
    int GetPrecision() const override { return Precision; }
    // Clears the rows, then resets the captions and precision, from the context when set.
    void Clear() override;
};

// What stands as a node's data for a row removed during an update, until a row with the
// same key takes the node or the node goes.
class TDeletedProperty : public TObject
{
public:
    explicit TDeletedProperty(const TPropertyIds &Ids) : Ids(Ids) {}
    TPropertyIds Ids;
};

bool SameIds(const TDeletedProperty *Placeholder, const TProperty *Property);
// The placeholder a node holds, or nullptr.
TDeletedProperty *NodePlaceholder(const TTreeNode *Node);

// The root list of a property tree. Inside its update bracket a refill keeps the nodes of the
// keys that come back (with their place, expansion and the selection), and the selected row
// object, with its editor, survives by taking its successor's place.
class TTreeProperties : public TRootProperties
{
public:
    explicit TTreeProperties(TPropertyTree *Tree) : Tree(Tree) {}
    ~TTreeProperties() override;

    TPropertyTree *const Tree;
    int UpdateLevel() const { return updateLevel; }
    TProperty *RememberedSelection() const { return remembered; }

    void BeginUpdate();
    void EndUpdate(bool KeepSelected);

    // Puts a placeholder with the key as the node's data.
    void AddPlaceholder(TTreeNode *Node, const TPropertyIds &Ids);
    // Takes the remembered row out of its list before the list, or the row, that holds it is
    // destroyed, so that the end of the update finds it alive.
    void RescueRememberedIn(const TProperties *List);
    void RescueRememberedRow(const TProperty *Row);

private:
    void SettleRememberedSelection(bool KeepSelected);

    int updateLevel = 0;
    std::vector<std::unique_ptr<TDeletedProperty>> placeholders;
    TProperty *remembered = nullptr;
    std::unique_ptr<TProperty> detachedRemembered;
};
