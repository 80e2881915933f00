#pragma once

#include <QString>

#include <functional>

// How a definition made from a chosen table or procedure name is named: the browsers register
// their name-case rule; until then the name stays as the database gives it.
using TItemNameNormalizer = std::function<QString(const QString &name)>;

// An empty normalizer puts the unchanged name back.
void RegisterItemNameNormalizer(TItemNameNormalizer normalizer);
QString NormalizeItemName(const QString &name);
