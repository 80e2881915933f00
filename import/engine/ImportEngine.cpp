/*
 * Runs the import of the chosen roads into titles and logs its course. RunImport() gathers the
 * options and services into one context and hands each road to TImportRun, which creates a title
 * or opens the existing one, adds the segments between junctions, repairs them and imports the
 * objects. The title and the last road's key are kept from one road to the next. An exception that
 * leaves a road ends the walk over the rest, and the closing lines of the log are written after
 * it.
 */
#include "import/engine/ImportEngine.h"

#include "import/dictionaries/DictionaryKeyCache.h"
#include "import/dictionaries/DictionaryLookup.h"
#include "import/wizard/ImportDBModule.h"
#include "import/engine/ImportEngineContext.h"
#include "import/engine/ImportLog.h"
#include "import/engine/ImportOptions.h"
#include "import/engine/InternodalSegments.h"
#include "import/engine/TargetConnectionLoss.h"
#include "import/engine/TargetSaveGroup.h"
#include "import/engine/TitleImport.h"
#include "platform/base/Application.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/com/InterfaceCast.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QString crlf = QStringLiteral("\r\n");

// The road row of the road list's statement, as the new title takes it.
struct TRoadRow
{
    QString StatusName;
    // False when the road's title has no status name; CreateTitle() then skips the status lookup.
    bool HasStatus = false;
    QString Cipher;
    double Start = 0;
    double End = 0;
    QString Description;
};

QString RoadListSql()
{
    // The inner join leaves out roads without a TITULS row. The outer joins keep roads that lack a
    // status or descriptive texts, with NULL in those columns.
    return QStringLiteral(
        "Select Roads.NAME_Road, Roads.KOD_Road Id_Road, Roads.SHIFR_Road, Roads.NKM_Road, Roads.KKM_Road, "
        "SPRAV_23.NAME_SPR, Elem_29.HISTORY, Elem_29.CHARACT, Elem_29.ECONOM_ADMIN, Elem_29.INTEROTHERPATH  From "
        "Roads Inner join TITULS on Roads.KOD_TITUL = TITULS.KOD_TITUL Left outer join SPRAV_23 on TITULS.KOD_SPR23 "
        "= SPRAV_23.KOD_SPR Left outer join Elem_29 on Roads.KOD_Road = Elem_29.KOD_Road Order by NAME_Road");
}

// The four texts of the road with their headings, one part each; an empty text still adds
// a line break.
QString RoadDescription(TCustomQuery &row)
{
    // The order of this table is the order of the parts in the finished text.
    static const std::pair<const char *, const char *> parts[] = {
        {"HISTORY", "Историческая справка:"},
        {"ECONOM_ADMIN", "Экономическое и административное значение:"},
        {"INTEROTHERPATH", "Связь дороги с другими путями:"},
        {"CHARACT", "Характер движения:"},
    };
    QString description;
    for (const auto &[column, heading] : parts) {
        const QString text = row.FieldByName(QLatin1String(column)).AsString();
        const QString part = text.isEmpty() ? QString() : QString::fromUtf8(heading) + crlf + text;
        // An extra break sets a part with text off from what stands before it. If only HISTORY is
        // "A" and INTEROTHERPATH is "B", three breaks separate "A" from the next heading: its own,
        // that of the empty part, and this one. Four empty texts give four breaks.
        if (!description.isEmpty() && !part.isEmpty())
            description += crlf;
        description += part + crlf;
    }
    return description;
}

TRoadRow ReadRoadRow(TIBQuery &query, int roadKey)
{
    // The caller's query may still be open with another statement, so it is closed before its SQL
    // is replaced.
    query.Close();
    query.SetSQL(RoadListSql());
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        // The statement has no condition on the road, so the wanted row is searched for here, and
        // the first match is used.
        if (query.FieldByName(QStringLiteral("Id_Road")).AsInteger() != roadKey)
            continue;
        TRoadRow road;
        TField &status = query.FieldByName(QStringLiteral("NAME_SPR"));
        // NULL is noted separately, because the text alone would not tell a missing status from an
        // empty name.
        road.HasStatus = !status.IsNull();
        road.StatusName = status.AsString();
        road.Cipher = query.FieldByName(QStringLiteral("SHIFR_Road")).AsString();
        road.Start = query.FieldByName(QStringLiteral("NKM_Road")).AsFloat();
        road.End = query.FieldByName(QStringLiteral("KKM_Road")).AsFloat();
        road.Description = RoadDescription(query);
        // Closed only after every value has been copied into the result.
        query.Close();
        return road;
    }
    query.Close();
    // A road that the statement does not return is an error, not an empty row, and nothing has
    // been created for it yet.
    throw Exception(QStringLiteral("Ошибка"));
}

QString StartTimeText(const QDateTime &start)
{
    const FormatSettings &settings = CurrentFormatSettings();
    // The patterns come from the program's settings, while the C locale keeps the names and digits
    // independent of the system's language.
    return QLocale::c().toString(start.date(), settings.ShortDateFormat) + QLatin1Char(' ') +
           QLocale::c().toString(start.time(), settings.LongTimeFormat);
}

// Hours, minutes and seconds of the run, whatever the locale's time format adds (a zone, a
// day period); the hours go past 24.
QString ElapsedTimeText(const QDateTime &start)
{
    // A clock set back during the run would give a negative time, so it is held at 0. As an
    // example, 93784 seconds come out as 26:03:04.
    const qint64 seconds = std::max<qint64>(0, start.msecsTo(QDateTime::currentDateTime()) / 1000);
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits(seconds / 3600) + QLatin1Char(':') + twoDigits(seconds / 60 % 60) + QLatin1Char(':') +
           twoDigits(seconds % 60);
}

// The walk over the checked roads, with the title of the road last created or opened.
class TImportRun
{
public:
    explicit TImportRun(const TImportEngineContext &context, IRoadInfoSystem &system)
        : context(context), system(system)
    {
    }

    void ImportRoad(const TImportRoad &road)
    {
        // Skips a road that directly repeats the one before: keys 5, 5, 7 import 5 once, but 5, 7,
        // 5 import it twice.
        if (road.Key == lastRoadKey)
            return;
        if (context.Options.Titles == TImportOptions::TitleMode::NewTitles)
            CreateTitle(road);
        else
            OpenTitle(road);
        // There is no title when no existing one was chosen or it could not be opened; the road is
        // then passed over.
        if (!title)
            return;
        TInternodalSegments segments(context, title);
        // The title's objects are refreshed after the segments were added above and before the
        // repair and the import work on them.
        title->RefreshObjects(10);
        segments.RepairInternodalSegments();
        // Both ways of getting a title have set lastRoadKey to this road by now.
        ImportTitleObjects(context, title, lastRoadKey);
    }

private:
    void CreateTitle(const TImportRoad &road)
    {
        // Read before anything is created, so a road that is not found leaves no empty title
        // behind.
        const TRoadRow row = ReadRoadRow(context.Module.SourceQuery, road.Key);
        // Lets go of the previous road's title first. Should the creation fail, no old title
        // remains to receive this road's objects.
        title.reset();
        title = system.CreateTitle();
        title->SetName(road.Caption);
        if (row.HasStatus)
            title->SetStatus(context.Lookup.LookupDictionaryKey(row.StatusName,
                                                                QStringLiteral("Справочник_статусов_автодорог"),
                                                                QStringLiteral("Код_типа_статуса"),
                                                                QStringLiteral("Описание")));
        title->SetCipher(row.Cipher);
        title->SetDescription(row.Description);
        // Saved before the segments are created for it and before the log reports the title as
        // created.
        title->Save();
        context.Log.LogLine(QStringLiteral("Создан новый титул: ") + title->GetName());
        lastRoadKey = road.Key;
        TTargetSaveGroup saves(context);
        TInternodalSegments(context, title).CreateInternodalSegments(road.Key, row.Start, row.End);
        // Reached only when all segments were created; an exception above leaves the group without
        // its commit.
        saves.Commit();
        context.Log.LogLine(QStringLiteral("Созданы участки между перекрестками для титула: ") + title->GetName());
    }

    void OpenTitle(const TImportRoad &road)
    {
        // Set before the early return, so a repeated road is skipped even when no title is opened.
        lastRoadKey = road.Key;
        if (context.Options.ExistingTitleKey < 0)
            return;
        title.reset();
        // Every road goes into the same existing title, which is opened anew for each one.
        title = system.OpenTitle(context.Options.ExistingTitleKey);
        if (title)
            TInternodalSegments(context, title).AddInternodalSegments(road.Key);
    }

    const TImportEngineContext &context;
    IRoadInfoSystem &system;
    std::shared_ptr<IRoadTitle> title;
    int lastRoadKey = -1;
};

} // namespace

TImportEngine::TImportEngine(TImportDBModule &module, std::shared_ptr<IRoadInfoSystem> system,
                             IDictionaryLookup &lookup, TImportLog &log, QObject *sender)
    : module(module), system(std::move(system)), lookup(lookup), log(log), sender(sender)
{
}

void TImportEngine::RunImport(const TImportOptions &options, const QString &logFileName)
{
    std::shared_ptr<IRoadInfoSaveGroup> saveGroup;
    (void)Supports(system, saveGroup);
    const TImportEngineContext context{module, lookup, log, options, sender, saveGroup};
    // Nothing below refers to it by name; it exists from here until the run returns.
    const TDictionaryKeyCache dictionaryKeys;
    // Done before the file is opened, so the count at the end belongs to this run alone.
    log.ResetErrorCount();
    log.OpenFile(logFileName);
    const QDateTime start = QDateTime::currentDateTime();
    log.LogLine(QString(46, QLatin1Char('-')));
    log.LogLine(QStringLiteral("Начало экспорта: ") + StartTimeText(start));
    // Without a road system no road is imported, but the log still gets its opening and closing
    // lines.
    if (system) {
        // An error that ends the run (a lost target included) is logged once, here.
        RunHandled(sender, [&] {
            TImportRun run(context, *system);
            for (const TImportRoad &road : options.Roads)
                run.ImportRoad(road);
        });
        // A target connection that no longer answers is closed, so that the next run
        // connects again.
        QString cause;
        (void)TargetConnectionLost(module.ADOConnectionDest, cause);
    }
    log.LogLine(QStringLiteral("Ошибок: %1").arg(log.ErrorCount()));
    log.LogLine(QStringLiteral("Время экспорта: ") + ElapsedTimeText(start));
    log.CloseFile();
}
