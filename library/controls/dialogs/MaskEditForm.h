#pragma once

#include "platform/ui/forms/FileDialogs.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TCustomMaskEdit;

// The dialog in which an input mask is composed ("mask;save-literals;blank"), picked from the
// sample masks (built in or loaded from a ".dem" file) and tried out in a test field.
class TMaskEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMaskEditForm(QWidget *parent = nullptr);

    QLabel *LabelMask;
    QLineEdit *InputMask;
    QLabel *LabelBlank;
    QLineEdit *Blanks;
    QCheckBox *SaveMaskCheck;
    QFrame *Bevel;
    QLabel *LabelTest;
    TCustomMaskEdit *TestEdit;
    QGroupBox *GroupBox1;
    QLabel *Label2;
    QLabel *LabelSamples;
    QListWidget *ListBox;
    QPushButton *Masks;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    TOpenDialog OpenDialog;

    // The mask with the save flag and blank character of the form's controls.
    QString RebuildMask(const QString &mask) const;
    // Replaces the samples by the lines of the file; nothing for an empty name or a missing
    // file. A line without a mask part raises "Неверная маска" and keeps the list.
    void LoadSampleMasks(const QString &fileName);

    void InputMaskChange();
    void BlanksChange();
    void ListBoxSelect();
    void MasksClick();

private:
    void CreateControls();
    // Widens the captions and the left column to what the font needs; the list takes the rest.
    void FitCaptions();
    void ConnectHandlers();

    bool updating = false;
};

// Shows the dialog with Mask in its mask field and test field. OK gives the mask field's text;
// Cancel ends with the silent abort, so the caller's value stays.
void EditMaskDialog(const QString &mask, QString &newMask);
