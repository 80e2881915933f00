#pragma once

#include "library/trees/properties/Properties.h"

#include <QLineEdit>
#include <QPointer>

// A text row with an in-place line edit that counts how many rows were made and destroyed
// and how often it was clicked.
class TestTextProperty : public TProperty
{
public:
    explicit TestTextProperty(TProperties *Parent) : TProperty(Parent) { ++Made; }
    ~TestTextProperty() override { ++Destroyed; }

    QString Text;
    QPointer<QLineEdit> Editor;
    int Clicks = 0;
    int EditorsMade = 0;

    QString GetText() const override { return Text; }
    void ShowEditor(QWidget *Parent, const QRect &Rect) override
    {
        if (!Editor) {
            Editor = new QLineEdit(Parent);
            ++EditorsMade;
        }
        Editor->setGeometry(Rect);
        Editor->show();
    }
    void HideEditor() override { delete Editor.data(); }
    void Click(int, int) override { ++Clicks; }
    void Assign(const TProperty *Source) override
    {
        TProperty::Assign(Source);
        if (const auto *text = dynamic_cast<const TestTextProperty *>(Source))
            Text = text->Text;
    }

    static inline int Made = 0;
    static inline int Destroyed = 0;
};

// A row whose height the user may drag from 1 to 20 text rows.
class TestMemoProperty : public TestTextProperty
{
public:
    using TestTextProperty::TestTextProperty;
    void GetRowRange(int &MinRows, int &MaxRows) const override
    {
        MinRows = 1;
        MaxRows = 20;
    }
};

inline TestTextProperty *AddTestText(TProperties *List, const QString &Name, std::int32_t Id, int Index = -1)
{
    auto *row = List->AddKind<TestTextProperty>(Name, {Id}, Index);
    row->Text = Name + QStringLiteral(" value");
    return row;
}
