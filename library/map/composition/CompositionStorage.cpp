// Storing a composition as a property stream, and reading it back.

#include "library/map/composition/Composition.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "platform/com/streams/FileStream.h"
#include "platform/ui/graphics/RasterGraphics.h"

#include <algorithm>
#include <cmath>

#include <QFileInfo>

namespace {

// Closes the section opened by its creator also when writing or reading fails.
class TSectionGuard
{
public:
    // Create it only after the section is open, because the destructor closes one unconditionally.
    // Nested guards are destroyed in reverse order, so the inner section closes first.
    explicit TSectionGuard(TPropertyStream &stream) : stream(stream) {}
    ~TSectionGuard() { stream.CloseSection(); }
    // A copy would close the same section a second time.
    TSectionGuard(const TSectionGuard &) = delete;
    TSectionGuard &operator=(const TSectionGuard &) = delete;

private:
    TPropertyStream &stream;
};

// Numbers start at 0, so the first scale is "Scale_0". Writer and reader both build their names
// here and must pass the same prefixes.
QString Indexed(const char *prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

// A damaged count must not make the reader allocate without end: bookmarks are sections, so
// no more of them can exist than the section holds elements; scales may all be left out as
// defaults, so their count has a fixed bound.
constexpr int MaxStandardScales = 65536;

// Reads from the section that is currently open. A missing or negative count gives 0; with a bound
// of 65536, a stored 70000 gives 65536. The bound must not be negative, as std::clamp needs
// ordered limits.
int StoredCount(TPropertyStream &stream, int bound)
{
    const std::int32_t count = stream.ReadInteger(QStringLiteral("Count"), 0);
    return std::clamp(count, 0, bound);
}

} // namespace

void TComposition::SaveToFile(const QString &FileName)
{
    BeforeSave();
    const TPropertyStreamClass *form = SaveAsXml ? &TPropertyStreamXML::Class() : nullptr;
    std::unique_ptr<TPropertyStream> stream =
        CreatePropertyStreamFromFile(FileName, FileMode::fmCreate, Signature, form);
    // Set only while the document is being written, so that extenders and OnSave run with the
    // target's folder in place; the normal and the failing path both clear it.
    dataFolder = QFileInfo(FileName).absolutePath();
    try {
        WriteDocument(*stream);
        stream->Complete();
    } catch (...) {
        dataFolder.clear();
        throw;
    }
    dataFolder.clear();
}

// A stream has no folder, so dataFolder is emptied before writing. SaveAsXml isn't consulted here.
void TComposition::SaveToStream(TStream &Stream)
{
    BeforeSave();
    std::unique_ptr<TPropertyStream> stream = CreatePropertyStreamFromStream(Stream, {}, false);
    dataFolder.clear();
    WriteDocument(*stream);
    stream->Complete();
}

void TComposition::SaveAs(const QString &FileName)
{
    // Saving comes first: if it throws, the new name isn't taken over and the modified flag isn't
    // reset.
    SaveToFile(FileName);
    // Save passes the current name, so it announces no new title.
    if (FileName != fileName) {
        fileName = FileName;
        TitleChanged();
    }
    SetModified(false);
}

void TComposition::Save()
{
    SaveAs(fileName);
}

// Writes the composition's own values at the top level, then the extenders, then the handler's
// data. ReadDocument uses the same section names, so the two have to change together.
void TComposition::WriteDocument(TPropertyStream &stream)
{
    SaveToPropertyStream(stream);
    MakeExtenders();
    if (!extenders.empty()) {
        stream.BeginSection(QStringLiteral("Extenders"));
        TSectionGuard guard(stream);
        for (const auto &[name, extender] : extenders) {
            stream.BeginSection(name);
            TSectionGuard own(stream);
            extender->WriteTo(stream);
        }
    }
    if (OnSave) {
        stream.BeginSection(QStringLiteral("CustomData"));
        TSectionGuard guard(stream);
        OnSave(*this, stream);
    }
}

// The last argument of most calls is the default for a value that may be left out. The reading
// side has to name the same default: a MaxScale of 1e33 that isn't stored must come back as 1e33.
void TComposition::SaveToPropertyStream(TPropertyStream &stream)
{
    stream.WriteString(QStringLiteral("Caption"), caption, {});
    stream.WriteString(QStringLiteral("Author"), Author, {});
    stream.WriteString(QStringLiteral("Company"), Company, {});
    stream.WriteString(QStringLiteral("Description"), Description, {});
    stream.WriteInteger(QStringLiteral("BackColor"), backColor, Colors::clWindow);
    stream.WriteBoolean(QStringLiteral("AutoPreview"), AutoPreview, true);
    // Brings the preview up to date before it is stored. With AutoPreview off, the picture already
    // held is written as it is; a null one isn't written at all.
    if (AutoPreview)
        UpdatePreview(0);
    if (!preview.isNull()) {
        TBitmap picture;
        picture.SetImage(preview);
        stream.WriteGraphic(QStringLiteral("Preview"), &picture);
    }
    stream.WriteInteger(QStringLiteral("SourceUnit"), SourceUnit, 0);
    stream.WriteInteger(QStringLiteral("DistanceUnit"), DistanceUnit, 0);
    stream.WriteInteger(QStringLiteral("SquareUnit"), SquareUnit, 0);
    if (!StandardScales.empty()) {
        stream.BeginSection(QStringLiteral("StandardScales"));
        TSectionGuard guard(stream);
        const int count = static_cast<int>(StandardScales.size());
        // A scale of 1.0 with KeyIndex 0 equals both defaults and may leave no trace, so the
        // reader relies on Count for the length of the list.
        stream.WriteInteger(QStringLiteral("Count"), count, 0);
        for (int n = 0; n < count; ++n) {
            stream.WriteFloatDef(Indexed("Scale_", n), StandardScales[n].Scale, 1.0);
            stream.WriteInteger(Indexed("KeyIndex_", n), StandardScales[n].KeyIndex, 0);
        }
    }
    stream.WriteFloatDef(QStringLiteral("MinScale"), MinScale, 1e-33);
    stream.WriteFloatDef(QStringLiteral("MaxScale"), MaxScale, 1e33);
    stream.WriteBoolean(QStringLiteral("ShowScrollBars"), showScrollBars, true);
    if (!bookmarks.empty()) {
        stream.BeginSection(QStringLiteral("Bookmarks"));
        TSectionGuard guard(stream);
        const int count = static_cast<int>(bookmarks.size());
        stream.WriteInteger(QStringLiteral("Count"), count, 0);
        for (int n = 0; n < count; ++n) {
            const TContainerBookmark &bookmark = bookmarks[n];
            stream.BeginSection(Indexed("Bookmark_", n));
            TSectionGuard item(stream);
            stream.WritePointXY(QStringLiteral("FlatCenter"), bookmark.FlatCenter.X,
                                bookmark.FlatCenter.Y);
            // The default here is 1.0, while a new TContainerBookmark starts at 0, so a scale of 0
            // differs from the default and is written.
            stream.WriteFloatDef(QStringLiteral("FlatDeviceScale"), bookmark.FlatDeviceScale, 1.0);
            stream.WriteString(QStringLiteral("Description"), bookmark.Description, {});
            stream.WriteInteger(QStringLiteral("Id"), bookmark.Id, 0);
        }
    }
    stream.WriteInteger(QStringLiteral("SystemAxes"), SystemAxes, 0);
    stream.WriteFloatDef(QStringLiteral("SystemAxesRotation"), rotation, 0);
}

// Needs only a stream, so the descriptive values and the picture can be read without building a
// composition. LoadFromPropertyStream starts with it, which keeps the reading of these names in
// one place.
TCompositionSummary ReadDocumentSummary(TPropertyStream &stream)
{
    TCompositionSummary summary;
    summary.Caption = stream.ReadString(QStringLiteral("Caption"), {});
    summary.Author = stream.ReadString(QStringLiteral("Author"), {});
    summary.Company = stream.ReadString(QStringLiteral("Company"), {});
    summary.Description = stream.ReadString(QStringLiteral("Description"), {});
    summary.BackColor = stream.ReadInteger(QStringLiteral("BackColor"), Colors::clWindow);
    TBitmap picture;
    if (stream.ReadGraphic(QStringLiteral("Preview"), &picture))
        summary.Preview = picture.Image();
    return summary;
}

void TComposition::ReadDocument(TPropertyStream &stream)
{
    // Own values load first, so MakeExtenders runs on a composition already filled in.
    LoadFromPropertyStream(stream);
    MakeExtenders();
    // A separate pass, so every extender is prepared before the first one reads.
    for (const auto &[name, extender] : extenders)
        extender->PrepareToRead(stream);
    if (!extenders.empty() && stream.OpenSection(QStringLiteral("Extenders"))) {
        TSectionGuard guard(stream);
        // Driven by the extenders at hand: a stored section with no matching extender is ignored,
        // and an extender without a section gets no ReadFrom.
        for (const auto &[name, extender] : extenders)
            if (stream.OpenSection(name)) {
                TSectionGuard own(stream);
                extender->ReadFrom(stream);
            }
    }
    if (OnLoad && stream.OpenSection(QStringLiteral("CustomData"))) {
        TSectionGuard guard(stream);
        OnLoad(*this, stream);
    }
}

void TComposition::LoadFromPropertyStream(TPropertyStream &stream)
{
    const TCompositionSummary summary = ReadDocumentSummary(stream);
    caption = summary.Caption;
    Author = summary.Author;
    Company = summary.Company;
    Description = summary.Description;
    backColor = summary.BackColor;
    preview = summary.Preview;
    AutoPreview = stream.ReadBoolean(QStringLiteral("AutoPreview"), true);
    SourceUnit = static_cast<std::uint8_t>(stream.ReadInteger(QStringLiteral("SourceUnit"), 0));
    DistanceUnit = static_cast<std::uint8_t>(stream.ReadInteger(QStringLiteral("DistanceUnit"), 0));
    SquareUnit = static_cast<std::uint8_t>(stream.ReadInteger(QStringLiteral("SquareUnit"), 0));

    // Emptied even when the section is missing, so no scales from an earlier document remain.
    StandardScales.clear();
    if (stream.OpenSection(QStringLiteral("StandardScales"))) {
        TSectionGuard guard(stream);
        const int count = StoredCount(stream, MaxStandardScales);
        for (int n = 0; n < count; ++n)
            AddStandardScale(stream.ReadInteger(Indexed("KeyIndex_", n), 0),
                             stream.ReadFloatDef(Indexed("Scale_", n), 1.0));
    }
    MinScale = stream.ReadFloatDef(QStringLiteral("MinScale"), 1e-33);
    MaxScale = stream.ReadFloatDef(QStringLiteral("MaxScale"), 1e33);
    SetShowScrollBars(stream.ReadBoolean(QStringLiteral("ShowScrollBars"), true));

    bookmarks.clear();
    if (stream.OpenSection(QStringLiteral("Bookmarks"))) {
        TSectionGuard guard(stream);
        // GetCount applies to the section just opened: a Count of 1000 over 4 elements leads to no
        // more than 4 attempts.
        const int count = StoredCount(stream, stream.GetCount());
        for (int n = 0; n < count; ++n) {
            // Gaps are skipped: with Bookmark_1 missing out of three, the list ends up with two
            // bookmarks.
            if (!stream.OpenSection(Indexed("Bookmark_", n)))
                continue;
            TSectionGuard item(stream);
            // No container is given, since the view comes from the stream. The reference is
            // finished with before the next AddBookmark could move the list's elements.
            TContainerBookmark &bookmark = AddBookmark(nullptr);
            double x = 0, y = 0;
            if (stream.ReadPointXY(QStringLiteral("FlatCenter"), x, y))
                bookmark.FlatCenter = {x, y};
            bookmark.FlatDeviceScale = stream.ReadFloatDef(QStringLiteral("FlatDeviceScale"), 1.0);
            bookmark.Description = stream.ReadString(QStringLiteral("Description"), {});
            bookmark.Id = stream.ReadInteger(QStringLiteral("Id"), 0);
        }
    }
    // A stored value outside the eight orientations is read as the standard one.
    const std::int32_t axes = stream.ReadInteger(QStringLiteral("SystemAxes"), 0);
    SetSystemAxes(axes >= 0 && axes < SystemAxesCount ? static_cast<TSystemAxes>(axes)
                                                      : saXright_Yup);
    const double storedRotation = stream.ReadFloatDef(QStringLiteral("SystemAxesRotation"), 0);
    // A NaN or infinite rotation would spoil the points transformed with it, so it is read as 0.
    SetSystemAxesRotation(std::isfinite(storedRotation) ? storedRotation : 0);
}
