#pragma once

#include <QString>

#include <functional>

class TPropertyStream;

// Text keys: ANSI strings, except a text that Windows-1251 cannot hold, which is written as
// a UTF-16 string element. The reader takes either; a missing key gives the empty text.
void WriteText(TPropertyStream &ps, const QString &name, const QString &value);
QString ReadText(TPropertyStream &ps, const QString &name);

// Opens a new section and closes it again on leaving the scope, also when a writer raises.
class SectionWriter
{
public:
    SectionWriter(TPropertyStream &ps, const QString &name);
    ~SectionWriter();
    SectionWriter(const SectionWriter &) = delete;
    SectionWriter &operator=(const SectionWriter &) = delete;

private:
    TPropertyStream &ps;
};

// Closes a section that was opened for reading on leaving the scope.
class SectionCloser
{
public:
    explicit SectionCloser(TPropertyStream &ps) : ps(ps) {}
    ~SectionCloser();
    SectionCloser(const SectionCloser &) = delete;
    SectionCloser &operator=(const SectionCloser &) = delete;

private:
    TPropertyStream &ps;
};

// Writes a property stream named streamName with write and puts its bytes on the clipboard
// under format.
void PutPropertyStreamOnClipboard(const QString &format, const QString &streamName,
                                  const std::function<void(TPropertyStream &)> &write);
