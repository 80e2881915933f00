#pragma once

#include "library/core/undo/UndoManager.h"
#include "library/geometry/figures/base/Figure.h"
#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "platform/base/Exception.h"
#include "platform/com/streams/MemoryStream.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <vector>

// An owner that keeps an undo manager (or none) and writes down every report it hears.
class RecordingFigureOwner : public TUnknownObject, public virtual IFigureEvents
{
public:
    explicit RecordingFigureOwner(bool WithManager = true) : withManager(WithManager)
    {
        manager.SizeLimit = 1 << 30;
    }

    TUndoManager *GetUndoManager() override { return withManager ? &manager : nullptr; }
    void FigureChanged(TFigure *Sender, std::uint16_t Changes) override
    {
        reports.push_back(Changes);
    }
    TFigureCollection *GetCollection() override { return collection; }

    TUndoManager manager;
    std::vector<std::uint16_t> reports;
    TFigureCollection *collection = nullptr;

private:
    bool withManager;
};

// A collection that writes down how figures leave it.
class RecordingCollection : public TFigureCollection
{
public:
    bool IsDestroying() const override { return false; }
    bool ReadOnly() const override { return readOnly; }
    int Count() const override { return int(figures.size()); }
    TFigure *At(int Index) const override { return figures[std::size_t(Index)]; }
    void Add(TFigure *Figure) override
    {
        Figure->Index = Count();
        figures.push_back(Figure);
    }
    void Remove(TFigure *Figure) override { ++removed; }
    void Detach(TFigure *Figure) override
    {
        ++detached;
        figures.erase(figures.begin() + Figure->Index);
    }
    IFigureEvents *Events() override { return owner; }
    std::shared_ptr<QObject> GetAutomationObject() override { return automation; }
    void BeginUpdate(const QString &Name) override {}
    void EndUpdate() override {}

    IFigureEvents *owner = nullptr;
    std::shared_ptr<QObject> automation;
    std::vector<TFigure *> figures;
    bool readOnly = false;
    int removed = 0;
    int detached = 0;
};

// An object attached to parts or points, known by its number.
struct NumberedObject : TObject
{
    explicit NumberedObject(int Number) : Number(Number) {}
    int Number;
};

// Runs change inside an update that is then cancelled, so that it is rolled back.
inline void RunAndRollBack(TFigure &Figure, const std::function<void()> &Change)
{
    Figure.BeginUpdate(QStringLiteral("проверка"));
    Change();
    Figure.CancelUpdate();
    Figure.EndUpdate();
}

// The message of the exception that Action raises; empty when it raises none.
inline QString MessageOf(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

inline QByteArray StreamBytes(TFigure &Figure)
{
    TMemoryStream stream;
    Figure.SaveToStream(stream);
    return stream.Bytes();
}

// Everything a multipoint holds, as text: points, measures, heights, objects and selection.
std::string MultipointState(TShapeMultipoint &Shape);
// Everything a multipart holds, as text, part by part.
std::string MultipartState(TShapeMultipart &Shape);

// Little-endian byte images of stream fields.
QByteArray Int32Bytes(std::int32_t Value);
QByteArray DoubleBytes(double Value);
QByteArray FigurePartBytes(std::uint32_t Flags = 0);
