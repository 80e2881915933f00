/*
 * Builds the texts that the search dialog shows in its list and status bar. Nothing is kept
 * between calls except the MIME database, which is made on first use.
 */
#include "library/trees/finder/FoundFileTexts.h"

#include "library/core/texts/RussianPlural.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include <cmath>

QString FoundCountText(int Count)
{
    // The order has to match the index from RussianPluralForm, as for 1, 2 and 5 files.
    static const char16_t *const forms[] = {u"Найден %1 файл", u"Найдено %1 файла", u"Найдено %1 файлов"};
    return QString::fromUtf16(forms[RussianPluralForm(Count)]).arg(Count);
}

QString FoundSizeText(qint64 Bytes)
{
    if (Bytes == 0)
        return {};
    // Rounds to whole kilobytes, halves to the even number by default: 1536 bytes give "2Кб", 512
    // give "0Кб".
    return QString::number(qint64(std::nearbyint(double(Bytes) / 1024.0))) + QStringLiteral("Кб");
}

QString FoundTypeText(const QString &FileName)
{
    static const QMimeDatabase database;
    // MatchExtension goes by the name alone, so the file is not opened.
    const QMimeType type = database.mimeTypeForFile(FileName, QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault() && !type.comment().isEmpty())
        return type.comment();
    const QString name = QFileInfo(FileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Without a dot, or with nothing after it, the type is plain "File"; "plan.xyz" would give
    // "XYZ File".
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    return extension.isEmpty() ? QStringLiteral("File") : extension.toUpper() + QStringLiteral(" File");
}

QString FoundTimeText(const QDateTime &Modified)
{
    const QDateTime local = Modified.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0')); };
    return two(date.day()) + u'.' + two(date.month()) + u'.' + QString::number(date.year()) + u' ' +
           two(time.hour()) + u':' + two(time.minute());
}

QString SearchFolderText(const QString &Folder)
{
    const QString folder = Folder.endsWith(u'/') ? Folder : Folder + u'/';
    return QStringLiteral("Поиск в %1...").arg(folder);
}
