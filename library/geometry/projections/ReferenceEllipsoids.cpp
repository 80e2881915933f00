/*
 * Holds two fixed tables of figures of the Earth: spheres by radius, and ellipsoids by their two
 * semi-axes in metres with a display name and, for some, the regions of use. Each accessor builds
 * its table on the first call and hands out a reference to that same array afterwards.
 * TWorldProjection searches the tables by value and reports a row index, so the order of the rows
 * is part of their meaning.
 */
#include "library/geometry/projections/ReferenceEllipsoids.h"

// Row 0 stands for the user's own sphere. FindSphereIndex starts its search at row 1 and falls
// back to 0, so the radius kept in row 0 takes no part in the search.
const std::array<TReferenceSphere, ReferenceSphereCount> &ReferenceSpheres()
{
    // The count in the header must move together with the rows. Too many rows do not compile, but
    // too few do: the rest are then filled with a zero radius and an empty name.
    static const std::array<TReferenceSphere, ReferenceSphereCount> spheres{{
        {6378245, QStringLiteral("Задаваемая сфера")},
        {6371000, QStringLiteral("Сфера 1940")},
        {6370997, QStringLiteral("Номинал. сфера Земли")},
    }};
    // The table lives until the program ends, so a caller may keep the reference.
    return spheres;
}

// Row 0 keeps B = 634863.0188: looking a figure up by value finds Krassovsky's ellipsoid at
// row 3, not at the user's entry.
const std::array<TReferenceEllipsoid, ReferenceEllipsoidCount> &ReferenceEllipsoids()
{
    // The search takes the first row that matches, so a new row shifts the index of those after it
    // and wins over a later row with equal axes. Two spheres stand here as ellipsoids with A = B:
    // axes of 6371000 and 6371000 give row 1. Some rows lie very close together, such as
    // 6356752.31414 and 6356752.314245 for the same A, and are told apart only as finely as
    // SameDoubleValue compares.
    static const std::array<TReferenceEllipsoid, ReferenceEllipsoidCount> ellipsoids{{
        {6378245, 634863.0188, QStringLiteral("Задаваемый эллипсоид"), QString()},
        {6371000, 6371000, QStringLiteral("Сфера 1940"), QString()},
        {6370997, 6370997, QStringLiteral("Номинал. сфера Земли"), QString()},
        {6378245, 6356863.0188, QStringLiteral("Красовского (1940)"),
         QStringLiteral("Россия, СНГ, Восточная Европа, Антарктида")},
        {6378145, 6356759.769356, QStringLiteral("WGS 66"), QString()},
        {6378135, 6356750.519915, QStringLiteral("WGS 72"), QString()},
        {6378137, 6356752.31414, QStringLiteral("GRS 1980"),
         QStringLiteral("Аляска, Ц. Америка, Мексика, США, Канада")},
        {6378137, 6356752.314245, QStringLiteral("WGS 84"), QString()},
        {6378136, 6356751.3016, QStringLiteral("SGS 85"), QString()},
        {6378136, 6356751, QStringLiteral("П390"), QStringLiteral("Россия")},
        {6378388, 6356911.94613, QStringLiteral("Междунар. 1909 (Хейфорда)"),
         QStringLiteral("Европа, Азия, Ю. Америка, Антарктида")},
        {6378157.5, 6356772.2, QStringLiteral("Новый междунар. 1967"), QString()},
        {6377276.3452, 6356075.4133, QStringLiteral("Эвереста 1830"),
         QStringLiteral("Индия, Пакистан, Непал, Шри-Ланка")},
        {6377301.243, 6356100.2284, QStringLiteral("Эвереста 1956"),
         QStringLiteral("Индия, Непал")},
        {6378160, 6356774.719, QStringLiteral("Австрал-ий Эвереста 1956"),
         QStringLiteral("Австралия")},
        {6377295.664, 6356094.6679, QStringLiteral("Эвереста 1969"), QString()},
        {6377298.556, 6356097.5503, QStringLiteral("Эвереста (Сабах&Саравак)"), QString()},
        {6377304.063, 6356103.039, QStringLiteral("Модиф. Эвереста"), QString()},
        {6378160, 6356774.7192, QStringLiteral("Южно-Американский 1969"),
         QStringLiteral("Южная Америка")},
        {6377397.155, 6356078.96284, QStringLiteral("Бесселя 1841"),
         QStringLiteral("Европа, Азия")},
        {6377483.865, 6356165.383, QStringLiteral("Бесселя (Намибия)"), QStringLiteral("Намибия")},
        {6378249.145, 6356514.86955, QStringLiteral("Кларка II (1880)"),
         QStringLiteral("Африка, Барбадос, Израль, Йордан, Иран, Ямайка")},
        {6378206.4, 6356583.8, QStringLiteral("Кларка I (1866)"),
         QStringLiteral("С. и Ц. Америка")},
        {6377491, 6356185, QStringLiteral("Эйри 1830"), QStringLiteral("Великобритания, Ирландия")},
        {6377563.396, 6356256.91, QStringLiteral("Эйри (№1)"), QStringLiteral("Великобритания")},
        {6377340.199, 6356034, QStringLiteral("Модиф. Эйри (№2)"), QStringLiteral("Ирландия")},
        {6377340.189, 6356034.4479, QStringLiteral("Модиф. Эйри 1849"), QStringLiteral("Ирландия")},
        {6377341.89, 6356036.143, QStringLiteral("Модиф. Эйри"), QStringLiteral("Ирландия")},
        {6376896, 6355834.8467, QStringLiteral("Волбека"), QString()},
        {6378270, 6356794.343479, QStringLiteral("Хока"), QString()},
        {6378166, 6356784.283666, QStringLiteral("Меркьюри 1960"), QString()},
        {6378166, 6356784.2836, QStringLiteral("Фишера 1960"), QString()},
        {6378155, 6356773.3205, QStringLiteral("Модиф. Фишера 1960 (Юж.-Аз.)"),
         QStringLiteral("Южная Азия")},
        {6378150, 6356768.3372, QStringLiteral("Фишера 1968"), QString()},
        {6378150, 6356768.337303, QStringLiteral("Модиф. Меркьюри 1960"), QString()},
        {6378200, 6356818.169628, QStringLiteral("Гелмерта"), QString()},
    }};
    return ellipsoids;
}
