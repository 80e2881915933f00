/*
 * Gives the editing tests a shown view over a composition with a vector layer that keeps its
 * figures in memory. The view finds, selects, transforms and deletes figures by walking the
 * layer's list, while the layer logs handle moves and counts selection pushes for the tests to
 * read. Figures reach the layer's undo manager through their owner object, and a removed figure
 * lives on in its undo item. A test adds figures, queues the mouse input and only then sends the
 * press, because a modal loop started by the press takes what is already queued.
 */
#pragma once

#include "library/map/editing/VectorContainer.h"
#include "library/map/editing/VectorModes.h"
#include "library/map/tests/MouseQueue.h"

#include "library/core/containers/TypedPacks.h"
#include "library/core/undo/UndoManager.h"
#include "library/core/undo/UpdatableObject.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/map/layers/LayeredComposition.h"

#include "platform/base/Exception.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// The owner of the test layer's figures: the layer's undo manager.
class TestFigureOwner : public TUnknownObject, public virtual IFigureEvents
{
public:
    // Only stores the reference: the layer builds its owner before its undo manager, so the
    // manager must not be used here.
    explicit TestFigureOwner(TUndoManager &manager) : manager(manager) {}
    TUndoManager *GetUndoManager() override { return &manager; }
    void FigureChanged(TFigure *, std::uint16_t) override {}
    TFigureCollection *GetCollection() override { return nullptr; }

private:
    TUndoManager &manager;
};

// Records the calls that an edit makes on linked datasets.
class TestDataset : public ILinkedDataset
{
public:
    // The log is shared by reference, so several datasets can write to one list and a test sees
    // the order of calls across them. The list must outlive the datasets.
    TestDataset(std::vector<QString> &log, QString name, bool refresh)
        : log(log), name(std::move(name)), refresh(refresh) {}
    bool RefreshOnEdit() const override { return refresh; }
    void Refresh() override { log.push_back(name + QStringLiteral(" refresh")); }
    void Resync() override { log.push_back(name + QStringLiteral(" resync")); }

private:
    std::vector<QString> &log;
    QString name;
    bool refresh;
};

// A vector layer of multipoints whose handles are their points.
class TestVectorLayer : public TVectorLayer
{
    // First made and last gone: figures that the undo steps still hold outlive the rest.
    TestFigureOwner owner{Manager};

public:
    TestVectorLayer(TLayeredComposition &composition, TFolderLayer *parent)
        : TVectorLayer(composition, parent)
    {
        Manager.SizeLimit = 1 << 30;
    }
    QString GetLayerClassName() const override { return QStringLiteral("TTestVectorLayer"); }
    TGUID GetLayerClassID() const override { return {}; }
    TUndoManager *GetUndoManager() override { return &Manager; }

    // The layer owns the figure. The returned pointer survives growth of the list, because the
    // list moves only the smart pointers and not the figures.
    TShapeMultipoint *AddFigure(const TModelPointDynArray &points)
    {
        auto figure = std::make_unique<TShapeMultipoint>(&owner);
        figure->SetPoints(points.data(), int(points.size()));
        Figures.push_back(std::move(figure));
        return Figures.back().get();
    }
    // Takes the figure out, with an undo item that puts it back.
    void RemoveFigure(TFigure *figure)
    {
        auto it = std::find_if(Figures.begin(), Figures.end(),
                               [&](auto &f) { return f.get() == figure; });
        // A figure that is not in the list is ignored and leaves no undo item.
        if (it == Figures.end())
            return;
        // The heap holder is shared by the two callbacks below. Undoing moves the figure out and
        // leaves the holder empty, so the later delete frees just the holder; if the step is
        // dropped without being undone, the delete frees the figure as well.
        auto *kept = new std::unique_ptr<TShapeMultipoint>(std::move(*it));
        Figures.erase(it);
        // The undo appends the figure at the end, so the order may change: removing A from A, B
        // and undoing gives B, A.
        UndoAddItem(&Manager, 0, 0, QStringLiteral("Удаление"), [kept] { delete kept; },
                    [this, kept] { Figures.push_back(std::move(*kept)); });
    }

    bool CanEdit(TCoordinateTransformator *, bool drawing) const override
    {
        return drawing ? Drawable : Editable;
    }
    bool SetLayerSelection(const TFigurePack *pack) override
    {
        // Counts every call, also one that pushes the selection the layer already has.
        ++SelectionPushes;
        std::vector<TFigure *> next;
        // A null pack gives an empty list and so clears the selection.
        for (int i = 0; pack && i < pack->Count(); ++i)
            next.push_back(pack->GetFigure(i));
        // The comparison includes the order, so the same figures listed differently count as a
        // change.
        const bool changed = next != LayerSelection;
        LayerSelection = next;
        return changed;
    }
    void GetLayerSelection(TFigurePack &pack) override
    {
        pack.Clear();
        for (TFigure *figure : LayerSelection)
            pack.Add(figure, false);
    }
    // Every point is a handle, also of a protected figure.
    int GetFigureHandleCount(TFigure *figure) override { return figure->GetPointCount(); }
    TAdjustPoint GetFigureHandle(TFigure *figure, int index, TCoordinateTransformator *) override
    {
        TAdjustPoint handle{figure->GetPoint(index), 0, 1};
        // The list may be shorter than the handle count: with one entry, handle 0 takes that kind
        // and handle 1 keeps kind 0.
        if (index < int(Kinds.size()))
            handle.Kind = Kinds[index];
        return handle;
    }
    TCursor GetFigureHandleCursor(TFigure *, bool dragging, int index) override
    {
        // The number tells a test which handle was asked about: handle 3 gives 203 at rest, while
        // any handle gives 104 during a drag.
        return dragging ? 104 : 200 + index;
    }
    void MoveFigureHandle(TFigure *figure, int stage, const TModelPoint &newPoint,
                          const TModelPoint &oldPoint, int index, TCoordinateTransformator *,
                          TCanvas *) override
    {
        HandleMoves.push_back({stage, newPoint, oldPoint, index});
        // Every stage is logged above, but only stages 0 and 3 change the figure. The cast relies
        // on the figure being a multipoint, as those made by AddFigure are.
        if (stage == 0 || stage == 3)
            static_cast<TShapeMultipoint *>(figure)->SetPoint(index, newPoint);
    }
    void DeleteFigureHandles(TFigure *figure, const TIntegerPack &indices) override
    {
        std::vector<int> list;
        for (int i = 0; i < indices.Count(); ++i)
            list.push_back(indices.KeyAt(i));
        // The second argument is the highest index of the list, not its length: three handles pass
        // 2. An empty list would pass -1, so it is skipped.
        if (!list.empty())
            figure->DeleteAdjustPoints(list.data(), int(list.size()) - 1);
    }
    TAdjustPointDynArray GetFigureAdjustPoints(TFigure *figure, TCoordinateTransformator *t,
                                               double) override
    {
        // The switch lets a test see how an edit copes with a layer that throws; nothing has been
        // collected at this point.
        if (FailAdjustPoints)
            throw Exception(QStringLiteral("Точки недоступны"));
        TAdjustPointDynArray points;
        // Both calls are virtual, so a derived layer that redefines its handles changes this list
        // too.
        for (int i = 0; i < GetFigureHandleCount(figure); ++i)
            points.push_back(GetFigureHandle(figure, i, t));
        return points;
    }
    double GetFigureDistance(TFigure *figure, const TModelPoint &point) override
    {
        return figure->GetDistance(point, 0);
    }
    std::vector<ILinkedDataset *> LinkedDatasets() override { return Datasets; }
    TVectorLayerEditor *Editor() override { return EditorObject; }
    // The quick information names the model point it is asked about.
    QString GetQuickInfo(const TModelPoint &point, int, int) override
    {
        return QStringLiteral("%1;%2").arg(point.X).arg(point.Y);
    }

    // Built by brace initialization in MoveFigureHandle, so the order of the fields must match the
    // values given there.
    struct HandleMove
    {
        int Stage;
        TModelPoint New, Old;
        int Index;
    };
    TUndoManager Manager;
    std::vector<std::unique_ptr<TShapeMultipoint>> Figures;
    // Plain pointers without ownership. RemoveFigure does not touch this list, so it may still
    // name a figure that has left Figures.
    std::vector<TFigure *> LayerSelection;
    int SelectionPushes = 0;
    std::vector<HandleMove> HandleMoves;
    // Handle kinds that replace the figure's own, by index.
    std::vector<std::uint8_t> Kinds;
    std::vector<ILinkedDataset *> Datasets;
    TVectorLayerEditor *EditorObject = nullptr;
    bool Editable = true;
    bool Drawable = true;
    bool FailAdjustPoints = false;
};

// The answers that a real vector view gives from its layer's figures.
class TestVectorView : public TVectorContainer
{
public:
    TFigure *FindFigureAt(TVectorLayer *layer, const TModelPoint &point, int flags,
                          const TFigureFilter &filter, double tolerance) override
    {
        // A layer of another class has no list to search, so nothing is found in it.
        auto *test = dynamic_cast<TestVectorLayer *>(layer);
        if (!test)
            return nullptr;
        TFigure *best = nullptr;
        // Starting from the tolerance makes it inclusive, and on a tie the later figure wins: with
        // tolerance 5 and distances 5, 3 and 3, the third figure is returned.
        double bestDistance = tolerance;
        for (auto &figure : test->Figures) {
            if ((flags & ffSelectedOnly) && !SelectedFigures().Contains(figure.get()))
                continue;
            if (filter && !filter(figure.get()))
                continue;
            const double distance = figure->GetDistance(point, 0);
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = figure.get();
            }
        }
        return best;
    }
    TModelRect GetFigureBounds(TVectorLayer *, TFigure *figure) override
    {
        return figure->GetBounds();
    }
    void TransformFigure(TVectorLayer *, TFigure *figure, ICoordinateConvertor &convertor) override
    {
        figure->Transform(convertor);
        ++TransformCalls;
    }
    // Inside: every point in the shape; touching: any point in it.
    void SelectFiguresInShape(TVectorLayer *layer, const TShapeMultipart &shape, bool inside,
                              TFigurePack &pack) override
    {
        auto *test = dynamic_cast<TestVectorLayer *>(layer);
        // The layer and the view may have different transformations. A figure's point goes from
        // the layer's model to flat coordinates and from there to the view's model, in which the
        // shape is given.
        TCoordinateTransformator &layerT = *GetTransformator(layer);
        TCoordinateTransformator &viewT = *GetTransformator(nullptr);
        for (auto &figure : test->Figures) {
            const auto &points = figure->Points();
            const auto in = [&](const TModelPoint &p) {
                return shape.ContainsPoint(viewT.FlatToModel(layerT.ModelToFlat(p)), false);
            };
            // For a figure without points all_of is true and any_of is false, so it is picked by
            // the inside test and not by the touching one.
            if (inside ? std::all_of(points.begin(), points.end(), in)
                       : std::any_of(points.begin(), points.end(), in))
                pack.Add(figure.get(), false);
        }
        LastInside = inside;
    }
    void DeleteSelectedFigures() override
    {
        auto *test = dynamic_cast<TestVectorLayer *>(GetActiveVectorLayer());
        // RemoveFigure leaves the selection alone, so the indices hold during the loop and the
        // pack is cleared once at the end.
        for (int i = SelectedFigures().Count() - 1; i >= 0; --i)
            test->RemoveFigure(SelectedFigures().GetFigure(i));
        SelectedFigures().Clear();
    }
    // Grid snapping to Grid flat units while the alternate-adjust switch is on.
    bool GetAlternateAdjust() override { return alternate; }
    void SetAlternateAdjust(bool value) override { alternate = value; }
    void AdjustTrackedPoint(const TFlatPoint &point, TCompositionLayer *,
                            TFlatPoint &result) override
    {
        result = point;
        // With Grid 10 the point (13, -27) becomes (10, -30). The check for a positive Grid also
        // keeps the division away from zero, its default.
        if (alternate && Grid > 0)
            result = {std::round(point.X / Grid) * Grid, std::round(point.Y / Grid) * Grid};
    }

    int TransformCalls = 0;
    bool LastInside = false;
    double Grid = 0;

private:
    bool alternate = false;
};

// A shown 200 x 100 editing view over a composition with one test vector layer. At scale 1 and
// origin (0, 0) the device point (x, y) is the model point (x, -y).
class EditingView : public ::testing::Test
{
protected:
    EditingView()
    {
        RegisterVectorModes();
        view.resize(200, 100);
        view.UpdateLayout();
        view.show();
        view.SetComposition(&composition);
        layer = composition.AddOwner().AddNew<TestVectorLayer>();
        view.SetActiveLayer(layer);
    }
    ~EditingView() override
    {
        // The view lets go of the composition while both still exist, and the events left in the
        // queue are then delivered before any member is destroyed.
        view.SetComposition(nullptr);
        QCoreApplication::processEvents();
    }

    // Device y grows downwards and model y upwards, hence the sign: (20, 60) gives (20, -60).
    static TModelPoint At(int x, int y) { return {double(x), double(-y)}; }
    // A square multipoint figure of side 2·half around the device point (x, y).
    TShapeMultipoint *Square(int x, int y, int half)
    {
        // The order fixes the handle indices, clockwise on screen from the top left. Square(50,
        // 40, 10) gives handle 0 at (40, -30), 1 at (60, -30), 2 at (60, -50) and 3 at (40, -50).
        return layer->AddFigure({At(x - half, y - half), At(x + half, y - half),
                                 At(x + half, y + half), At(x - half, y + half)});
    }
    void Select(std::initializer_list<TFigure *> figures)
    {
        view.SelectedFigures().Clear();
        for (TFigure *figure : figures)
            view.SelectedFigures().Add(figure, false);
        // The pack is edited directly, so the view is told once, after the whole selection is in
        // place.
        view.SelectionChanged();
    }
    // Sends the press; the input queued before is what the modal loops then take.
    void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        // sendEvent returns only after the press has been handled, including any modal loop it
        // starts, so a test can check the result right after Press.
        QCoreApplication::sendEvent(&view, &press);
    }

    // Declared before the view, so it is destroyed after it.
    TLayeredComposition composition;
    TestVectorView view;
    TestVectorLayer *layer = nullptr;
    // Holds on to the view, so it must come after it in the class.
    MouseQueue input{view};
};
