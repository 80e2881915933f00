#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QString>

#include <memory>

class QPaintDevice;
class TProjection;

// The automation twin of a projection: it wraps the projection without owning it and answers
// neutral values once the projection is gone. Points come in and go out as model-point value
// objects; WordBool results are -1 and 0.
class TCProjection : public TComAutoObject, public std::enable_shared_from_this<TCProjection>
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60040028-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCProjection(TProjection *Projection);

    TProjection *Projection() const;
    // The twin named by an id from GetProjection, or nullptr for an unknown or stale id.
    static std::shared_ptr<TCProjection> FromProjectionId(int Id);

    Q_INVOKABLE QString GetName();
    Q_INVOKABLE QString GetDescription();
    Q_INVOKABLE int GetImageIndex();
    Q_INVOKABLE int HasPreview();
    Q_INVOKABLE int GetAvailable();
    Q_INVOKABLE QString GetKindCaption();
    Q_INVOKABLE QString GetClassCaption();
    Q_INVOKABLE QString GetTypeCaption();
    // Draws the preview on the paint device within the integer rectangle; nothing without a
    // device or once the projection is gone.
    Q_INVOKABLE void DrawPreview(QPaintDevice *Device, QObject *Rect);
    Q_INVOKABLE std::shared_ptr<QObject> Project(QObject *Point);
    Q_INVOKABLE std::shared_ptr<QObject> Unproject(QObject *Point);
    Q_INVOKABLE int GetIsGeographic();
    Q_INVOKABLE int GetOutputUnit(int InputUnit);
    Q_INVOKABLE double GetScale();
    Q_INVOKABLE double GetAngle(QObject *Point);
    Q_INVOKABLE double GetMeridianScale(QObject *Point);
    Q_INVOKABLE double GetParallelScale(QObject *Point);
    Q_INVOKABLE double GetMeanScale(QObject *Point);
    Q_INVOKABLE double GetOffsetX();
    Q_INVOKABLE void SetOffsetX(double Value);
    Q_INVOKABLE double GetOffsetY();
    Q_INVOKABLE void SetOffsetY(double Value);
    // An id of the handle table through which native code reaches the projection.
    Q_INVOKABLE int GetProjection();

private:
    template <typename Result, typename Body>
    Result WithProjection(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                TProjection *projection = Projection();
                return projection ? Result(body(*projection)) : Neutral;
            },
            Neutral);
    }
};
