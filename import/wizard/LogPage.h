#pragma once

#include <QString>
#include <QStringList>

// The lines of the wizard's log page, as the log writes them: the page shows one line per
// section by replacing a section's opening line with its closing line.
class TLogPage
{
public:
    virtual ~TLogPage() = default;
    virtual int LineCount() const = 0;
    virtual QString LastLine() const = 0;
    virtual void ReplaceLastLine(const QString &text) = 0;
    virtual void AddLine(const QString &text) = 0;
};

// A log page kept in memory: what tests and runs without a window read.
class TLogPageLines : public TLogPage
{
public:
    int LineCount() const override { return int(lines.size()); }
    QString LastLine() const override { return lines.isEmpty() ? QString() : lines.last(); }
    void ReplaceLastLine(const QString &text) override { lines.last() = text; }
    void AddLine(const QString &text) override { lines << text; }
    const QStringList &Lines() const { return lines; }

private:
    QStringList lines;
};
