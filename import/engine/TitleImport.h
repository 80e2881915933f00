#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class IRoadTitle;
class TTitleImportState;
struct TImportEngineContext;
struct TImportOptions;

// One section of a title's import: the name its log lines carry, the object type that must
// be checked for it to run, and the import that gives the number of objects it counted. A
// section whose count goes by another name logs it on a line of its own below its opening
// line; otherwise the count line takes the opening line's place.
struct TTitleSection
{
    QString Name;
    int TypeId = 0;
    std::function<int(TTitleImportState &)> Import;
    QString CountName = {};
};

// The object sections in the order they run.
const std::vector<TTitleSection> &TitleObjectSections();
// The measurement sections, run after "  Измерения:" in the order they run, into the event
// of a work site: the one the operator chose, or a new one over the whole title. Afterwards
// the work site starts at the earliest passport date of the measurements.
const std::vector<TTitleSection> &TitleMeasurementSections();
// The measurement part runs when one of the measurement types is checked.
bool IsMeasurementPartChecked(const TImportOptions &options);

// Moves everything the source holds about one road into one title, section by section,
// logging each section and the title's total. Errors of single rows are logged and counted;
// an error outside the rows ends the title (its closing lines are still written) and leaves.
void ImportTitleObjects(const TImportEngineContext &context, const std::shared_ptr<IRoadTitle> &title, int roadKey);
