#pragma once

#include <cstdint>

// A layer's swap file: a temporary file ("Rst…" ".Rss") that deletes itself when closed,
// opened when the first cell is written. A cell's place is the file's size at its first
// write and stays its place.
class TSwapFile
{
public:
    TSwapFile() = default;
    ~TSwapFile();
    TSwapFile(const TSwapFile &) = delete;
    TSwapFile &operator=(const TSwapFile &) = delete;

    // Writes the bytes at position (-1: at the end, the new place given back). Raises
    // ERasterError "Ошибка записи данных ячейки растра. Возможно рабочий диск переполнен".
    std::int64_t Write(std::int64_t position, const std::uint8_t *bytes, std::int64_t count);
    // Reads count bytes at position. Raises ERasterError "Ошибка доступа к данным растра".
    void Read(std::int64_t position, std::uint8_t *bytes, std::int64_t count);

private:
    int handle = -1;
    std::int64_t size = 0;
};
