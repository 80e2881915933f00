#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QString>

#include <memory>

class TFigure;
struct TFigureClass;

// The automation twin of a figure. Made by the figure for itself, it wraps the figure and
// answers neutral values once the figure is gone; made by a client, it makes and owns a new
// figure of its class. WordBool results are -1 and 0. Addresses that native code passes
// around (the figure, a saved state) are ids of the process-wide handle table.
class TCFigure : public TComAutoObject, public std::enable_shared_from_this<TCFigure>
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60090002-170B-11D7-A13A-0050BF5A903A}")

public:
    // Wraps Figure, which belongs to somebody else; nil makes a twin that owns its figure
    // once initialized.
    explicit TCFigure(TFigure *Figure = nullptr);
    // Owns Figure, which has no owner of its own.
    explicit TCFigure(std::unique_ptr<TFigure> Figure);
    ~TCFigure() override;

    // The figure, or nullptr once it is gone.
    TFigure *Figure() const;
    bool Wrapping() const { return wrapping; }
    // The twin named by an id from Get_FigureObject, or nullptr for an unknown or stale id.
    static std::shared_ptr<TCFigure> FromFigureObject(int Id);

    Q_INVOKABLE int Get_FigureObject();
    // The automation object of the figure's collection; nil without one.
    Q_INVOKABLE std::shared_ptr<QObject> Get_Collection();
    Q_INVOKABLE int Get_Index();
    Q_INVOKABLE int Get_Selected();
    Q_INVOKABLE void Set_Selected(int Value);
    Q_INVOKABLE int Get_Protected();
    Q_INVOKABLE void Set_Protected(int Value);
    Q_INVOKABLE int Get_Visible();
    Q_INVOKABLE void Set_Visible(int Value);
    Q_INVOKABLE int Get_Tag();
    Q_INVOKABLE void Set_Tag(int Value);
    Q_INVOKABLE QString Get_TypeName();
    Q_INVOKABLE std::shared_ptr<QObject> Get_Bounds();
    Q_INVOKABLE double GetDistance(double X, double Y, double InsideValue);
    // Every point through the client's transformer (see TransformerFromInterface).
    Q_INVOKABLE void Transform(QObject *Transformer);
    Q_INVOKABLE void TransformAffine(double A11, double A12, double B1, double A21, double A22, double B2);
    Q_INVOKABLE void Offset(double DX, double DY);
    Q_INVOKABLE int Get_AdjustPointCount();
    // The cursor of the handle, answered both as the result and in Cursor.
    Q_INVOKABLE int Get_AdjustPointCursor(int Index, int *Cursor = nullptr);
    Q_INVOKABLE int Get_AdjustPointKind(int Index);
    Q_INVOKABLE std::shared_ptr<QObject> Get_AdjustPoint(int Index);
    Q_INVOKABLE void MoveAdjustPoint(int Index, double X, double Y);
    Q_INVOKABLE int Get_PointCount();
    Q_INVOKABLE std::shared_ptr<QObject> Get_Point(int Index);
    Q_INVOKABLE void Assign(QObject *Source);
    Q_INVOKABLE std::shared_ptr<QObject> Clone(bool AddToCollection);
    Q_INVOKABLE std::shared_ptr<QObject> CreateSibling(QObject *Collection);
    Q_INVOKABLE void Delete();
    Q_INVOKABLE int SaveState();
    Q_INVOKABLE void RestoreState(int State);
    Q_INVOKABLE void BeginUpdate(const QString &Name);
    Q_INVOKABLE void CancelUpdate();
    Q_INVOKABLE void EndUpdate();
    Q_INVOKABLE int Get_Updating();

protected:
    // The class of figure a client-created twin makes for itself.
    virtual const TFigureClass &GetFigureClass() const;
    void DoInitialize() override;

    // Runs Body with the figure; without one answers Neutral.
    template <typename Result, typename Body>
    Result WithFigure(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                TFigure *figure = Figure();
                return figure ? Result(body(*figure)) : Neutral;
            },
            Neutral);
    }
    template <typename Body>
    void WithFigure(Body &&body)
    {
        SafeCall([&] {
            if (TFigure *figure = Figure())
                body(*figure);
        });
    }

private:
    bool wrapping;
    std::unique_ptr<TFigure> owned;
};

// The figure behind a figure twin; nullptr for anything else or a twin whose figure is gone.
TFigure *FigureOfTwin(QObject *Twin);
