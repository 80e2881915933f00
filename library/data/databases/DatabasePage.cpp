/*
 * Fills the general page of a linked database with a snapshot of its values and applies edits to
 * it. Name, login prompt and keep-connection can be edited, and their changes go through the
 * setters, which take care of the document's modified mark. The other value rows are read-only
 * displays, and a row with an unknown key is ignored.
 */
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/registry/PageRows.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"

void TLinkedDatabase::FillProperties(TProperties &properties)
{
    TProperties &rows = *properties.AddGroupLabel(QStringLiteral("Общие"), DataRowKey(dpiGeneralGroup), -1)->GetChildren();
    rows.AddText(QStringLiteral("Название"), name, DataRowKey(dpiName));
    rows.AddBoolean(QStringLiteral("Диалог входа"), GetLoginPrompt(), DataRowKey(dpiLoginPrompt));
    rows.AddBoolean(QStringLiteral("Удерживать соединение"), keepConnection, DataRowKey(dpiKeepConnection));
    // Counts the live datasets of the definitions, which is not the Open/Close counter that
    // OpenCount returns.
    rows.AddIntegerEx(QStringLiteral("Число подключений"), GetOpenDatasetCount(), {0, 2147483647, 1},
                      DataRowKey(dpiOpenCount))
        ->SetReadOnly(true);
    rows.AddBoolean(QStringLiteral("Подключена"), GetConnected(), DataRowKey(dpiConnected))->SetReadOnly(true);
    QString status = GetStateText();
    // Puts the status on one line, as an error text may contain line breaks.
    status.replace(QLatin1String("\r\n"), QLatin1String(" "));
    TPropertyText *statusRow = rows.AddText(QStringLiteral("Статус"), status, DataRowKey(dpiStatus));
    statusRow->SetReadOnly(true);
    // The button captures this database, so the database must outlive the row.
    statusRow->AddButton(QStringLiteral("Проверить"), [this](TProperty *, const QRect &) { TestConnection(); }, true);
}

void TLinkedDatabase::PropertyChanged(TProperty &property)
{
    if (IsDataRow(property, dpiName))
        SetName(static_cast<TPropertyText &>(property).Value());
    else if (IsDataRow(property, dpiLoginPrompt))
        SetLoginPrompt(static_cast<TPropertyBoolean &>(property).GetChecked());
    else if (IsDataRow(property, dpiKeepConnection))
        SetKeepConnection(static_cast<TPropertyBoolean &>(property).GetChecked());
}
