#pragma once

#include "library/trees/colors/ColorControls.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <functional>

class QGroupBox;
class QPushButton;
class QTabBar;
class TIntegerEdit;
class TTextEdit;
class TNoEraseBKPaintBox;
class TExColorDialog;

enum TColorDialogPages {
    cdpHSBHue,
    cdpHSBBrightness,
    cdpHSBWheel,
    cdpRGB3DAdditive,
    cdpCMY3DSubtractive,
    cdpPalettes,
};

// The colour dialog: the six colour pages on tabs, the old and the new colour, edits for the
// channels and the hexadecimal code, OK, Cancel and an optional Apply.
class TColorSelectDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TColorSelectDlg(QWidget *parent = nullptr);

    TColor GetSelectedColor() const;
    void SetSelectedColor(TColor color);
    void ShowChannels(TColor color);
    TColor OldColor() const { return oldColor; }
    void SetOldColor(TColor color) { oldColor = color; }
    int TabIndex() const;
    void SetTabIndex(int index);
    // Shows or hides Apply; OK and Cancel stay right-aligned.
    void SetApplyButtonVisible(bool visible);

    TColorControls *ColorControls() const { return colorControls; }
    TExColorDialog *Owner = nullptr;

    // Named as the dialog names them: what a user sees and tests find.
    void TabControlChange();
    void ColorControlsChange();
    void IntegerEdit1Change();
    void TextEditChange();
    void ApplyButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Build();
    // Places the edits and the swatches right of their captions as the font measures them,
    // widening the groups, and the dialog with its buttons, when the captions need it.
    void FitCaptions();
    void PaintColors(QPainter &painter);

    TColor oldColor = Colors::clWhite;
    bool settingColor = false, applyingChannel = false, applyingCode = false;
    QWidget *tabControl = nullptr;
    QTabBar *tabs = nullptr;
    TColorControls *colorControls = nullptr;
    QPushButton *okButton = nullptr, *cancelButton = nullptr, *applyButton = nullptr;
    TNoEraseBKPaintBox *paintBox = nullptr;
    TIntegerEdit *channels[3] = {};
    TTextEdit *codeEdit = nullptr;
};

// The colour dialog as a component: its settings live here between runs.
class TExColorDialog : public QObject
{
    Q_OBJECT
public:
    explicit TExColorDialog(QObject *parent = nullptr);

    // True when the user closed the dialog with OK.
    bool Execute();

    TColor Color() const;
    void SetColor(TColor value);
    // The colour with the alpha byte on top ($AARRGGBB); -1 for a new component.
    std::uint32_t ARGBColor() const;
    void SetARGBColor(std::uint32_t value);
    bool ApplyButtonVisible() const { return applyButtonVisible; }
    void SetApplyButtonVisible(bool value);
    TColorDialogPages ActivePage() const;
    void SetActivePage(int value);
    int PaletteIndex() const;
    void SetPaletteIndex(int value);
    int PaletteColorIndex() const;
    void SetPaletteColorIndex(int value);
    QString Title() const { return title; }
    void SetTitle(const QString &value);

    std::function<void(QObject *Sender)> OnApply;
    // The open dialog, or none between runs.
    TColorSelectDlg *Form() const { return form; }

private:
    QPointer<TColorSelectDlg> form;
    std::uint8_t alpha = 255;
    TColor color = Colors::clWhite;
    bool applyButtonVisible = false;
    TColorDialogPages activePage = cdpHSBHue;
    int paletteIndex = 0;
    int paletteColorIndex = 0;
    QString title;
};

// Runs the dialog on Form (or on a temporary one) with the settings, reading them back on OK.
bool ExecuteColorSelectDlg(TColor &Color, bool &ApplyButtonVisible, TColorDialogPages &ActivePage,
                           TColorSelectDlg *Form, QString &Title, int &PaletteColorIndex,
                           int &PaletteIndex);
