#pragma once

#include <QString>
#include <optional>

// While an import run lasts (one scope at a time), the keys that dictionary rows were found
// under by exact name: a run only adds rows, so a row found once is found the same way again
// and is read once per run. A name not found is asked of the database every time, so rows
// that the run adds are found as they come. Outside a run nothing is kept.
class TDictionaryKeyCache
{
public:
    TDictionaryKeyCache();
    ~TDictionaryKeyCache();
    TDictionaryKeyCache(const TDictionaryKeyCache &) = delete;
    TDictionaryKeyCache &operator=(const TDictionaryKeyCache &) = delete;

    // The key kept for the look-up, named by its connection, table, columns, filter and name.
    static std::optional<int> Find(const QString &lookup);
    static void Remember(const QString &lookup, int key);
};
