#pragma once

#include "library/core/files/FileDocument.h"

// The file manager's creator of database-interface documents; each starts without a holder.
class TDatabaseInterfaceCreator : public TFileClientCreator
{
public:
    std::shared_ptr<TObject> FromFile(const QString &fileName, const QString &params) override;
    std::shared_ptr<TObject> FromStream(TStream &stream, const QString &params) override;
    std::shared_ptr<TObject> NewFile(const QString &fileName, const QString &params) override;
    std::shared_ptr<TObject> Empty(const QString &params) override;
    std::shared_ptr<TObject> Copy(const std::shared_ptr<TObject> &source, const QString &params) override;
};
