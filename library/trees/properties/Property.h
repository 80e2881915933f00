#pragma once

#include "library/controls/drawing/FontChoice.h"
#include "library/core/containers/Object.h"
#include "library/trees/properties/LiveObjects.h"
#include "library/trees/properties/PropertyActions.h"
#include "library/trees/properties/PropertyIds.h"
#include "library/trees/view/TreeDrawOptions.h"
#include "platform/base/Color.h"

#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

class IContainer;
class QWidget;
class TCanvas;
class TProperties;
class TPropertyTree;
class TTreeNode;

// Who may change a row: editable, read-only, disabled.
enum TPropertyAccessState : std::uint8_t { pasEditable = 0, pasReadOnly = 1, pasDisabled = 2 };

using TFillChildrenEvent = std::function<void(TProperty *Property, IContainer *Container)>;

// The largest integer: a mouse x that is nowhere over the row.
constexpr int NoMouseX = 0x7FFFFFFF;

// One row of a property tree: a caption, a value drawn in the value column, optional buttons
// and menus at the right end of the value, an optional in-place editor and child rows. Rows
// are made and owned by a TProperties list; the tree binds each to a node.
class TProperty : public TObject
{
public:
    explicit TProperty(TProperties *Parent);
    ~TProperty() override;

    TLiveSerial Serial() const { return serial; }

    TTreeNode *Node = nullptr;
    TProperties *Parent = nullptr;
    TPropertyIds Ids{};
    int Tag = -1;
    bool NoGridLines = false;
    TFillChildrenEvent OnFillChildren;

    const QString &Name() const { return name; }
    void SetName(const QString &Value);
    int ImageIndex() const { return imageIndex; }
    void SetImageIndex(int Value);
    int StateIndex() const { return stateIndex; }
    void SetStateIndex(int Value);
    int Rows() const { return rows; }
    void SetRows(int Value);
    TFontStyleBits FontStyle() const { return fontStyle; }
    void SetFontStyle(TFontStyleBits Value);
    TColor Color() const { return color; }
    void SetColor(TColor Value);
    bool Collapsed() const { return collapsed; }
    // A row that may not collapse always stores false; gives the stored value.
    bool SetCollapsed(bool Value);
    bool NoCollapse() const { return noCollapse; }
    void SetNoCollapse(bool Value) { noCollapse = Value; }
    TPropertyAccessState AccessState() const { return accessState; }
    bool IsReadOnly() const { return accessState != pasEditable; }
    bool IsDisabled() const { return accessState == pasDisabled; }
    // Both repaint the row; on the selected row the tree shows or hides the editor anew.
    void SetReadOnly(bool Value);
    void SetDisabled(bool Value);
    // The remembered collapsed state for the row's key, Collapsed by default.
    bool IsCollapsed() const;
    // Repaints the row when its node is shown.
    void Invalidate();
    int GetIndex() const;
    // The child rows, made on the first call.
    TProperties *GetChildren();
    TProperties *Children() const { return children.get(); }
    // Takes over the source's child rows; the source is left without children.
    void TakeChildrenOf(TProperty *Source);
    // The tree that shows the row, if any.
    TPropertyTree *Tree() const;

    // Actions.
    template <typename Button = TPropertyButton>
    Button *AddButtonEx(const QString &Caption, int ImageIndex, TPropertyButtonClick OnClick, bool Enabled)
    {
        auto button = std::make_unique<Button>();
        button->Property = this;
        button->ButtonCaption = Caption;
        button->ButtonImageIndex = ImageIndex;
        button->Enabled = Enabled && bool(OnClick);
        button->OnClick = std::move(OnClick);
        Button *added = button.get();
        actions.push_back(std::move(button));
        return added;
    }
    TPropertyButton *AddButton(const QString &Caption, TPropertyButtonClick OnClick, bool Enabled);
    TPropertyButton *AddImageButton(int ImageIndex, TPropertyButtonClick OnClick, bool Enabled);
    TPropertyMenu *AddMenu(bool Enabled);
    int GetActionCount() const { return int(actions.size()); }
    // Raises for an index outside the actions.
    TPropertyAction *GetAction(int Index) const;
    // 0 without actions, else 3 and the width of every action's button.
    int GetActionsWidth(TCanvas &Canvas) const;
    // Draws the actions from Rect's right end leftwards, records their hit ranges and takes
    // their width off Rect.
    void DrawActions(TCanvas &Canvas, QRect &Rect, int MouseX, int PressedIndex, bool Active,
                     TPropertyTree *OwnerTree);

    // Posts the change to the row's tree, to be reported after the current event.
    void Changed(bool StateClicked);

    // The row's kind: overridable operations.
    virtual bool IsAlwaysDrawn() const { return false; }
    virtual void DrawValue(TCanvas &Canvas, const QRect &Rect, TCustomDrawState State, int DownX, int MouseX);
    virtual void DrawText(TCanvas &Canvas, const QRect &Rect, TCustomDrawState State);
    virtual void Click(int DownX, int UpX) {}
    virtual void KeyDown(int &Key, Qt::KeyboardModifiers Shift) {}
    virtual void ShowEditor(QWidget *Parent, const QRect &Rect) {}
    virtual void HideEditor() {}
    virtual bool Merge(const TProperty *Other);
    virtual void GetRowRange(int &MinRows, int &MaxRows) const;
    virtual void Assign(const TProperty *Source);
    virtual QString GetText() const { return {}; }
    virtual int GetAsInteger() const;
    virtual double GetAsFloat() const;
    virtual bool GetAsBoolean() const;

private:
    friend class TProperties;

    // Updates the node's text, images and state picture from the row.
    void UpdateNodeImages();

    TLiveSerial serial;
    QString name = QStringLiteral("Name");
    int imageIndex = -1;
    int stateIndex = -1;
    int rows = 1;
    std::vector<std::unique_ptr<TPropertyAction>> actions;
    std::unique_ptr<TProperties> children;
    TPropertyAccessState accessState = pasEditable;
    bool collapsed = false;
    bool noCollapse = false;
    TFontStyleBits fontStyle = 0;
    TColor color = Colors::clDefault;
};

// A caption row without a value; group headings are labels with a colour and a bold font.
class TPropertyLabel : public TProperty
{
public:
    using TProperty::TProperty;
};

// The class of a row kind: how a list makes a row of it and tells whether a row is of it.
struct TPropertyClassInfo
{
    std::function<std::unique_ptr<TProperty>(TProperties *Parent)> Create;
    const std::type_info *Type;
};
using TPropertyClass = const TPropertyClassInfo *;

template <typename Kind> TPropertyClass PropertyClassOf()
{
    static const TPropertyClassInfo info{
        [](TProperties *Parent) -> std::unique_ptr<TProperty> { return std::make_unique<Kind>(Parent); },
        &typeid(Kind)};
    return &info;
}

inline bool IsExactly(const TProperty *Property, TPropertyClass Class)
{
    return Property && Class && typeid(*Property) == *Class->Type;
}

// The row a node shows, or nullptr for a node holding a placeholder or nothing.
TProperty *NodeProperty(const TTreeNode *Node);

// The change message: WM_USER + 1 with the row's serial and StateClicked.
constexpr int PropertyChangeMessage = 0x0400 + 1;
