#pragma once

#include "library/browsers/grid/DBXPopupListbox.h"
#include "platform/ui/dbgrid/DBGrid.h"
#include "platform/ui/dbgrid/PopupDataList.h"

class TCustomDBXGrid;
class TDBXColumn;

// The extended grid's in-place editor: per cell a simple edit, an ellipsis button, or a
// drop-down pick list or lookup list that writes the chosen value into the field.
class TDBXGridInplaceEdit : public TInplaceEdit
{
    Q_OBJECT
public:
    TDBXGridInplaceEdit(TCustomDBXGrid &grid, QWidget *parent);
    ~TDBXGridInplaceEdit() override;

    TEditStyle EditStyle() const { return editStyle; }
    void SetEditStyle(TEditStyle style);
    // The style for the grid's current cell.
    TEditStyle StyleForCell() const;
    QRect ButtonRect() const;
    bool ListVisible() const { return listVisible; }
    TDBXPopupListbox *PickList() const { return pickList; }
    TPopupDataList *DataList() const { return dataList; }
    QWidget *ActiveList() const;

    void DropDown();
    void CloseUp(bool accept);

    void UpdateContents() override;
    bool PreviewKey(QKeyEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TCustomDBXGrid &XGrid() const;
    TDBXColumn *CurrentColumn() const;
    bool DoDropDownKeys(QKeyEvent *event);
    // The open list's item under a point of the screen; the bool says whether the point lies
    // in the list at all.
    std::pair<bool, QListWidgetItem *> ListItemAt(const QPoint &globalPos) const;
    void StopTracking();
    void DropDownPickList(TDBXColumn &column);
    bool DropDownDataList(TDBXColumn &column);
    QVariant ListValue(TDBXColumn &column) const;
    void WriteListValue(TDBXColumn &column, const QVariant &value);

    TEditStyle editStyle = esSimple;
    int buttonWidth;
    TDBXPopupListbox *pickList = nullptr;
    TPopupDataList *dataList = nullptr;
    bool listVisible = false;
    bool pressed = false;
    // The button was pressed and the mouse is held: the button's look follows the mouse, and
    // once the mouse enters the open list the list's item under it follows instead.
    bool tracking = false;
    bool trackingList = false;
    // Holds a lookup field's lookup dataset while its list is open.
    TDataSource lookupSource;
};
