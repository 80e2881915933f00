#pragma once

#include "platform/ui/forms/Form.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TRaster;
class TTextLabel;

// The dialog that shows what a raster is: its file, format, size and pixel type, the four
// descriptive texts of the own format, and the listing of its layer pyramid.
class TRasterInformationForm : public TForm
{
    Q_OBJECT
public:
    explicit TRasterInformationForm(QWidget *parent = nullptr);

    // Fills the labels and the listing from the raster.
    void ShowRaster(const TRaster &raster);

    QPushButton *ButtonOk;
    QTabWidget *PageControl;
    TTextLabel *LabelFileName;
    TTextLabel *LabelFileSize;
    TTextLabel *LabelFormat;
    TTextLabel *LabelSize;
    TTextLabel *LabelColorDepth;
    TTextLabel *LabelTitle;
    TTextLabel *LabelSubject;
    TTextLabel *LabelAuthor;
    TTextLabel *LabelCopyright;
    QPlainTextEdit *Memo;

private:
    QWidget *CreateGeneralPage();
    QWidget *CreateLayersPage();
};

// Fills a new information dialog from the raster, shows it modally and frees it.
void ShowRasterInformation(const TRaster &raster);
