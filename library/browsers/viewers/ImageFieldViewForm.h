#pragma once

#include "library/browsers/viewers/FieldViewForm.h"

#include <QImage>

class QLabel;
class QScrollArea;

// The one image viewer: the picture of a graphic field of the current record at one of five
// scales, loaded from and saved to files, printed, and cut, copied and pasted.
class TImageFieldViewForm : public TFieldViewForm
{
    Q_OBJECT
public:
    explicit TImageFieldViewForm(QWidget *parent = nullptr);
    ~TImageFieldViewForm() override;

    static TImageFieldViewForm *Instance();
    static TImageFieldViewForm *Show(TDataSet *dataSet, TField *field, bool showNavigation);

    int Scale() const { return scale; }
    void SetScale(int value);
    const QImage &Picture() const { return picture; }
    QLabel &Image() const { return *image; }
    QLabel &LabelEmpty() const { return *labelEmpty; }
    void LoadImage();
    void ApplyScale();
    void UpdateStatus();
    void UpdateActions() override;
    void AdjustWindow();
    void Detach(TField *newField);

    void ButtonLoadClick();
    void ButtonSaveClick();
    void ButtonPrintClick();
    void ButtonCutClick();
    void ButtonCopyClick();
    void ButtonPasteClick();
    void ButtonClearClick();

protected:
    QWidget &Bars() const override { return *toolbarPanel; }
    bool AcceptsType(TFieldType type) const override;
    void DataChanged(TField *changed) override;

private:
    QByteArray FieldBytes() const;

    QWidget *toolbarPanel;
    QScrollArea *scrollBox;
    QLabel *image;
    QLabel *labelEmpty;
    QImage picture;
    int scale = 3;
};
