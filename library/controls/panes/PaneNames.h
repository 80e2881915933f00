#pragma once

#include <QString>

// The names the panes show, from the locale: stand-alone month names ("Март", not "марта"), with a capital first letter.
QString StandaloneMonthName(int month);
// The short name of a day of the week, 1 Monday .. 7 Sunday.
QString ShortDayName(int dayOfWeek);
