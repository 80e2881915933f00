#pragma once

#include "library/trees/editors/PropertyEditors.h"
#include "library/trees/properties/Property.h"

#include <QPointer>
#include <QStringList>

// The state of an item being drawn: the owner-draw bits of the combo edit, and the mark of the
// combo's edit part and the tree's value cell.
using TItemDrawState = unsigned;
constexpr TItemDrawState odComboBoxEdit = 0x1000;

// An item whose text ends with this character is followed by a separator line in the list.
constexpr QChar ItemSeparatorMarker = QChar(0x0001);

// A choice among items by index, each item with an optional picture of the shared image list,
// edited in an owner-drawn combo.
class TPropertyIntComboCustom : public TProperty
{
public:
    using TProperty::TProperty;
    ~TPropertyIntComboCustom() override;

    QStringList Items;
    // The picture of each item in the shared image list, -1 for none; kept beside Items.
    QList<int> ItemImages;
    int EditorWidth = 0;

    void ClearItems();
    void AddItem(const QString &Text, int ImageIndex = -1);
    int ItemImage(int Index) const;
    bool HasSeparator(int Index) const;
    TComboEditInProperty *Editor() const { return editor; }

    virtual void MeasureItem(int Index, int &Height) {}
    virtual void DrawItem(int Index, TCanvas &Canvas, const QRect &Rect, TItemDrawState State, bool Transparent);
    virtual void DrawItemText(int Index, TCanvas &Canvas, bool Transparent, const QRect &Rect);
    virtual void DrawItemImage(int Index, TCanvas &Canvas, bool Enabled, const QRect &Rect);
    virtual bool HasImage(const QRect &Rect, int Index) const;
    virtual int GetImageWidth() const { return 16; }
    virtual void EditorChanged() {}
    virtual int GetItemIndex() const { return -1; }

    QString GetText() const override;
    void DrawText(TCanvas &Canvas, const QRect &Rect, TCustomDrawState State) override;
    void ShowEditor(QWidget *Parent, const QRect &Rect) override;
    void HideEditor() override;
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

protected:
    void AttachChange();
    void SyncEditorItems();

    QPointer<TComboEditInProperty> editor;
};

using TMeasureIntComboItemEvent = std::function<void(TProperty *Property, int Index, int &Height)>;
using TDrawIntComboItemEvent = std::function<void(TProperty *Property, int Index, TCanvas &Canvas, const QRect &Rect,
                                                  TItemDrawState State, bool Transparent)>;

class TPropertyIntCombo : public TPropertyIntComboCustom
{
public:
    using TPropertyIntComboCustom::TPropertyIntComboCustom;

    TMeasureIntComboItemEvent OnMeasureItem;
    TDrawIntComboItemEvent OnDrawItem;

    int ItemIndex() const { return itemIndex; }
    // Stores the index when it differs, the editor following without reporting it.
    void SetItemIndex(int Value);

    int GetItemIndex() const override { return itemIndex; }
    void EditorChanged() override;
    void MeasureItem(int Index, int &Height) override;
    void DrawItem(int Index, TCanvas &Canvas, const QRect &Rect, TItemDrawState State, bool Transparent) override;
    int GetAsInteger() const override { return itemIndex; }
    double GetAsFloat() const override { return itemIndex; }
    bool GetAsBoolean() const override { return itemIndex != 0; }
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

private:
    int itemIndex = 0;
};
