// Writing a document of 10,000 sections of ten values and reading it back: the three
// property-stream forms against Qt's CBOR (QCborStreamWriter to write, QCborValue to read) in
// the same run. Each form writes to memory, completes, reopens the bytes and reads every value;
// CBOR reads the sections in map order, each value by its key. Each side's best of a few rounds
// (the sides taking turns) is kept and the rate relative to CBOR printed (targets: at least 0.5
// for the old and binary forms, 0.25 for the XML form).
#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamOld.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "library/core/streams/PropertyStreamClasses.h"
#include "platform/com/streams/MemoryStream.h"

#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr int Sections = 10000;
constexpr int Rounds = 5;

// The section names and the keys of the ten values, made once for every contender.
struct Names
{
    QStringList sections;
    const QString id = QStringLiteral("Id"), name = QStringLiteral("Name"),
                  length = QStringLiteral("Length"), visible = QStringLiteral("Visible"),
                  code = QStringLiteral("Code"), begin = QStringLiteral("Begin"),
                  end = QStringLiteral("End"), kind = QStringLiteral("Kind"),
                  comment = QStringLiteral("Comment"), width = QStringLiteral("Width");

    Names()
    {
        for (int i = 0; i < Sections; ++i)
            sections << QStringLiteral("Section%1").arg(i);
    }
};

const QString RoadName = QStringLiteral("Участок дороги");
const QString Comment = QStringLiteral("ограждение");

// A sum of what was read, so that reading cannot be left out.
double checksum = 0;

void WriteDocument(TPropertyStream &stream, const Names &names)
{
    for (int i = 0; i < Sections; ++i) {
        stream.BeginSection(names.sections[i]);
        stream.WriteInteger(names.id, i + 1, 0);
        stream.WriteString(names.name, RoadName, QString());
        stream.WriteFloat(names.length, i * 0.25);
        stream.WriteBoolean(names.visible, true, false);
        stream.WriteInt64(names.code, 1LL << 40 | i, 0);
        stream.WriteFloat(names.begin, i * 1.5);
        stream.WriteFloat(names.end, i * 1.5 + 1);
        stream.WriteInteger(names.kind, i % 7 + 1, 0);
        stream.WriteString(names.comment, Comment, QString());
        stream.WriteFloat(names.width, 7.5);
        stream.CloseSection();
    }
}

void ReadDocument(TPropertyStream &stream, const Names &names)
{
    for (int i = 0; i < Sections; ++i) {
        if (!stream.OpenSection(names.sections[i]))
            continue;
        checksum += stream.ReadInteger(names.id, 0) + stream.ReadString(names.name, {}).size() +
                    stream.ReadFloat(names.length, 0) + stream.ReadBoolean(names.visible, false) +
                    double(stream.ReadInt64(names.code, 0)) + stream.ReadFloat(names.begin, 0) +
                    stream.ReadFloat(names.end, 0) + stream.ReadInteger(names.kind, 0) +
                    stream.ReadString(names.comment, {}).size() + stream.ReadFloat(names.width, 0);
        stream.CloseSection();
    }
}

double TimeForm(const TPropertyStreamClass &form, const Names &names, qsizetype &size)
{
    QElapsedTimer timer;
    timer.start();
    auto memory = std::make_shared<TMemoryStream>();
    {
        auto writer = form.CreateOnStream(memory, QString());
        WriteDocument(*writer, names);
        writer->Complete();
    }
    size = memory->Size();
    memory->SetPosition(0);
    auto reader = form.CreateOnStream(memory, QString());
    ReadDocument(*reader, names);
    return timer.nsecsElapsed() / 1e9;
}

double TimeCbor(const Names &names, qsizetype &size)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray bytes;
    {
        QCborStreamWriter writer(&bytes);
        writer.startMap(Sections);
        for (int i = 0; i < Sections; ++i) {
            writer.append(names.sections[i]);
            writer.startMap(10);
            writer.append(names.id), writer.append(i + 1);
            writer.append(names.name), writer.append(RoadName);
            writer.append(names.length), writer.append(i * 0.25);
            writer.append(names.visible), writer.append(true);
            writer.append(names.code), writer.append(qint64(1LL << 40 | i));
            writer.append(names.begin), writer.append(i * 1.5);
            writer.append(names.end), writer.append(i * 1.5 + 1);
            writer.append(names.kind), writer.append(i % 7 + 1);
            writer.append(names.comment), writer.append(Comment);
            writer.append(names.width), writer.append(7.5);
            writer.endMap();
        }
        writer.endMap();
    }
    size = bytes.size();
    // The sections are taken in map order: a QCborMap looks a key up by a linear search.
    const QCborMap root = QCborValue::fromCbor(bytes).toMap();
    for (auto entry = root.constBegin(); entry != root.constEnd(); ++entry) {
        const QCborMap section = entry.value().toMap();
        checksum += section.value(names.id).toInteger() +
                    section.value(names.name).toString().size() +
                    section.value(names.length).toDouble() + section.value(names.visible).toBool() +
                    double(section.value(names.code).toInteger()) +
                    section.value(names.begin).toDouble() + section.value(names.end).toDouble() +
                    section.value(names.kind).toInteger() +
                    section.value(names.comment).toString().size() +
                    section.value(names.width).toDouble();
    }
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Names names;
    const std::pair<const char *, const TPropertyStreamClass *> allForms[] = {
        {"old", &TPropertyStreamOld::Class()},
        {"binary", &TPropertyStreamBinary::Class()},
        {"XML", &TPropertyStreamXML::Class()},
    };
    // A form named on the command line runs alone (for a profile).
    const QStringList only = application.arguments().mid(1);
    std::vector<std::pair<const char *, const TPropertyStreamClass *>> forms;
    for (const auto &form : allForms)
        if (only.isEmpty() || only.contains(QLatin1String(form.first)))
            forms.push_back(form);
    // Each side's best of the rounds, the sides taking turns within a round.
    constexpr double Unset = std::numeric_limits<double>::max();
    double cbor = Unset;
    std::vector<double> best(forms.size(), Unset);
    qsizetype cborSize = 0;
    std::vector<qsizetype> sizes(forms.size(), 0);
    for (int round = 0; round < Rounds; ++round) {
        cbor = std::min(cbor, TimeCbor(names, cborSize));
        for (std::size_t i = 0; i < forms.size(); ++i)
            best[i] = std::min(best[i], TimeForm(*forms[i].second, names, sizes[i]));
    }
    std::printf("%d sections of ten values, written and read back (best of %d)\n", Sections,
                Rounds);
    std::printf("%-8s %10.1f ms %10lld bytes\n", "CBOR", cbor * 1e3, static_cast<long long>(cborSize));
    for (std::size_t i = 0; i < forms.size(); ++i)
        std::printf("%-8s %10.1f ms %10lld bytes   rate %s/CBOR = %.2f\n", forms[i].first,
                    best[i] * 1e3, static_cast<long long>(sizes[i]), forms[i].first, cbor / best[i]);
    std::printf("(checksum %g)\n", checksum);
    return 0;
}
