#pragma once

#include "import/wizard/LogPage.h"

#include <QString>
#include <functional>

// The page of a run that calls OnLine with every line added to it or put in place of its last.
class HookedLogPage : public TLogPageLines
{
public:
    std::function<void(const QString &)> OnLine;
    void AddLine(const QString &text) override
    {
        TLogPageLines::AddLine(text);
        if (OnLine)
            OnLine(text);
    }
    void ReplaceLastLine(const QString &text) override
    {
        TLogPageLines::ReplaceLastLine(text);
        if (OnLine)
            OnLine(text);
    }
};
