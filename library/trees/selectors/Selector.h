#pragma once

#include "library/trees/selectors/SelectorGeometry.h"
#include "platform/ui/drawing/CustomImageList.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/controls/SpeedButton.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class TCustomSelector;
class TPopupWindow;

enum TSelectorStyle { ssSimple, ssDropDown };

using TDropDownEvent = std::function<void(TCustomSelector *Sender, bool &Handled)>;
using TCloseUpEvent = std::function<void(TCustomSelector *Sender, bool ValueSelected)>;
using TSelectorDrawEvent =
    std::function<void(TCustomSelector *Sender, QPainter &Canvas, const QRect &Rect, int Col, int Row)>;

// The grid shown in a selector's drop-down: paints the cells through the selector's hooks and
// passes the mouse to it.
class TPopupImage : public QWidget
{
    Q_OBJECT
public:
    explicit TPopupImage(TCustomSelector *selector);
    // Forgets the releases seen since the grid last opened.
    void ResetClicks() { releases = 0; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TCustomSelector *selector;
    int releases = 0;
};

// The drop-down button at the selector's right end.
class TComboButton : public TSpeedButton
{
    Q_OBJECT
public:
    explicit TComboButton(QWidget *parent);
};

// A small combo-like control that shows one value and drops down a grid of cells to choose
// another. The parts are named SelectorImage (paints the control, takes the mouse),
// ButtonPanel with ComboButton, PopupWindow and PopupControl. One selector's grid is open in
// the process at a time.
class TCustomSelector : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomSelector(QWidget *parent = nullptr);
    ~TCustomSelector() override;

    bool AutoHeight() const { return autoHeight; }
    void SetAutoHeight(bool value);
    bool ShowFocusRect = true;
    TFormBorderStyle BorderStyle() const { return borderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TSelectorStyle Style() const { return selectorStyle; }
    void SetStyle(TSelectorStyle value);
    virtual bool None() const { return none; }
    TCustomImageList *ImageList() const { return imageList; }
    void SetImageList(TCustomImageList *value);
    int ImageIndex() const { return imageIndex; }
    void SetImageIndex(int value);

    SelectorGrid Grid;
    int SelectedCol = 0;
    int SelectedRow = 0;
    int HotCol = -1;
    int HotRow = -1;

    TDropDownEvent OnDropDown;
    TCloseUpEvent OnCloseUp;
    TSelectorDrawEvent OnDrawCell;
    TSelectorDrawEvent OnDrawValue;
    std::function<void(TCustomSelector *Sender)> OnChange;

    bool DroppedDown() const;
    // The selector whose grid is open, or none.
    static TCustomSelector *OpenSelector();
    TPopupWindow *PopupWindow() const { return popupWindow; }
    QWidget *PopupControl() const { return popupControl; }

    virtual void HighlightCell(int Col, int Row);
    virtual QPoint CellFromPoint(QPoint Point) const;
    virtual QRect GetCellsRect(int Col1, int Row1, int Col2, int Row2) const;
    virtual void DrawCurrentValue(QPainter &Canvas, QRect Rect, int Col, int Row);
    virtual QRect GetValueRect() const;
    virtual void CloseUp(bool ValueSelected);
    virtual void SelectCell(int Col, int Row);
    virtual void Change();
    QRect GetCellRect(int Col, int Row) const { return GetCellsRect(Col, Row, Col, Row); }
    // Opens the grid, or closes it when it is open.
    virtual void DropDown();

    // Painting of the parts, called by them.
    void PaintControl(QPainter &painter);
    void PaintGrid(QPainter &painter);

    // One line as the auto height gives it; a layout keeps that height.
    QSize sizeHint() const override;

protected:
    virtual QWidget *CreatePopupControl();
    // Draws over the painted grid what marks the hot cell.
    virtual void DrawHighlight(QPainter &painter);
    void Repaint();

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TPopupImage;
    friend class TSelectorImage;
    void LayoutButton();
    int AutoHeightPixels() const;
    void ApplyAutoHeight();
    void ValueMousePress(QMouseEvent *event);
    void ValueMouseMove(QMouseEvent *event);
    void ValueMouseRelease(QMouseEvent *event);
    void PopupMouseMove(QPoint point);
    void PopupMouseRelease(QPoint point);
    int ButtonPanelWidth() const;

    bool autoHeight = true;
    TFormBorderStyle borderStyle = bsSingle;
    TSelectorStyle selectorStyle = ssSimple;
    QPointer<TCustomImageList> imageList;
    int imageIndex = -1;
    bool savedShowHint = true;
    bool closing = false;

    QWidget *selectorImage = nullptr;
    QWidget *buttonPanel = nullptr;
    TComboButton *comboButton = nullptr;
    TPopupWindow *popupWindow = nullptr;
    QWidget *popupControl = nullptr;

protected:
    bool none = false;
};
