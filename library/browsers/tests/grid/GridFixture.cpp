/*
 * Builds the data behind the grid tests: a small roads dataset, a main dataset whose records hold
 * both values that match the column settings and values that miss them, and a grid wired to the
 * two. Rows are written first, then the sources are attached and the columns configured, so a
 * derived test starts with a filled grid and the main dataset on its first record.
 */
#include "library/browsers/tests/grid/GridFixture.h"

#include "platform/ui/graphics/GraphicBlob.h"

#include <QtEndian>

GridFixture::GridFixture()
{
    roads.FieldDefs().Add(QStringLiteral("ROAD_ID"), ftInteger);
    roads.FieldDefs().Add(QStringLiteral("ROAD_NAME"), ftString, 40);
    roads.FieldDefs().Add(QStringLiteral("ROAD_CODE"), ftString, 10);
    roads.CreateDataSet();
    const QVariantList roadRows[] = {{10, QStringLiteral("Садовое"), QStringLiteral("М-1")},
                                     {20, QStringLiteral("Кольцевая"), QVariant()}};
    for (const QVariantList &row : roadRows) {
        roads.Append();
        for (int i = 0; i < row.size(); ++i)
            roads.Field(i).SetValue(row[i]);
        roads.Post();
    }
    roadSource.SetDataSet(&roads);

    data.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    data.FieldDefs().Add(QStringLiteral("NOTE"), ftMemo);
    data.FieldDefs().Add(QStringLiteral("WNOTE"), ftWideMemo);
    data.FieldDefs().Add(QStringLiteral("PIC"), ftGraphic);
    data.FieldDefs().Add(QStringLiteral("FLAG"), ftBoolean);
    data.FieldDefs().Add(QStringLiteral("ANSWER"), ftString, 10);
    data.FieldDefs().Add(QStringLiteral("KIND"), ftString, 5);
    data.FieldDefs().Add(QStringLiteral("ROAD"), ftInteger);
    data.CreateDataSet();
    AddRecord({1, QStringLiteral("первая\r\nвторая"), QStringLiteral("wide"), PictureBytes(true), true,
               QStringLiteral("y"), QStringLiteral("2"), 10});
    // Record 2 holds YES, which differs from the checked value Yes only in case, and KIND 3, which
    // no pick value equals. Record 3 holds es, a mere part of Yes, and ROAD 30, which has no row
    // in roads.
    AddRecord({2, QVariant(), QVariant(), QVariant(), false, QStringLiteral("YES"), QStringLiteral("3"), 20});
    AddRecord({3, QStringLiteral("третья"), QVariant(), QVariant(), QVariant(), QStringLiteral("es"), QStringLiteral("1"), 30});
    AddRecord({4, QStringLiteral("x"), QVariant(), QVariant(), QVariant(), QString(), QVariant(), QVariant()});
    data.First();
    source.SetDataSet(&data);
    grid.SetDataSource(&source);
    Column(cAnswer).SetValueChecked(QStringLiteral("Yes;Y"));
    Column(cKind).SetPickList({QStringLiteral("One"), QStringLiteral("Two")});
    Column(cKind).SetPickValues({QStringLiteral("1"), QStringLiteral("2")});
    Column(cRoad).SetLookupDataSource(&roadSource);
    Column(cRoad).SetKeyField(QStringLiteral("ROAD_ID"));
    // NO_SUCH names no field of roads, so the list mixes two real names with an unknown one.
    Column(cRoad).SetListField(QStringLiteral("ROAD_NAME;NO_SUCH;ROAD_CODE"));
}

void GridFixture::AddRecord(const QVariantList &values)
{
    data.Append();
    for (int i = 0; i < values.size(); ++i)
        data.Field(i).SetValue(values[i]);
    data.Post();
}

QByteArray GridFixture::PictureBytes(bool withHeader)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray bmp = WriteGraphicBlob(picture);
    if (!withHeader)
        return bmp;
    // The 8 bytes are two 16-bit values and the bitmap's length in 32 bits, little-endian on every
    // host. The buffer starts uninitialized, so all three writes are needed to fill it.
    QByteArray header(8, Qt::Uninitialized);
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(0x0100, header.data() + 2);
    qToLittleEndian<quint32>(quint32(bmp.size()), header.data() + 4);
    return header + bmp;
}
