#pragma once

#include "library/browsers/grid/DBXGrid.h"
#include "platform/data/clientdataset/ClientDataSet.h"

#include <QImage>
#include <gtest/gtest.h>

// A grid over four records with NULLs, a memo, a wide memo, a picture, a Boolean, a string
// shown as a check box ("Yes;Y"), a pick-list column (One/Two over 1/2) and a lookup pair.
// Columns in field order: ID, NOTE, WNOTE, PIC, FLAG, ANSWER, KIND, ROAD.
class GridFixture : public ::testing::Test
{
protected:
    enum Col { cId, cNote, cWideNote, cPicture, cFlag, cAnswer, cKind, cRoad };

    GridFixture();

    void AddRecord(const QVariantList &values);
    TDBXColumn &Column(Col col) { return grid.XColumn(col); }
    // A small picture's stored bytes, after the 8-byte header when asked.
    static QByteArray PictureBytes(bool withHeader);

    TClientDataSet roads;
    TClientDataSet data;
    TDataSource roadSource;
    TDataSource source;
    TDBXGrid grid;
};
