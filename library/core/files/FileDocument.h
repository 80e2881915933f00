#pragma once

#include "library/core/containers/Object.h"
#include "platform/com/Interface.h"

#include <QString>

#include <memory>
#include <vector>

class TStream;

// What the file manager asks of the data object made from a shared file.
class IFileDocument : public virtual IInterface
{
public:
    ROAD_INTERFACE(IFileDocument, "{5418422B-8237-492B-9C39-567530E51E2F}");
    virtual void Save() = 0;
    virtual void SaveAs(const QString &FileName) = 0;
    virtual void SaveToFile(const QString &FileName) = 0;
    virtual void SaveToStream(TStream &Stream) = 0;
    virtual int GetImageIndex() = 0;
    // Empty while the data live in memory.
    virtual QString GetFileName() = 0;
    virtual bool GetModified() = 0;
    virtual void SetModified(bool Value) = 0;
};

// A data object's own wording of "this file is used in several places" (%s is the type).
class ISharedUseMessage : public virtual IInterface
{
public:
    ROAD_INTERFACE(ISharedUseMessage, "{C3745EE5-1996-43E3-8D29-8A0B93C5DA4C}");
    virtual QString GetSharedUseMessage() = 0;
};

// A user of a shared file that takes the new data object after a reload.
class IFileDataReceiver : public virtual IInterface
{
public:
    ROAD_INTERFACE(IFileDataReceiver, "{0EA19B78-21AD-4ED0-926E-F77603B4B153}");
    virtual void ReceiveFileData(const std::shared_ptr<TObject> &Data) = 0;
};

// Marks data objects whose users are map layers: the change message names them.
class ILayerFileData : public virtual IInterface
{
public:
    ROAD_INTERFACE(ILayerFileData, "{03D9294B-F953-40FA-BA92-95E7AFD8568B}");
};

// Makes the data objects of one kind of file. Data objects are shared: a client and the
// users it hands them to keep them alive together.
class TFileClientCreator
{
public:
    virtual ~TFileClientCreator() = default;
    virtual std::shared_ptr<TObject> FromFile(const QString &FileName, const QString &Params) = 0;
    virtual std::shared_ptr<TObject> FromStream(TStream &Stream, const QString &Params) = 0;
    virtual std::shared_ptr<TObject> NewFile(const QString &FileName, const QString &Params) = 0;
    virtual std::shared_ptr<TObject> Empty(const QString &Params) = 0;
    virtual std::shared_ptr<TObject> Copy(const std::shared_ptr<TObject> &Source,
                                          const QString &Params) = 0;
};

// A map container or composition whose layers use a shared file.
class TFileClientContainer
{
public:
    virtual ~TFileClientContainer() = default;
    virtual QString DisplayName() const = 0;
};

using TFileClientContainerList = std::vector<std::shared_ptr<TFileClientContainer>>;
