#pragma once

#include "library/data/clipboard/ClipboardPort.h"

#include <QMap>

// A clipboard of the test's own, put in place for its lifetime.
class FakeClipboard : public IClipboardPort
{
public:
    FakeClipboard() : scope(*this) {}
    bool HasFormat(const QString &format) override { return blocks.contains(format); }
    QByteArray Data(const QString &format) override { return blocks.value(format); }
    void SetData(const QString &format, const QByteArray &block) override
    {
        blocks.clear();
        blocks.insert(format, block);
    }

    QMap<QString, QByteArray> blocks;

private:
    ClipboardPortScope scope;
};
