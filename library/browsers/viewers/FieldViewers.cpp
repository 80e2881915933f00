#include "library/browsers/viewers/FieldViewers.h"

QWidget *ShowMemoFieldView(TDataSet *, TField *, bool)
{
    return nullptr;
}

QWidget *ShowImageFieldView(TDataSet *, TField *, bool)
{
    return nullptr;
}
