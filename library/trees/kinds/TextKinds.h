#pragma once

#include "library/trees/editors/PropertyEditors.h"
#include "library/trees/properties/Property.h"

#include <QPointer>
#include <QStringList>

class TPropertyTextComboUser;

// The base of the one-line text rows: they edit in a complex edit over the whole cell.
class TPropertyTextCustom : public TProperty
{
public:
    using TProperty::TProperty;
    ~TPropertyTextCustom() override;

    TComplexEditInProperty *Editor() const { return editor; }
    void HideEditor() override;

protected:
    // The editor, made with the settings of every complex editor on the first call; an
    // existing one comes back with its notifications detached.
    TComplexEditInProperty *PrepareEditor();

    QPointer<TComplexEditInProperty> editor;
};

// A one-line text. DisplayText, when set, is shown in place of the value until the user edits
// the row.
class TPropertyText : public TPropertyTextCustom
{
public:
    using TPropertyTextCustom::TPropertyTextCustom;

    QString DisplayText;
    QString EditMask;
    bool Interactive = true;
    Qt::Alignment Alignment = Qt::AlignLeft;

    const QString &Value() const { return value; }
    // Stores the text when it differs; DisplayText stays.
    void SetValue(const QString &Value);
    int MaxLength() const { return maxLength; }
    void SetMaxLength(int Value) { maxLength = std::max(Value, 0); }

    // The drop-down list of the editor; empty here.
    virtual void FillComboItems(QStringList &Items) {}

    QString GetText() const override { return DisplayText.isEmpty() ? value : DisplayText; }
    void ShowEditor(QWidget *Parent, const QRect &Rect) override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

private:
    void Commit();
    void Attach();

    QString value;
    int maxLength = 0;
};

// A text with a fixed list to choose from; any other text is taken too.
class TPropertyTextCombo : public TPropertyText
{
public:
    using TPropertyText::TPropertyText;

    QStringList Items;

    void FillComboItems(QStringList &Items) override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;
};

using TFillItemsEvent = std::function<void(TPropertyTextComboUser *Property, QStringList &Items)>;

// A text whose list is filled by the owner each time the editor is shown. Such rows never merge.
class TPropertyTextComboUser : public TPropertyText
{
public:
    using TPropertyText::TPropertyText;

    TFillItemsEvent OnFillItems;

    void FillComboItems(QStringList &Items) override;
    bool Merge(const TProperty *) override { return false; }
};
