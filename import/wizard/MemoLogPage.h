#pragma once

#include "import/wizard/LogPage.h"

class QPlainTextEdit;

// The log page over the wizard's memo. Lines are added and the last one replaced in place,
// never by rewriting the whole text; after each change the memo scrolls to the end and pending
// events are handled, so that the page stays live while a run works on the user-interface
// thread.
class TMemoLogPage : public TLogPage
{
public:
    explicit TMemoLogPage(QPlainTextEdit &memo);

    int LineCount() const override { return lineCount; }
    QString LastLine() const override;
    void ReplaceLastLine(const QString &text) override;
    void AddLine(const QString &text) override;

private:
    void Shown();

    QPlainTextEdit &memo;
    int lineCount = 0;
};
