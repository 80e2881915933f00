#pragma once

#include <QIcon>

// The picture of the shared image list at index as an icon; an empty icon when there is none.
QIcon SharedIcon(int index);
