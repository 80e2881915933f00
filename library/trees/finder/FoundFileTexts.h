#pragma once

#include <QDateTime>
#include <QString>

// The texts of the finder's rows and status line.

// "Найден 1 файл", "Найдено 2 файла", "Найдено 5 файлов" by the Russian plural rule.
QString FoundCountText(int Count);
// The size in kilobytes rounded to the nearest (halves to even) followed by "Кб"; empty for
// an empty file.
QString FoundSizeText(qint64 Bytes);
// The file type's name, else the extension in upper case + " File", else "File".
QString FoundTypeText(const QString &FileName);
// "dd.mm.yyyy hh:mm" of the local time.
QString FoundTimeText(const QDateTime &Modified);
// "Поиск в %s..." with the folder given a trailing "/".
QString SearchFolderText(const QString &Folder);
