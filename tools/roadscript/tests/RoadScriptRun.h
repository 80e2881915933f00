#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

// What a run of the built roadscript program gave.
struct Outcome
{
    int Code = -1;
    QString Output;
    QString Errors;
};

// Runs roadscript on a fixture module in Folder, with the settings of a home of its own.
Outcome RoadScript(const QString &module, const QString &procedure, const QTemporaryDir &folder);
// The outcome as a failed check shows it.
std::string Shown(const Outcome &outcome);
