/*
 * Maps view kinds to their size settings and pictures, and field types to the view kind that suits
 * them.
 */
#include "library/browsers/items/BrowserFieldView.h"

#include "platform/data/fields/Field.h"

#include <array>

namespace {

// Indexed by view kind: fvMemo (11) finds 2, fvCheck (8) finds 0. A new kind after fvLink needs an
// entry here.
constexpr std::array<std::uint8_t, fvLink + 1> SizeKinds = {0, 1, 1, 1, 1, 1, 2, 2,
                                                            0, 1, 2, 2, 2, 2, 2, 0};

} // namespace

int FieldViewSizeKind(TBrowserFieldView view, std::uint8_t subMode)
{
    if (!IsKnownFieldView(view))
        return 0;
    if (view == fvLink)
        return subMode >= 3 && subMode <= 5 ? 2 : 0;
    return SizeKinds[view];
}

int FieldViewImageIndex(TBrowserFieldView view)
{
    // Tested first, because 0 is also a known kind and would otherwise give 1527.
    if (view == fvSeparator)
        return 195;
    if (!IsKnownFieldView(view))
        return -1;
    // fvString gives 1528, fvLink 1542.
    return 1527 + view;
}

TBrowserFieldView DefaultFieldView(const TField &field)
{
    // A lookup field also has a data type, so this test must precede the choice by type.
    if (field.FieldKind() == fkLookup)
        return fvLookup;
    return FieldViewOfDataType(field.DataType());
}

TBrowserFieldView FieldViewOfDataType(int dataType)
{
    switch (dataType) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
        return fvString;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return fvInteger;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return fvFloat;
    case ftDate:
    case ftTime:
    case ftDateTime:
        return fvDateTime;
    case ftBoolean:
        return fvCheck;
    case ftMemo:
        return fvMemo;
    case ftFmtMemo:
        return fvRichText;
    case ftGraphic:
        return fvImage;
    default:
        return fvBinary;
    }
}
