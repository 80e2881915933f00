#pragma once

#include <QString>

// The access key that a program gives the road information system (SetPassword) to be let
// in: one value for every installation, read from the machine hive (key
// RoadInfoSettingsKey(), value "AccessKey") with a fixed default. It is a secret of the
// installation: never logged or shown.
QString RoadInfoAccessKey();

// "Software\Corvanith\QuelmInfo(Road)\3.0": the road information system's settings, the
// access key under the machine hive and the plug-in's own settings under the user hive.
QString RoadInfoSettingsKey();
