#pragma once

#include "library/trees/editors/PropertyEditors.h"
#include "library/trees/properties/Property.h"

#include <QImage>
#include <QPointer>
#include <vector>

// The base of the rows that may be taller than one line: the user resizes them between
// MinRows and MaxRows (at most 20).
class TPropertyMultirow : public TProperty
{
public:
    explicit TPropertyMultirow(TProperties *Parent);

    static constexpr int LargestRowCount = 20;

    int MinRows() const { return minRows; }
    int MaxRows() const { return maxRows; }
    // Clamped to 1..MaxRows; the row's height follows.
    void SetMinRows(int Value);
    // Clamped to MinRows..20; the row's height follows.
    void SetMaxRows(int Value);

    void GetRowRange(int &MinRows, int &MaxRows) const override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

private:
    void ClampRows();

    int minRows = 3;
    int maxRows = 3;
};

// Several lines of text, edited in a memo over the whole cell; every change is committed.
class TPropertyMemo : public TPropertyMultirow
{
public:
    using TPropertyMultirow::TPropertyMultirow;
    ~TPropertyMemo() override;

    const QString &Value() const { return value; }
    void SetValue(const QString &Value);
    int MaxLength() const { return maxLength; }
    void SetMaxLength(int Value) { maxLength = std::max(Value, 0); }
    TMemoInProperty *Editor() const { return editor; }

    QString GetText() const override { return value; }
    void DrawText(TCanvas &Canvas, const QRect &Rect, TCustomDrawState State) override;
    void ShowEditor(QWidget *Parent, const QRect &Rect) override;
    void HideEditor() override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

private:
    void EditorChanged();

    QString value;
    int maxLength = 0;
    QPointer<TMemoInProperty> editor;
};

// A picture stretched into the cell keeping its proportions; no editor.
class TPropertyPicture : public TPropertyMultirow
{
public:
    using TPropertyMultirow::TPropertyMultirow;

    const QImage &Picture() const { return picture; }
    void SetPicture(const QImage &Picture);

    bool IsAlwaysDrawn() const override { return true; }
    void DrawText(TCanvas &Canvas, const QRect &Rect, TCustomDrawState State) override;
    void Assign(const TProperty *Source) override;

private:
    QImage picture;
};

// Where a picture of the size goes in the cell: from the cell's top-left corner, as large as
// fits with its proportions kept; an empty rectangle for a picture without area.
QRect PictureRectInCell(const QSize &Picture, const QRect &Cell);

// A block of bytes shown as a hexadecimal view; no editor.
class TPropertyBinary : public TPropertyMultirow
{
public:
    using TPropertyMultirow::TPropertyMultirow;

    const std::vector<std::uint8_t> &Data() const { return data; }
    void SetData(const std::vector<std::uint8_t> &Data) { data = Data; }

    bool IsAlwaysDrawn() const override { return true; }
    void DrawText(TCanvas &Canvas, const QRect &Rect, TCustomDrawState State) override;
    void Assign(const TProperty *Source) override;

private:
    std::vector<std::uint8_t> data;
};

// The lines of the hexadecimal view that fit a cell CellHeight pixels high: 16 bytes a line,
// each line 10 pixels, while a whole line fits and bytes remain.
QStringList BinaryViewLines(const std::vector<std::uint8_t> &Data, int CellHeight);
