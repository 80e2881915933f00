#pragma once

#include "library/map/view/ContainerModeHandler.h"

#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class TFigure;
class TFigurePack;
class TIntegerPack;
class TVectorContainer;

// Fills the editing view's mode classes (start-up) and clears them (shut-down).
void RegisterVectorModes();
void UnregisterVectorModes();

// A mode of the editing view only: made for any other view it raises "Режим %s может быть
// применен только для TVectorContainer и его потомков".
class TVectorContainerModeHandler : public TContainerModeHandler
{
public:
    // className names the mode in the refusal, with its leading "T".
    TVectorContainerModeHandler(TCustomContainer *container, int param, const char *className);
    TVectorContainer &VectorContainer() const { return *vectorContainer; }

private:
    TVectorContainer *vectorContainer;
};

// Adds the verbs of the figure under the click to the top of the view's context menu.
class TContainerModeWithItemPopupMenu : public TVectorContainerModeHandler
{
public:
    using TVectorContainerModeHandler::TVectorContainerModeHandler;
    ~TContainerModeWithItemPopupMenu() override;

    // Remembers the active vector layer, the model point and the figure under (x, y).
    bool FindPopupItem(int x, int y);
    void BuildPopupMenu(int x, int y, QMenu *popupMenu, bool &handled) override;
    void PopupMenuClosed() override;
    void BeforePaint(TCustomContainer &container) override;
    // The inserted top-level items, in verb order.
    const std::vector<QPointer<QAction>> &InsertedItems() const { return inserted; }

protected:
    void VerbClicked(QAction *item);

private:
    void FreeItems();
    std::vector<QPointer<QAction>> inserted;
    TPoint popupPoint;
};

// Selects figures, moves and transforms them and drags the handles of a single figure.
class TContainerModeEdit : public TContainerModeWithItemPopupMenu
{
public:
    TContainerModeEdit(TCustomContainer *container, int param)
        : TContainerModeWithItemPopupMenu(container, param, "TContainerModeEdit")
    {
    }
    QString GetName() override { return QStringLiteral("ContainerModeEdit"); }
    void GetInfo(TModeInfo &info) override;
    int GetSubModeCount() override { return 1; }
    void GetSubModeHint(int group, QString &name, int &itemNumber, int &imageIndex) override;
    void GetSubModeInfo(int group, int item, QString &name, int &imageIndex, bool &enabled,
                        TShortCut &shortCut) override;
    void Activate() override;
    void Deactivate() override;
    TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                   bool &handled) override;
    void BeforePaint(TCustomContainer &container) override;
    void AdjustTrackPoint(const TFlatPoint &previous, TFlatPoint &current) override;
    void TrackPoint(TFlatPoint &point, bool &continueInput) override;

private:
    void LeftPress(Qt::KeyboardModifiers shift, int x, int y);
    TFigure *FigureUnder(const TModelPoint &point);
    void SetPhaseBySelection();
};

// Selects, moves, transforms and deletes the handles of the single selected figure.
class TContainerModeEditPoints : public TVectorContainerModeHandler
{
public:
    TContainerModeEditPoints(TCustomContainer *container, int param)
        : TVectorContainerModeHandler(container, param, "TContainerModeEditPoints")
    {
    }
    ~TContainerModeEditPoints() override;
    QString GetName() override { return QStringLiteral("ContainerModeEditPoints"); }
    void GetInfo(TModeInfo &info) override;
    void Activate() override;
    void Deactivate() override;
    TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                   bool &handled) override;
    void BuildPopupMenu(int x, int y, QMenu *popupMenu, bool &handled) override;
    void PopupMenuClosed() override;
    void BeforePaint(TCustomContainer &container) override;
    QAction *DeleteItem() const { return deleteItem; }

private:
    // The selected enabled handle under the client point, or -1.
    int SelectedHandleAt(int x, int y);
    void FreeItem();
    QPointer<QAction> deleteItem;
};

// Makes new figures through the active vector layer's editor: the group is the drawing kind,
// the item its sub-kind.
class TContainerModeDraw : public TContainerModeWithItemPopupMenu
{
public:
    TContainerModeDraw(TCustomContainer *container, int param);
    QString GetName() override { return QStringLiteral("ContainerModeDraw"); }
    void GetInfo(TModeInfo &info) override;
    int GetSubModeCount() override;
    void GetSubModeHint(int group, QString &name, int &itemNumber, int &imageIndex) override;
    void GetSubModeInfo(int group, int item, QString &name, int &imageIndex, bool &enabled,
                        TShortCut &shortCut) override;
    bool IsSubModeOwnerDraw() override;
    void DrawSubMode(int group, int item, TCanvas &canvas, const TRect &rect) override;
    void Activate() override;
    void Deactivate() override;
    TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                   bool &handled) override;
    void AdjustTrackPoint(const TFlatPoint &previous, TFlatPoint &current) override;
    void TrackPoint(TFlatPoint &point, bool &continueInput) override;
};

// The edit mode's sub-mode item (separators skipped) as a selection mode; -1 for a separator.
int SelectModeOfSubModeItem(int item);
// Fills pack with the figures, or the handles of the single selected figure, that an area
// tracked by the view's selection mode selects. A plain click raises EPointTracked from the
// figure selection; the handle selection then takes the enabled handle under the press.
void SelectFiguresInArea(TVectorContainer &view, TFigurePack &pack);
void SelectHandlesInArea(TVectorContainer &view, TIntegerPack &pack);
// The packs' combination for the held keys: Shift unites, Ctrl toggles, Alt subtracts.
int CombineModeOfShift(Qt::KeyboardModifiers shift);
// The selection frame's handle within 5 pixels of the client point, or -1 (none without a
// selection or a frame).
int FrameHandleAt(TVectorContainer &view, int x, int y);
// The flat point through the view's point adjustment.
void AdjustFlatPoint(TVectorContainer &view, TFlatPoint &point);
