/*
 * Runs the import of one road into one title as a list of sections. ImportTitleObjects builds the
 * state that the sections share and walks the object table, then the measurement table, handing
 * each entry to RunSection, which checks the options, logs around the import and commits its saves
 * as one group. The order of the table entries is the order of the run.
 */
#include "import/engine/TitleImport.h"

#include "import/sections/CulvertSections.h"
#include "import/sections/DrivewaySections.h"
#include "import/engine/ImportEngineContext.h"
#include "import/engine/ImportLog.h"
#include "import/engine/ImportOptions.h"
#include "import/sections/LinearObjectSections.h"
#include "import/sections/MeasurementSections.h"
#include "import/sections/MeasurementWorkSite.h"
#include "import/sections/PointObjectSections.h"
#include "import/engine/RoadAttributeStretches.h"
#include "import/engine/TargetSaveGroup.h"
#include "import/sections/RoadSignSections.h"
#include "import/engine/TitleImportState.h"
#include "platform/roadinfo/RoadInfoSystem.h"

namespace {

const int measurementTypeIds[] = {37, 38, 44, 39, 40, 41, 42, 43};

// Runs a checked section between its opening and closing lines; gives its count.
int RunSection(TTitleImportState &state, const TTitleSection &section, const QString &indent)
{
    // An unchecked section leaves no trace in the log and adds 0 to the total.
    if (!state.Context.Options.IsObjectTypeChecked(section.TypeId))
        return 0;
    TImportLog &log = state.Context.Log;
    log.LogLine(indent + section.Name + QStringLiteral("..."));
    // The group opens before the import so that its saves fall into it. The explicit Commit can
    // raise, and then no count line is written; the destructor, which acts when Import throws,
    // keeps silent.
    TTargetSaveGroup saves(state.Context);
    const int count = section.Import(state);
    saves.Commit();
    if (section.CountName.isEmpty())
        log.LogSectionTotal(QStringLiteral("%1%2 - %3 шт.").arg(indent, section.Name).arg(count));
    else
        log.LogLine(QStringLiteral("%1%2 - %3 шт.").arg(indent, section.CountName).arg(count));
    return count;
}

} // namespace

const std::vector<TTitleSection> &TitleObjectSections()
{
    // Built on the first call and kept for the rest of the program. Type 6 stands twice, so
    // checking it runs both the covers and the widths.
    static const std::vector<TTitleSection> sections = {
        {QStringLiteral("Категории дороги"), 2, ImportRoadCategories},
        {QStringLiteral("Прохождение по районам"), 3, ImportRoadDistricts},
        {QStringLiteral("Прохождение по населенным пунктам"), 4, ImportRoadSettlements},
        {QStringLiteral("Обслуживание Организациями"), 5, ImportServiceOrganizations},
        {QStringLiteral("Съезды"), 1, ImportDriveways},
        {QStringLiteral("Покрытие проезжей части"), 6, ImportPavementCovers},
        {QStringLiteral("Ширины проезжей части"), 6, ImportCarriagewayWidths},
        {QStringLiteral("Обочины"), 7, ImportShoulders},
        {QStringLiteral("Водопропускные трубы"), 10, ImportCulverts},
        {QStringLiteral("Ограждения"), 13, ImportFences},
        {QStringLiteral("Автобусные остановки"), 15, ImportBusStops},
        {QStringLiteral("Стоянки"), 16, ImportParkingPlaces},
        {QStringLiteral("Участки освещения"), 17, ImportLightingStretches},
        {QStringLiteral("Тротуары"), 18, ImportSidewalks},
        {QStringLiteral("Дорожные знаки"), 19, ImportRoadSigns},
        {QStringLiteral("Лесонасаждения"), 20, ImportGreenPlantings},
        {QStringLiteral("Коммуникации в придорожной полосе"), 21, ImportUtilityLines},
        {QStringLiteral("Светофоры"), 22, ImportTrafficLights},
        {QStringLiteral("Железнолорожные переезды"), 23, ImportRailwayCrossings},
        {QStringLiteral("Объекты сервиса"), 24, ImportServiceObjects},
        {QStringLiteral("Проблеммные участки"), 26, ImportProblemStretches},
        {QStringLiteral("Снегозащитные участки"), 27, ImportSnowProtection},
        {QStringLiteral("Водоотведение"), 32, ImportDrainage},
        {QStringLiteral("Переходно-скоростные полосы"), 33, ImportSpeedChangeLanes},
        {QStringLiteral("Радиусы кривых в плане"), 35, ImportPlanCurves},
    };
    return sections;
}

const std::vector<TTitleSection> &TitleMeasurementSections()
{
    static const std::vector<TTitleSection> sections = {
        {QStringLiteral("Продольные уклоны"), 37, ImportLongitudinalSlopes},
        {QStringLiteral("Состояние"), 38, ImportElasticModulus, QStringLiteral("Модуль упругости")},
        {QStringLiteral("Ровность покрытия"), 39, ImportEvenness},
        {QStringLiteral("Коэффициент сцепления"), 40, ImportFriction},
        {QStringLiteral("Видимость в плане и профиле"), 43, ImportVisibility},
    };
    return sections;
}

bool IsMeasurementPartChecked(const TImportOptions &options)
{
    // The list is wider than the measurement table: 41, 42 and 44 open the part although no entry
    // there carries them.
    for (int typeId : measurementTypeIds) {
        if (options.IsObjectTypeChecked(typeId))
            return true;
    }
    return false;
}

void ImportTitleObjects(const TImportEngineContext &context, const std::shared_ptr<IRoadTitle> &title, int roadKey)
{
    TImportLog &log = context.Log;
    if (log.PageHasLines())
        log.LogLine(QString());
    const QString name = title->GetName();
    log.LogLine(QStringLiteral("Титул: \"%1\":").arg(name));
    int total = 0;
    // The total is captured by reference, so after an error it holds the sections finished so far:
    // with 4 and 3 objects done and the third section failing, the line says 7.
    auto closeTitle = [&] {
        log.LogLine(QStringLiteral("Закончен импорт титула: ") + name);
        log.LogLine(QStringLiteral("Всего: %1 объектов").arg(total));
    };
    try {
        // Built inside the try, so that a failure here also gets the closing lines.
        TTitleImportState state(context, title, roadKey);
        for (const TTitleSection &section : TitleObjectSections())
            total += RunSection(state, section, QStringLiteral("  "));
        if (IsMeasurementPartChecked(context.Options)) {
            log.LogLine(QStringLiteral("  Измерения:"));
            // The work site must exist before the first measurement section and outlive the last.
            TMeasurementWorkSite workSite(state);
            // Measurement counts are logged but left out of the title's total, which counts
            // objects.
            for (const TTitleSection &section : TitleMeasurementSections())
                RunSection(state, section, QStringLiteral("    "));
            // Runs after the sections because the earliest date is known only then; an error that
            // leaves a section skips it.
            workSite.MoveDates();
        }
    } catch (...) {
        closeTitle();
        throw;
    }
    closeTitle();
}
