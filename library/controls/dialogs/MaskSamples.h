#pragma once

#include "platform/base/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The sample masks of the edit-mask dialog, apart from the widgets. A sample line reads
// "description | sample input | mask".

// The built-in samples.
QStringList BuiltInSampleMasks();

// The mask part of a sample line: the text after the second "|" less one space right after
// it; empty when the line has fewer than two "|".
QString SampleLineMask(const QString &line);

// The mask with its save flag and blank character replaced: the blank is the first character
// of BlankText, else the mask's own; an empty mask stays empty.
QString RebuildMask(const QString &mask, const QString &blankText, bool saveLiterals);

// The two columns of a sample line: the description, and the sample input as it looks under
// its mask (with literals). No description when the line has no "|", no sample when it has
// no second one.
struct SampleColumns
{
    QString description;
    QString sample;
    bool hasDescription = false;
    bool hasSample = false;
};
SampleColumns SampleLineColumns(const QString &line);

// The lines of a sample file: Windows-1251, or UTF-8 after a byte-order mark; empty lines
// dropped. A line without a mask part raises EInvalidOperation "Неверная маска".
QStringList ParseSampleMasks(const QByteArray &bytes);
