#pragma once

#include <QByteArray>
#include <tiffio.h>

// A TIFF file in memory for libtiff's client interface.
struct TTiffMemory
{
    QByteArray Bytes;
    toff_t Position = 0;
};

// Opens the memory for libtiff ("rm" to read, "w" to write) with libtiff's messages silenced;
// null when libtiff refuses it.
TIFF *OpenTiffMemory(TTiffMemory &memory, const char *mode);

// Closes the TIFF it holds when it goes.
struct TTiffCloser
{
    TIFF *Tiff;
    ~TTiffCloser()
    {
        if (Tiff)
            TIFFClose(Tiff);
    }
};
