/*
 * Turns query files picked by the user into dataset definitions in a folder, and puts a linked
 * database on the clipboard. Each picked file is decoded, its line ends are unified, and the text
 * becomes the SQL of a new item. A file that cannot be opened is noted and skipped, so the others
 * still load.
 */
#include "library/core/system/UserDictionary.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/items/BrowserItemsPort.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DataLayerStartup.h"
#include "platform/base/AnsiCodec.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/ui/forms/FileDialogs.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QFile>
#include <QStringDecoder>

#include <memory>
#include <optional>

namespace {

// The text of a query file: UTF-8 when the bytes are valid UTF-8, else Windows-1251.
QString DecodeQueryFile(const QByteArray &bytes)
{
    // The QString assignment is what runs the decoder, so hasError() has a meaning only after it.
    // For example, the bytes CF F0 are not valid UTF-8 and are read as Windows-1251 "Пр".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? AnsiToString(bytes) : text;
}

// The SQL text of a file: its lines joined with CR LF, leading empty lines dropped.
std::optional<QString> ReadQueryFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = DecodeQueryFile(file.readAll());
    // CR LF must go first: replacing lone CRs first would turn each CR LF into two line ends and
    // add empty lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A closing line end leaves an empty last element in the split, which would otherwise add a
    // trailing CR LF.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    QString sql;
    for (const QString &line : std::as_const(lines)) {
        // While sql is empty a line replaces it, so "\n\nSELECT 1\n\nFROM t\n" gives "SELECT 1",
        // an empty line and "FROM t". An empty file gives an empty text, which does not count as a
        // failure.
        if (sql.isEmpty()) {
            sql = line;
            continue;
        }
        sql += QLatin1String("\r\n") + line;
    }
    return sql;
}

} // namespace

bool TLinkedDatabase::ImportQueryFiles(TLinkedDatabaseFolder &folder)
{
    const TLinkedItemClass *queryClass = databaseClass.QueryClass;
    if (!queryClass)
        return false;
    TOpenDialog dialog(nullptr);
    dialog.Filter = QStringLiteral("Файлы запросов (*.sql)|*.sql");
    dialog.DefaultExt = QStringLiteral(".sql");
    dialog.Title = QStringLiteral("Выбор файла запроса");
    dialog.Options = ofHideReadOnly | ofAllowMultiSelect | ofPathMustExist | ofFileMustExist | ofEnableSizing;
    if (!dialog.Execute())
        return false;
    QString failures;
    for (const QString &fileName : std::as_const(dialog.Files)) {
        const std::optional<QString> sql = ReadQueryFile(fileName);
        if (!sql) {
            failures += QLatin1String("\r\n") + fileName;
            continue;
        }
        // The cast needs QueryClass to create a TLinkedDataset or a descendant of it.
        auto *definition = static_cast<TLinkedDataset *>(folder.AddItem(*queryClass));
        definition->SetName(FileNameToDisplayName(fileName));
        definition->SetSQL(*sql);
        // The dataset serves only the MakeDefault call and is freed at the end of each pass.
        std::unique_ptr<TDataSet> dataSet(definition->CreateDataset(nullptr, false));
        definition->BrowserItems().MakeDefault(dataSet.get());
    }
    if (!failures.isEmpty())
        MessageDlg(QStringLiteral("Следующие файлы запросов не загружены:\r") + failures, mtError, mbOK);
    // True means the dialog was confirmed, even when some or all files failed.
    return true;
}

void TLinkedDatabase::CopyToClipboard()
{
    PutPropertyStreamOnClipboard(DatabaseClipboardFormat(), QString(), [this](TPropertyStream &ps) {
        WriteText(ps, QStringLiteral("DatabaseClassName"), databaseClass.ClassName);
        SaveToPropertyStream(ps);
    });
}
