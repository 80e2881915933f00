/*
 * Narrows the view to the records that pass the parsed filter and leaves the full record list as
 * it is. On an open dataset, a change that affects the view ends a pending edit, parses the text
 * and rebuilds the view. Otherwise the setting is only stored, and Open parses it.
 */
#include "platform/data/dataset/DataSetInternals.h"

#include "platform/data/filter/FilterExpression.h"

std::unique_ptr<TFilterExpression> TDataSet::ParseFilter(const QString &text) const
{
    if (text.trimmed().isEmpty())
        return nullptr;
    return std::make_unique<TFilterExpression>(text, [this](const QString &name) { return FindField(name); },
                                               filterOptions);
}

bool TDataSet::PassesFilter(TDataRecord &record)
{
    // Field reads go to this record while the scope lasts, so the current record need not move.
    StateScope scope(*this, dsFilter, &record);
    return filter->Matches();
}

void TDataSet::RebuildView()
{
    // Ids start at 1, so 0 stands for no current record.
    const quint64 currentId = current >= 0 && current < int(view.size()) ? view[current]->Id : 0;
    view.clear();
    for (TDataRecord *record : records)
        if (!filter || PassesFilter(*record))
            view.push_back(record);
    const int kept = currentId ? ViewIndexOfId(currentId) : -1;
    if (kept < 0)
        EnsureViewIndex(0);
    current = kept >= 0 ? kept : (view.empty() ? -1 : 0);
    eof = view.empty();
    bof = current <= 0;
    DataEvent(deDataSetChange);
}

void TDataSet::SetFilter(const QString &text)
{
    if (text == filterText)
        return;
    if (Active() && filtered) {
        CheckBrowseMode();
        // Parsed before anything is assigned: a bad text raises and the former filter stays in
        // force.
        std::unique_ptr<TFilterExpression> parsed = ParseFilter(text);
        filterText = text;
        filter = std::move(parsed);
        RebuildView();
        return;
    }
    filterText = text;
}

void TDataSet::SetFiltered(bool on)
{
    if (on == filtered)
        return;
    if (Active()) {
        CheckBrowseMode();
        std::unique_ptr<TFilterExpression> parsed = on ? ParseFilter(filterText) : nullptr;
        filtered = on;
        filter = std::move(parsed);
        RebuildView();
        return;
    }
    filtered = on;
}

void TDataSet::SetFilterOptions(int options)
{
    if (options == filterOptions)
        return;
    filterOptions = options;
    if (Active() && filtered) {
        CheckBrowseMode();
        filter = ParseFilter(filterText);
        RebuildView();
    }
}
