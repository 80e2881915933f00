/*
 * Supplies the entries of the calculator's function list: a fixed table of built-ins, preceded by
 * the fields of the dataset when one is open. The table's order carries meaning, since the
 * aggregates at its head are dropped by position when there is no open dataset. Each entry pairs
 * the caption shown with the template that goes into the expression.
 */
#include "library/browsers/dialogs/CalculatorFunctionList.h"

#include "library/browsers/names/CalculatorDataset.h"

const std::vector<CalculatorListEntry> &CalculatorFunctionEntries()
{
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. The four "#" entries must stay first and match AggregateEntryCount: an entry
    // put among them without raising the count would push "#Sum(X)" into the list offered without
    // a dataset.
    static const std::vector<CalculatorListEntry> entries = {
        {"#Avg(X)", "#Avg($)", "Среднее арифметическое всех значений поля"},
        {"#Max(X)", "#Max($)", "Максимальное из всех значений поля"},
        {"#Min(X)", "#Min($)", "Минимальное из всех значений поля"},
        {"#Sum(X)", "#Sum($)", "Сумма всех значений поля"},
        {"Pi", "Pi", "Число Пи"},
        {"Abs(X)", "Abs($)", "Модуль числа"},
        {"ArcCos(X)", "ArcCos($)", "Аркосинус аргумента"},
        {"ArcSin(X)", "ArcSin($)", "Арксинус аргумента"},
        {"ArcTan(X)", "ArcTan($)", "Арктангенс аргумента"},
        {"Ceil(X)", "Ceil($)", "Округление вверх"},
        {"Chr(S)", "Chr($)", "Символ с заданным кодом"},
        {"Cos(X)", "Cos($)", "Косинус аргумента"},
        {"Fix(X)", "Fix($)", "Дробная часть числа"},
        {"Floor(X)", "Floor($)", "Округление вниз"},
        {"If(,,)", "If($, , )", "Значение по условию"},
        {"IsNull(X)", "IsNull($)", "Нет значения"},
        {"Left(S,N)", "Left($, 1)", "Выделение подстроки слева"},
        {"Length(S)", "Length($)", "Длина строки"},
        {"Ln(X)", "Ln($)", "Натуральный логарифм"},
        {"LoCase(S)", "LoCase($)", "Перевод в нижний регистр"},
        {"Log10(X)", "Log10($)", "Логарифм по основанию 10"},
        {"Log2(X)", "Log2($)", "Логарифм по основанию 2"},
        {"Middle(S,N1,N2)", "Middle($, 1, 1)", "Выделение подстроки"},
        {"Min(...)", "Min($, )", "Минимум из набора значений"},
        {"Max(...)", "Max($, )", "Максимум из набора значений"},
        {"MaxInt", "MaxInt", "Максимальное целое"},
        {"MaxReal", "MaxReal", "Максимальное вещественное"},
        {"Pos(S1,S2[,N])", "Pos($, '', 1)", "Позиция вхождения строки"},
        {"Right(S,N)", "Right($, 1)", "Выделение подстроки справа"},
        {"Round(X)", "Round($)", "Округление до ближайшего"},
        {"Sign(X)", "Sign($)", "Знак числа (-1,0,1)"},
        {"Sin(X)", "Sin($)", "Синус аргумента"},
        {"Sqr(X)", "Sqr($)", "Квадрат аргумента"},
        {"Sqrt(X)", "Sqrt($)", "Корень квадратный"},
        {"Str(X)", "Str($)", "Значение в строку"},
        {"String(S,N)", "String($, 1)", "Размножение строки N раз"},
        {"Tan(X)", "Tan($)", "Тангенс аргумента"},
        {"Today", "Today", "Сегодняшняя дата"},
        {"Trim(S)", "Trim($)", "Удаление крайних пробелов"},
        {"TrimLeft(S)", "TrimLeft($)", "Удаление начальных пробелов"},
        {"TrimRight(S)", "TrimRight($)", "Удаление конечных пробелов"},
        {"Trunc(X)", "Trunc($)", "Округление к нулю"},
        {"UpCase(S)", "UpCase($)", "Перевод в верхний регистр"},
        {"Val(S)", "Val($)", "Строка в значение"},
        {"WordCase(S)", "WordCase($)", "Регистр как в именах"},
    };
    return entries;
}

std::vector<CalculatorListEntry> CalculatorListEntries(const CalculatorDataset *dataset)
{
    const std::vector<CalculatorListEntry> &functions = CalculatorFunctionEntries();
    std::vector<CalculatorListEntry> entries;
    // A null dataset and a closed one are treated alike: neither fields nor aggregates are listed.
    const bool open = dataset && dataset->Active();
    if (open) {
        for (int i = 0; i < dataset->FieldCount(); ++i) {
            const CalculatorField *field = dataset->Field(i);
            // The field name serves as both caption and template, because the template is what
            // enters the expression; the display name appears only in the description. With no "$"
            // in the name, the caret ends after it.
            entries.push_back({field->FieldName(), field->FieldName(),
                               QStringLiteral("Поле \"%1\"").arg(field->DisplayName())});
        }
    }
    // Over an open dataset the copy starts at offset 0 and takes the whole table; otherwise it
    // starts at offset 4, making "Pi" the first entry.
    entries.insert(entries.end(), functions.begin() + (open ? 0 : AggregateEntryCount), functions.end());
    return entries;
}
